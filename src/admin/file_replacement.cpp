/*
 * Overwrites one named file in every name folder two levels below a main path, on the local disk.
 * file_replacement_fault checks the request first; replace_files_everywhere then walks categories
 * and their subfolders, reporting each outcome through the view. A missing target or a failed copy
 * is logged and skipped, so one bad folder does not end the run.
 */
#include "admin/file_replacement.h"

#include "core/file_ops.h"
#include "core/paths.h"
#include "mods/mod_context.h"
#include "platform/error.h"
#include "platform/file_copy.h"

namespace vorlix::admin {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> subfolders(const fs::path& folder) {
    // A path that is no folder counts as having no subfolders, so a wrong main path leads to zero
    // replacements.
    if (!is_folder(folder)) {
        return {};
    }
    return read_folder_entries(folder).folders;
}

}  // namespace

std::vector<std::string> replacement_categories(const fs::path& main_path) {
    return subfolders(main_path);
}

std::optional<std::string> file_replacement_fault(const FileReplacement& replacement) {
    if (replacement.old_file_name.empty()) {
        return "missing Old Filename";
    }
    if (replacement.new_file.empty()) {
        return "missing New Filename";
    }
    if (replacement.main_path.empty()) {
        return "missing MAIN PATH";
    }
    // The old name is appended to each target folder, so a name with a folder part would lead the
    // copy elsewhere.
    if (!is_plain_name(replacement.old_file_name)) {
        return "Old File: only a file name, not " + replacement.old_file_name;
    }
    return std::nullopt;
}

std::size_t replace_files_everywhere(const FileReplacement& replacement,
                                     FileReplacementView& view) {
    // Differing names are reported but do not stop the run: the new content is stored under the
    // old name. The comparison is case-sensitive, so "A.png" and "a.png" bring up the message.
    if (replacement.old_file_name != replacement.new_file.filename().string()) {
        view.show_message(std::string(k_different_file_names_message));
    }
    std::size_t replaced = 0;
    for (const std::string& category : replacement_categories(replacement.main_path)) {
        const fs::path category_folder = replacement.main_path / category;
        for (const std::string& name : subfolders(category_folder)) {
            const fs::path target =
                join_path(category_folder / name, replacement.path_after_names) /
                replacement.old_file_name;
            // Existing files alone are overwritten; the file is not added to folders that lack it.
            if (!is_file(target)) {
                view.log("File not found: " + target.string());
                continue;
            }
            try {
                platform::copy_file_replacing(replacement.new_file, target);
            } catch (const Error& error) {
                view.log(std::string("ERROR: ") + error.what());
                continue;
            }
            view.log("File COPY OK: " + target.string());
            // The count is tested before it goes up, so the log comes forward at the first success
            // and not again.
            if (replaced++ == 0) {
                view.show_live_log();
            }
            view.log("REPLACE FILE: " + target.string());
        }
    }
    view.log("");
    view.log("REPLACE FILEs FINISH");
    return replaced;
}

}  // namespace vorlix::admin
