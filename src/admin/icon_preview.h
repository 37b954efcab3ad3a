#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vorlix {

// The icon preview's background at the start, and each picture place's size before a picture
// is loaded into it.
inline constexpr int k_icon_background_width = 572;
inline constexpr int k_icon_background_height = 358;
inline constexpr int k_icon_place_width = 80;
inline constexpr int k_icon_place_height = 24;
inline constexpr std::size_t k_icon_place_count = 30;

// One picture place on the background: the game's small vehicle icon file it shows, and where.
struct IconPlace {
    std::string_view file;
    int x = 0;
    int y = 0;
};

// The 30 places, five columns of six from top to bottom, column by column.
const std::array<IconPlace, k_icon_place_count>& icon_places();

// Where the game keeps its small vehicle icons, and where an icon mod puts its own:
// res_mods\<game version>\gui\maps\icons\vehicle\small. The folder dialog starts there when it
// exists, else in `fallback`.
std::filesystem::path icon_folder_start(const std::filesystem::path& game_directory,
                                        std::string_view game_version,
                                        const std::filesystem::path& fallback);

// The picture of a place in the chosen folder, found in any letter case; nothing when the
// folder has none, so that the place stays empty.
std::optional<std::filesystem::path> icon_picture(const std::filesystem::path& folder,
                                                  const IconPlace& place);

// A size field's text as pixels: a whole number from 1 to 10000; nothing otherwise.
std::optional<int> parse_background_size(std::string_view text);

}  // namespace vorlix
