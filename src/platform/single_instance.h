#pragma once

#include <filesystem>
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

    // The same for a lock file of the caller's choice, e.g. one inside a data folder, so that
    // every program working on that folder (the desktop program, vorlix-cli) excludes the others.
    [[nodiscard]] static std::optional<SingleInstanceLock> try_acquire_file(
        const std::filesystem::path& lock_file);

    SingleInstanceLock(SingleInstanceLock&&) noexcept;
    SingleInstanceLock& operator=(SingleInstanceLock&&) noexcept;
    ~SingleInstanceLock();

private:
    struct Handle;
    explicit SingleInstanceLock(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> m_handle;
};

}  // namespace vorlix::platform
