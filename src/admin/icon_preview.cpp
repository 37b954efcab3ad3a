/*
 * Supplies the layout and file lookups for a preview of small vehicle icons. icon_places gives the
 * fixed grid with the file name for each place, icon_folder_start picks where browsing begins, and
 * icon_picture finds a place's file in the chosen folder. parse_background_size turns a size field
 * into pixels. Missing folders, missing pictures and unusable numbers give a fallback or nothing
 * instead of an error.
 */
#include "admin/icon_preview.h"

#include <charconv>
#include <system_error>

#include "core/paths.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::array<int, 5> k_column_x = {26, 136, 246, 356, 466};
constexpr std::array<int, 6> k_row_y = {52, 98, 138, 186, 234, 282};
constexpr int k_max_background_size = 10000;

// The order is the layout: each run of six names fills one column from top to bottom, so moving a
// name moves its picture.
constexpr std::array<std::string_view, k_icon_place_count> k_icon_files = {
    "germany-G25_PzII_Luchs.png",
    "germany-G27_VK3001P.png",
    "germany-G58_VK4502P.png",
    "germany-G44_JagdTiger.png",
    "germany-G95_Pz_Sfl_IVb.png",
    "germany-G77_PzIV_Schmalturm.png",
    "usa-A03_M3_Stuart.png",
    "usa-A07_T20.png",
    "usa-A11_T29.png",
    "usa-A14_T30.png",
    "usa-A18_M41.png",
    "usa-A101_M56.png",
    "france-F50_FCM36_20t.png",
    "france-F44_Somua_S35.png",
    "france-F10_AMX_50B.png",
    "france-F34_ARL_V39.png",
    "france-F21_Lorraine39_L_AM.png",
    "france-F65_FCM_50t.png",
    "ussr-R109_T54S.png",
    "ussr-R20_T-44.png",
    "ussr-R72_T150.png",
    "ussr-R53_Object_704.png",
    "ussr-R51_Object_212.png",
    "ussr-R95_Object_907.png",
    "uk-GB03_Cruiser_Mk_I.png",
    "uk-GB06_Vickers_Medium_Mk_III.png",
    "uk-GB08_Churchill_I.png",
    "uk-GB45_Achilles_IIC.png",
    "uk-GB29_Crusader_5inch.png",
    "uk-GB48_FV215b_183.png",
};

std::array<IconPlace, k_icon_place_count> make_places() {
    std::array<IconPlace, k_icon_place_count> places{};
    for (std::size_t index = 0; index < k_icon_place_count; ++index) {
        // Index 13 gives column 13 / 6 = 2 and row 13 % 6 = 1, so that icon stands at x 246, y 98.
        // The 30 places fit the 5 columns and 6 rows exactly.
        const std::size_t column = index / k_row_y.size();
        const std::size_t row = index % k_row_y.size();
        places[index] = {k_icon_files[index], k_column_x[column], k_row_y[row]};
    }
    // The designed window has one place of the fifth column two pixels higher than its row.
    places[4 * k_row_y.size() + 1].y = 96;
    return places;
}

}  // namespace

const std::array<IconPlace, k_icon_place_count>& icon_places() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::array<IconPlace, k_icon_place_count> places = make_places();
    return places;
}

fs::path icon_folder_start(const fs::path& game_directory, std::string_view game_version,
                           const fs::path& fallback) {
    // The version becomes part of a path, so one that could lead out of the game folder gives the
    // fallback, as an empty one does.
    if (!game_directory.empty() && !game_version.empty() &&
        is_confined_relative_path(game_version, PathPolicy{})) {
        std::error_code error;
        const fs::path folder =
            resolve_path(game_directory, "res_mods\\" + std::string(game_version) +
                                             "\\gui\\maps\\icons\\vehicle\\small");
        // The error_code overload returns false on a file system error instead of throwing, so an
        // unreadable folder also ends in the fallback.
        if (fs::is_directory(folder, error)) {
            return folder;
        }
    }
    return fallback;
}

std::optional<fs::path> icon_picture(const fs::path& folder, const IconPlace& place) {
    std::error_code error;
    const fs::path picture = resolve_path(folder, place.file);
    if (fs::is_regular_file(picture, error)) {
        return picture;
    }
    return std::nullopt;
}

std::optional<int> parse_background_size(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "640" gives 640, while "640px" is refused because parsing stops early. "0" and "10001" parse
    // but lie outside the range.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value > k_max_background_size) {
        return std::nullopt;
    }
    return value;
}

}  // namespace vorlix
