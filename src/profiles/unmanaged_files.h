#pragma once

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/local_data.h"

namespace vorlix {

// Files in the game's mods\ and res_mods\ folders that no installed-files list records came from
// somewhere else (another installer, the player's hand). Whoever empties those folders moves them
// aside first, into a dated folder of the data folder, so that nothing of the player's is lost.

inline constexpr std::string_view k_unmanaged_folder = "unmanaged";

// The game-relative paths that any profile's installed-files list records, as comparison keys:
// '/' separators, no leading separator, letter case folded. Lines that would leave the game
// directory are ignored. Throws vorlix::Error when a list cannot be read.
std::set<std::string> recorded_game_files(const LocalData& data);

// The files below the game directory's mods\ and res_mods\ folders (in any letter case) that
// `recorded` does not hold, as game-relative paths with '/' separators, in listing order.
// Throws vorlix::Error when a folder cannot be listed.
std::vector<std::string> find_unmanaged_files(const std::filesystem::path& game_directory,
                                              const std::set<std::string>& recorded);

struct MovedAside {
    // unmanaged/<YYYY-MM-DD_HHMM>/ in the data folder, with "_2", "_3", ... when a folder of that
    // minute is there already; empty when nothing was moved.
    std::filesystem::path folder;
    std::vector<std::string> files;
};

// Moves every file that find_unmanaged_files names into a new dated folder (named after `now`),
// keeping its game-relative path. Nothing moved leaves no folder. Throws vorlix::Error at the
// first file that cannot be moved; the files moved before it stay in the dated folder.
MovedAside move_unmanaged_files(const std::filesystem::path& game_directory, const LocalData& data,
                                const std::tm& now);

}  // namespace vorlix
