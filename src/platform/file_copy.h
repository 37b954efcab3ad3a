#pragma once

#include <filesystem>

namespace vorlix::platform {

// Copies the bytes of the file `from` into `to`, creating it with the source's permission bits
// or truncating an existing file. The copy stays in the kernel where the system can (no round trip
// of the data through this process). Throws vorlix::Error naming the paths and the OS error.
void copy_file_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace vorlix::platform
