#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/live_log.h"
#include "core/local_data.h"

namespace vorlix {

// The game's two folders that mods go into, in the order installed-files lists name them.
inline constexpr std::array<std::string_view, 2> k_game_mod_folders = {"mods", "res_mods"};

// What every mod operation works with: the local data folder, the game directory, the current
// profile and the live log its error lines go to. Mod ids and profile names name files and
// folders, so both must be plain names (see require_plain_name).
struct ModContext {
    const LocalData& data;
    std::filesystem::path game_directory;
    std::string profile;
    LiveLog& log;
    // Admin-only log lines ("Admin: Fail SR ...") are written only in admin mode.
    bool admin = false;

    // ZIP\<id>.zip, the cached archive.
    std::filesystem::path archive_path(std::string_view mod_id) const;
    // FILES\<id>\, the mod cache.
    std::filesystem::path cache_folder(std::string_view mod_id) const;
    // inf_active\<profile>\ and inf_active\<profile>\<id>.txt.
    std::filesystem::path installed_lists_folder() const;
    std::filesystem::path installed_list_path(std::string_view mod_id) const;
    // <profile>_missedmods.txt.
    std::filesystem::path missed_mods_path() const;
    // OPT\<profile>.txt.
    std::filesystem::path choices_path() const;
};

// Whether an installed-files list line can name a file that a mod put into the game: a name that
// stays below the game directory (is_confined_relative_path, PathPolicy::base_rooted) and lies
// below mods\ or res_mods\ (in any letter case). A list is outside input (a profile archive, a
// hand edit, an old version's file), and every other game file (the executables, replays) is
// the game's own.
bool is_mod_folder_entry(std::string_view entry);

// Throws vorlix::Error unless `name` can stand as one file or folder name inside the folder it
// belongs to: not empty, no path separator, not "." or "..", no ':' and no control character.
// `what` names the kind of name in the message ("mod id", "profile name").
void require_plain_name(std::string_view what, std::string_view name);

// Whether require_plain_name would accept `name`.
bool is_plain_name(std::string_view name);

}  // namespace vorlix
