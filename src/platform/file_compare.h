#pragma once

#include <filesystem>

namespace vorlix::platform {

enum class FileComparison {
    same,
    different,
    // No regular file at that path (a folder there counts as none).
    first_missing,
    second_missing,
};

// Whether two files hold the same bytes: the sizes decide first, and only files of one size are
// read, side by side, up to the first difference. `first` is looked at before `second`. Throws
// vorlix::Error naming the path and the OS error when a file is there but cannot be read.
FileComparison compare_files(const std::filesystem::path& first,
                             const std::filesystem::path& second);

}  // namespace vorlix::platform
