#include "platform/game_locations.h"

#include "platform/linux/user_environment.h"

#include <array>
#include <string_view>

namespace vorlix::platform {

// The Wargaming launcher installs into C:\Games\World_of_Tanks_<region>; on Windows the last
// existing of EU, RU, NA is taken, and each Wine prefix below keeps that order. Prefixes go from
// the least to the most deliberate choice: Steam's copy (run by Proton, installed under the
// common folder of either usual Steam root), the Lutris installer's prefix, and last the Wine
// prefix the player set up ($WINEPREFIX, else ~/.wine).
std::vector<std::filesystem::path> game_directory_candidates() {
    constexpr std::array<std::string_view, 3> k_launcher_folders = {
        "World_of_Tanks_EU", "World_of_Tanks_RU", "World_of_Tanks_NA"};
    const std::filesystem::path home = linux_os::home_folder();
    const std::filesystem::path wine_prefix = linux_os::environment_value("WINEPREFIX");

    std::vector<std::filesystem::path> candidates;
    for (const std::filesystem::path& steam_root :
         {home / ".steam" / "steam", home / ".local" / "share" / "Steam"}) {
        candidates.push_back(steam_root / "steamapps" / "common" / "World of Tanks");
    }
    for (const std::filesystem::path& prefix :
         {home / "Games" / "world-of-tanks", wine_prefix.empty() ? home / ".wine" : wine_prefix}) {
        for (std::string_view folder : k_launcher_folders) {
            candidates.push_back(prefix / "drive_c" / "Games" / folder);
        }
    }
    return candidates;
}

}  // namespace vorlix::platform
