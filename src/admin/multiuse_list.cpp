/*
 * Keeps one text list in a file of the local data folder, read and written in that data's code
 * page; the check stands apart from the save, so a caller runs multiuse_list_fault first and saves
 * only when it returns nothing.
 */
#include "admin/multiuse_list.h"

#include <filesystem>

#include "core/paths.h"

namespace vorlix::admin {

std::optional<TextList> load_multiuse_list(const LocalData& data) {
    const std::filesystem::path file = data.path(k_multiuse_save_file);
    std::error_code error;
    // With the error_code overload a failed file query counts as "never saved" instead of
    // throwing.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return load_text_list(file, data.code_page());
}

std::optional<std::string> multiuse_list_fault(const TextList& lines) {
    for (const std::string& line : lines) {
        if (!line.empty() && !is_confined_relative_path(line, PathPolicy::base_rooted)) {
            return "a MultiUse line must stay inside the mod's folder: \"" + line + "\"";
        }
    }
    return std::nullopt;
}

void save_multiuse_list(const LocalData& data, const TextList& lines) {
    data.create_admin_folder();
    save_text_list(data.path(k_multiuse_save_file), lines, data.code_page());
}

}  // namespace vorlix::admin
