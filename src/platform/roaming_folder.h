#pragma once

#include <filesystem>

namespace vorlix::platform {

// The game's per-user application-data folder, the one that holds
// "Wargaming.net/WorldOfTanks/preferences.xml" and the game's caches.
//
// `override_folder` (the player's setting) wins when it is not empty. Otherwise the game runs under
// Wine, and this is "AppData/Roaming" of the Wine user in the prefix the game belongs to: the
// prefix that contains `game_directory` (the part before its "drive_c" component), the Proton
// prefix of a Steam library's copy of the game, else $WINEPREFIX, else ~/.wine. The Wine user is
// the login name, or "steamuser" (Proton's fixed user) when only that one exists in the prefix.
// The folder may not exist. Throws vorlix::Error when no home folder is known.
std::filesystem::path roaming_folder(const std::filesystem::path& game_directory,
                                     const std::filesystem::path& override_folder);

// The folder that the Windows drive `letter` ('c' to 'z', either case) names for the game: the link
// "<letter>:" in the dosdevices folder of the Wine prefix that roaming_folder finds. It may not
// exist. Throws vorlix::Error when no home folder is known.
std::filesystem::path windows_drive_folder(const std::filesystem::path& game_directory,
                                           char letter);

}  // namespace vorlix::platform
