#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace vorlix::platform {

// Proof that this is the only running instance of the program for the current user. The lock
// lasts as long as the object; it also ends with the process, however that ends.
class SingleInstanceLock {
public:
    // Takes the lock named `program_name` (the executable's file name without extension), or
    // returns nothing when another instance holds it. Throws vorlix::Error when the lock cannot be
    // set up at all.
    [[nodiscard]] static std::optional<SingleInstanceLock> try_acquire(
        std::string_view program_name);

    SingleInstanceLock(SingleInstanceLock&&) noexcept;
    SingleInstanceLock& operator=(SingleInstanceLock&&) noexcept;
    ~SingleInstanceLock();

private:
    struct Handle;
    explicit SingleInstanceLock(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> m_handle;
};

}  // namespace vorlix::platform
