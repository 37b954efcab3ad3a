/*
 * Finds the running program's own path by reading the link /proc/self/exe, and throws an Error
 * when that fails.
 */
#include "platform/program_path.h"

#include <system_error>

#include "platform/error.h"

namespace vorlix::platform {

std::filesystem::path current_executable() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw Error("cannot read /proc/self/exe: " + error.message());
    }
    return path;
}

}  // namespace vorlix::platform
