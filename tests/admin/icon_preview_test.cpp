#include "admin/icon_preview.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

TEST(IconPreviewTest, ThePlacesAreFiveColumnsOfSixWithTheOneRaisedPlace) {
    const auto& places = icon_places();
    EXPECT_EQ(places[0].file, "germany-G25_PzII_Luchs.png");
    EXPECT_EQ(places[0].x, 26);
    EXPECT_EQ(places[0].y, 52);
    EXPECT_EQ(places[11].file, "usa-A101_M56.png");
    EXPECT_EQ(places[11].x, 136);
    EXPECT_EQ(places[11].y, 282);
    EXPECT_EQ(places[25].file, "uk-GB06_Vickers_Medium_Mk_III.png");
    EXPECT_EQ(places[25].x, 466);
    EXPECT_EQ(places[25].y, 96);
    EXPECT_EQ(places[19].y, 98);
    EXPECT_EQ(places[29].file, "uk-GB48_FV215b_183.png");
}

TEST(IconPreviewTest, PicturesAndTheStartFolderAreFoundInAnyLetterCase) {
    test::TempDir game;
    const fs::path icons = game.path() / "RES_MODS/1.0/gui/maps/icons/vehicle/small";
    test::write_file(icons / "GERMANY-G25_PzII_Luchs.png", "png");
    EXPECT_EQ(icon_folder_start(game.path(), "1.0", "/fallback"),
              game.path() / "RES_MODS/1.0/gui/maps/icons/vehicle/small");
    EXPECT_EQ(icon_folder_start(game.path(), "..", "/fallback"), "/fallback");
    EXPECT_EQ(icon_picture(icons, icon_places()[0]), icons / "GERMANY-G25_PzII_Luchs.png");
    EXPECT_EQ(icon_picture(icons, icon_places()[1]), std::nullopt);
}

TEST(IconPreviewTest, ASizeIsAWholeNumberOfPixels) {
    EXPECT_EQ(parse_background_size("300"), 300);
    for (const char* bad : {"", "30x", "-4", "0", "3.5", "99999"}) {
        EXPECT_EQ(parse_background_size(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace vorlix
