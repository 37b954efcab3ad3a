#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/error.h"

namespace vorlix::platform::linux_os {

// The message every OS failure carries: what was attempted, on which path, and the OS's own text.
[[noreturn]] inline void throw_os_error(std::string_view operation,
                                        const std::filesystem::path& path, int error_number) {
    throw Error(std::string(operation) + " " + path.string() + ": " + std::strerror(error_number));
}

}  // namespace vorlix::platform::linux_os
