#include "platform/roaming_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "scoped_env.h"
#include "temp_dir.h"

namespace vorlix::platform {
namespace {

class RoamingFolder : public ::testing::Test {
protected:
    test::TempDir m_home;
    test::ScopedEnv m_home_env{"HOME", m_home.path().string()};
    test::ScopedEnv m_user{"USER", "alice"};
    test::ScopedEnv m_wine_prefix{"WINEPREFIX", std::nullopt};
};

TEST_F(RoamingFolder, SettingOverridesEverything) {
    EXPECT_EQ(roaming_folder(m_home / "pfx/drive_c/Games/WoT", "/custom/Roaming"),
              "/custom/Roaming");
}

TEST_F(RoamingFolder, GameInsideAPrefixUsesThatPrefixsUser) {
    const std::filesystem::path drive_c = m_home / "Games/wot/Drive_C";
    const std::filesystem::path game = drive_c / "Games/World_of_Tanks_EU";
    struct Case {
        const char* name;
        bool alice_exists;
        bool steamuser_exists;
        const char* expected_user;
    };
    const Case cases[] = {
        {"only the login user", true, false, "alice"},
        {"both users", true, true, "alice"},
        {"only Proton's user", false, true, "steamuser"},
        {"no user folder yet", false, false, "alice"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(drive_c / "users");
        std::filesystem::create_directories(drive_c / "users");
        if (c.alice_exists) {
            std::filesystem::create_directories(drive_c / "users/alice");
        }
        if (c.steamuser_exists) {
            std::filesystem::create_directories(drive_c / "users/steamuser");
        }
        EXPECT_EQ(roaming_folder(game, ""), drive_c / "users" / c.expected_user / "AppData/Roaming")
            << c.name;
    }
}

TEST_F(RoamingFolder, InnermostPrefixWins) {
    const std::filesystem::path game = "/outer/drive_c/nested/pfx/drive_c/Games/WoT/";
    EXPECT_EQ(roaming_folder(game, ""),
              "/outer/drive_c/nested/pfx/drive_c/users/alice/AppData/Roaming");
}

TEST_F(RoamingFolder, SteamCopyUsesItsProtonPrefix) {
    const std::filesystem::path steamapps = m_home / ".local/share/Steam/steamapps";
    test::write_file(steamapps / "appmanifest_228980.acf",
                     "\"AppState\"\n{\n\t\"appid\"\t\t\"228980\"\n\t\"installdir\"\t\t\"Steamworks "
                     "Shared\"\n}\n");
    test::write_file(steamapps / "appmanifest_1407200.acf",
                     "\"AppState\"\n{\n\t\"appid\"\t\t\"1407200\"\n\t\"name\"\t\t\"World of "
                     "Tanks\"\n\t\"installdir\"\t\t\"World of Tanks\"\n}\n");
    const std::filesystem::path drive_c = steamapps / "compatdata/1407200/pfx/drive_c";
    std::filesystem::create_directories(drive_c / "users/steamuser");

    EXPECT_EQ(roaming_folder(steamapps / "common/World of Tanks", ""),
              drive_c / "users/steamuser/AppData/Roaming");
    EXPECT_EQ(roaming_folder(steamapps / "common/World of Tanks/", ""),
              drive_c / "users/steamuser/AppData/Roaming");
}

TEST_F(RoamingFolder, GameOutsideAPrefixUsesWinePrefixElseDotWine) {
    const std::filesystem::path game = m_home / "wot";
    EXPECT_EQ(roaming_folder(game, ""), m_home / ".wine/drive_c/users/alice/AppData/Roaming");
    // An unknown Steam copy (no manifest names it) is not in a prefix either.
    EXPECT_EQ(roaming_folder(m_home / "steamapps/common/World of Tanks", ""),
              m_home / ".wine/drive_c/users/alice/AppData/Roaming");

    const test::ScopedEnv wine_prefix("WINEPREFIX", (m_home / "my prefix").string());
    EXPECT_EQ(roaming_folder(game, ""), m_home / "my prefix/drive_c/users/alice/AppData/Roaming");
}

}  // namespace
}  // namespace vorlix::platform
