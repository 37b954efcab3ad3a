/*
 * Finds the files in the game's mod folders that no list accounts for and moves them into a folder
 * named after the minute. move_unmanaged_files runs the steps in order: it collects the recorded
 * paths, subtracts them from what is on disk, then picks a target folder and moves file by file.
 * Both sides of the subtraction go through comparison_key, while the moves use the spelling found
 * on disk. The two text functions turn the result into wording for the log and the player.
 */
#include "profiles/unmanaged_files.h"

#include "core/file_ops.h"
#include "core/paths.h"
#include "core/text_list.h"
#include "mods/mod_context.h"

#include <cstdio>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// Joining the split parts again with single '/' and folding the case last gives
// "Mods/1.0/A.wotmod" and "mods/1.0/a.wotmod" the same key. Keys serve for lookup and not for
// opening files.
std::string comparison_key(std::string_view relative) {
    std::string key;
    for (const std::string& part : split_relative_path(relative)) {
        key += (key.empty() ? "" : "/") + part;
    }
    return fold_path_case(key);
}

std::string minute_stamp(const std::tm& now) {
    // The stamp takes 15 characters and the terminator. tm_year counts from 1900 and tm_mon from
    // 0, so 125 and 0 print as "2025-01".
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d%02d", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min);
    return text;
}

fs::path new_dated_folder(const LocalData& data, const std::tm& now) {
    const fs::path base = resolve_path(data.folder(), k_unmanaged_folder);
    const std::string stamp = minute_stamp(now);
    fs::path folder = base / stamp;
    // With the plain stamp and "_2" taken, the result ends in "_3". The folder is chosen here but
    // not created.
    for (int suffix = 2; path_exists(folder); ++suffix) {
        folder = base / (stamp + "_" + std::to_string(suffix));
    }
    return folder;
}

void record_installed_skins(const LocalData& data, std::string_view game_version,
                            std::set<std::string>& recorded) {
    const fs::path favourites = resolve_path(data.folder(), local_files::k_favourite_skins);
    // Without a version the keys would name no real folder, so no skin is recorded.
    if (game_version.empty() || !is_file(favourites)) {
        return;
    }
    for (const std::string& skin : load_marked_text_list(favourites, data.code_page())) {
        if (is_plain_name(skin)) {
            recorded.insert(
                comparison_key("mods/" + std::string(game_version) + "/" + skin + ".wotmod"));
        }
    }
}

}  // namespace

std::vector<std::string> game_mod_folder_names(const fs::path& game_directory) {
    const std::vector<std::string> folders = read_folder_entries(game_directory).folders;
    std::vector<std::string> names;
    // The outer loop fixes the order of the result, and the inner one collects each spelling of a
    // part. The constants must already be in folded form to match.
    for (const std::string_view part : k_game_mod_folders) {
        for (const std::string& name : folders) {
            if (fold_path_case(name) == part) {
                names.push_back(name);
            }
        }
    }
    return names;
}

std::set<std::string> recorded_game_files(const LocalData& data, std::string_view game_version) {
    std::set<std::string> recorded;
    record_installed_skins(data, game_version, recorded);
    const fs::path lists = data.on_disk(data.path(local_files::k_installed_lists_folder));
    std::vector<std::string> files;
    list_files(lists, files, true, "*.txt");
    for (const std::string& file : files) {
        for (const std::string& line : load_text_list(file, data.code_page())) {
            if (is_confined_relative_path(line, PathPolicy::base_rooted)) {
                recorded.insert(comparison_key(line));
            }
        }
    }
    return recorded;
}

std::vector<std::string> find_unmanaged_files(const fs::path& game_directory,
                                              const std::set<std::string>& recorded) {
    std::vector<std::string> unmanaged;
    std::vector<std::string> files;
    for (const std::string& name : game_mod_folder_names(game_directory)) {
        list_files(game_directory / name, files, true, "*");
    }
    for (const std::string& file : files) {
        // The disk spelling is kept because the move needs the real name where letter case
        // matters.
        std::string relative = fs::path(file).lexically_relative(game_directory).generic_string();
        if (!recorded.contains(comparison_key(relative))) {
            unmanaged.push_back(std::move(relative));
        }
    }
    return unmanaged;
}

MovedAside move_unmanaged_files(const fs::path& game_directory, const LocalData& data,
                                std::string_view game_version, const std::tm& now) {
    MovedAside moved;
    const std::vector<std::string> files =
        find_unmanaged_files(game_directory, recorded_game_files(data, game_version));
    // Returning before a folder is chosen leaves `folder` empty, which tells the caller that
    // nothing moved.
    if (files.empty()) {
        return moved;
    }
    // Must be asked before the loop, whose first create_folder brings unmanaged/ into being.
    moved.first_time = !path_exists(resolve_path(data.folder(), k_unmanaged_folder));
    moved.folder = new_dated_folder(data, now);
    for (const std::string& relative : files) {
        const fs::path target = moved.folder / relative;
        create_folder(target.parent_path());
        move_path(game_directory / relative, target);
        moved.files.push_back(relative);
    }
    return moved;
}

std::string moved_aside_line(const MovedAside& moved) {
    return "INFO: Files that no Vorlix list records were moved to " + moved.folder.string();
}

std::string moved_aside_message(const MovedAside& moved) {
    return "Vorlix did not install some files in the game's mods and res_mods folders. They were "
           "not deleted: they are in " +
           moved.folder.string() + " now.";
}

}  // namespace vorlix
