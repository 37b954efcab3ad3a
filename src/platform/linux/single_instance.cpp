#include "platform/single_instance.h"

#include "platform/linux/file_descriptor.h"
#include "platform/linux/os_error.h"
#include "platform/linux/user_environment.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

namespace vorlix::platform {

struct SingleInstanceLock::Handle {
    linux_os::FileDescriptor file;
};

namespace {

// $XDG_RUNTIME_DIR belongs to the user alone. The shared temp folder does not, so there the name
// carries the user id: another user's instance must neither block this one nor own its lock file.
std::filesystem::path lock_file_path(std::string_view program_name) {
    const std::string file_name = std::string(program_name) + ".lock";
    if (const std::filesystem::path runtime_dir = linux_os::environment_value("XDG_RUNTIME_DIR");
        runtime_dir.is_absolute()) {
        return runtime_dir / file_name;
    }
    return std::filesystem::temp_directory_path() /
           (std::string(program_name) + "-" + std::to_string(::getuid()) + ".lock");
}

}  // namespace

std::optional<SingleInstanceLock> SingleInstanceLock::try_acquire(std::string_view program_name) {
    return try_acquire_file(lock_file_path(program_name));
}

std::optional<SingleInstanceLock> SingleInstanceLock::try_acquire_file(
    const std::filesystem::path& path) {
    // The lock lives in the open file, not in the file's content, so a crashed instance leaves
    // nothing behind that blocks the next start. CLOEXEC keeps a started game from holding it.
    linux_os::FileDescriptor file(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!file.valid()) {
        linux_os::throw_os_error("cannot open lock file", path, errno);
    }
    while (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return std::nullopt;
        }
        if (errno != EINTR) {
            linux_os::throw_os_error("cannot lock", path, errno);
        }
    }
    return SingleInstanceLock(std::make_unique<Handle>(Handle{std::move(file)}));
}

SingleInstanceLock::SingleInstanceLock(std::unique_ptr<Handle> handle)
    : m_handle(std::move(handle)) {}
SingleInstanceLock::SingleInstanceLock(SingleInstanceLock&&) noexcept = default;
SingleInstanceLock& SingleInstanceLock::operator=(SingleInstanceLock&&) noexcept = default;
SingleInstanceLock::~SingleInstanceLock() = default;

}  // namespace vorlix::platform
