/*
 * Builds the paths that mod operations use from the data folder, the profile name and a mod id,
 * and holds the name checks they rest on. Each path method has the names it joins checked by
 * require_plain_name first, so a name like "..\x" throws instead of leading out of its folder. The
 * methods compute paths and create nothing on disk.
 */
#include "mods/mod_context.h"

#include <algorithm>

#include "core/paths.h"
#include "platform/error.h"

namespace vorlix {

namespace {

std::string with_suffix(std::string_view name, std::string_view suffix) {
    return std::string(name) + std::string(suffix);
}

}  // namespace

bool is_mod_folder_entry(std::string_view entry) {
    if (!is_confined_relative_path(entry, PathPolicy::base_rooted)) {
        return false;
    }
    const std::vector<std::string> components = split_relative_path(entry);
    // The size test asks for something below the mod folder, so "mods" alone fails, and it also
    // keeps front() off an empty list.
    return components.size() >= 2 &&
           std::ranges::find(k_game_mod_folders, fold_path_case(components.front())) !=
               k_game_mod_folders.end();
}

void require_plain_name(std::string_view what, std::string_view name) {
    const bool has_bad_character = name.find_first_of("/\\:") != std::string_view::npos ||
                                   std::any_of(name.begin(), name.end(), [](char c) {
                                       // Without the cast, bytes from 0x80 up would be negative
                                       // where char is signed and would be refused as control
                                       // characters.
                                       return static_cast<unsigned char>(c) < 0x20;
                                   });
    if (name.empty() || name == "." || name == ".." || has_bad_character) {
        throw Error(std::string(what) + " is not a plain file name: \"" + std::string(name) + "\"");
    }
}

bool is_plain_name(std::string_view name) {
    try {
        require_plain_name("name", name);
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::filesystem::path ModContext::archive_path(std::string_view mod_id) const {
    require_plain_name("mod id", mod_id);
    return data.folder() / local_files::k_zip_folder / with_suffix(mod_id, ".zip");
}

std::filesystem::path ModContext::cache_folder(std::string_view mod_id) const {
    require_plain_name("mod id", mod_id);
    return data.folder() / local_files::k_files_folder / std::string(mod_id);
}

std::filesystem::path ModContext::installed_lists_folder() const {
    require_plain_name("profile name", profile);
    return data.folder() / local_files::k_installed_lists_folder / profile;
}

// The mod id is checked here and the profile name in installed_lists_folder, so either one can
// make this throw.
std::filesystem::path ModContext::installed_list_path(std::string_view mod_id) const {
    require_plain_name("mod id", mod_id);
    return installed_lists_folder() / with_suffix(mod_id, ".txt");
}

std::filesystem::path ModContext::missed_mods_path() const {
    require_plain_name("profile name", profile);
    return data.folder() / with_suffix(profile, "_missedmods.txt");
}

std::filesystem::path ModContext::choices_path() const {
    require_plain_name("profile name", profile);
    return data.folder() / local_files::k_options_folder / with_suffix(profile, ".txt");
}

}  // namespace vorlix
