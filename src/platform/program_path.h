#pragma once

#include <filesystem>

namespace vorlix::platform {

// The running program's executable file. Throws vorlix::Error when the system cannot tell.
std::filesystem::path current_executable();

}  // namespace vorlix::platform
