#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/admin_view.h"

namespace vorlix::admin {

// The "FILE TOOLS" tab's bulk replacement on the admin's own disk: in every
// <main path>\<category>\<name>\<path after names>\ the old file is overwritten by the new one.
struct FileReplacement {
    std::filesystem::path main_path;
    // Written either way ("res_mods\1.5.0.0\gui").
    std::string path_after_names;
    // A file name only.
    std::string old_file_name;
    std::filesystem::path new_file;
};

inline constexpr std::string_view k_different_file_names_message =
    "old and new file have different filenames. ONLY AS INFORMATION";

// The category list: the subfolders of the main path, in name order; empty when it is no folder.
std::vector<std::string> replacement_categories(const std::filesystem::path& main_path);

// Why the replacement cannot start ("missing Old Filename", "missing New Filename",
// "missing MAIN PATH", or an old name that is no plain file name), or nothing.
std::optional<std::string> file_replacement_fault(const FileReplacement& replacement);

// Where the live log comes to the front: at the first file replaced.
class FileReplacementView : public AdminView {
public:
    virtual void show_live_log() = 0;
};

// "OK, replace all": each target that exists is overwritten ("File COPY OK: " and
// "REPLACE FILE: " with it), each other one logged "File not found: "; then an empty line and
// "REPLACE FILEs FINISH". A copy that fails is logged ("ERROR: ") and the rest go on. The
// replacement must have no fault. Returns the number of files replaced.
std::size_t replace_files_everywhere(const FileReplacement& replacement, FileReplacementView& view);

}  // namespace vorlix::admin
