#pragma once

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/local_data.h"

namespace vorlix {

// Files in the game's mods\ and res_mods\ folders that no installed-files list records came from
// somewhere else (another installer, the player's hand). Whoever empties those folders moves them
// aside first, into a dated folder of the data folder, so that nothing of the player's is lost.

inline constexpr std::string_view k_unmanaged_folder = "unmanaged";

// The on-disk names of the game directory's mods\ and res_mods\ folders, every letter-case twin
// of them (a copy from Windows leaves some, and the game reads either), mods first. A link in
// place of one is not among them. Throws vorlix::Error when the game directory cannot be listed.
std::vector<std::string> game_mod_folder_names(const std::filesystem::path& game_directory);

// The game-relative paths of what Vorlix put into the game, as comparison keys ('/' separators,
// no leading separator, letter case folded): every line of any profile's installed-files list,
// and mods\<game version>\<skin>.wotmod for every skin of Fav.skin (skins have no list; an empty
// version records none). Lines that would leave the game directory or name no file are ignored.
// Throws vorlix::Error when a list cannot be read.
std::set<std::string> recorded_game_files(const LocalData& data, std::string_view game_version);

// The files below the game directory's mods\ and res_mods\ folders (every letter-case twin of
// them, as the game reads either) that `recorded` does not hold, as game-relative paths with '/'
// separators, in listing order. A link in place of either folder is not followed: it leads out of
// the game. Throws vorlix::Error when a folder cannot be listed.
std::vector<std::string> find_unmanaged_files(const std::filesystem::path& game_directory,
                                              const std::set<std::string>& recorded);

struct MovedAside {
    // unmanaged/<YYYY-MM-DD_HHMM>/ in the data folder, with "_2", "_3", ... when a folder of that
    // minute is there already; empty when nothing was moved.
    std::filesystem::path folder;
    std::vector<std::string> files;
    // Whether unmanaged/ itself was made by this move: the player has not heard of it before.
    // Its existence is the only record of that, so nothing else in the data folder changes.
    bool first_time = false;
};

// Moves every file that find_unmanaged_files names (recorded_game_files with `game_version`) into
// a new dated folder (named after `now`), keeping its game-relative path. Nothing moved leaves no
// folder. Throws vorlix::Error at the first file that cannot be moved; the files moved before it
// stay in the dated folder.
MovedAside move_unmanaged_files(const std::filesystem::path& game_directory, const LocalData& data,
                                std::string_view game_version, const std::tm& now);

// The live log's line naming the dated folder of a move that moved files.
std::string moved_aside_line(const MovedAside& moved);

// The message that tells the player where the files went, for a move that made unmanaged/.
std::string moved_aside_message(const MovedAside& moved);

}  // namespace vorlix
