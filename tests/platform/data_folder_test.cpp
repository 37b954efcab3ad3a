#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scoped_env.h"
#include "temp_dir.h"

namespace vorlix::platform {
namespace {

TEST(DataFolder, FollowsDataDirThenXdgDataHomeThenHome) {
    test::TempDir home;
    const std::string absolute_xdg = (home / "xdg-data").string();
    struct Case {
        std::optional<std::string> data_dir;
        std::optional<std::string> xdg_data_home;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"/srv/vorlix data", absolute_xdg, "/srv/vorlix data"},
        {"", absolute_xdg, home / "xdg-data/Vorlix_New"},
        {std::nullopt, absolute_xdg, home / "xdg-data/Vorlix_New"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {std::nullopt, "relative/share", home / ".local/share/Vorlix_New"},
        {std::nullopt, "", home / ".local/share/Vorlix_New"},
        {std::nullopt, std::nullopt, home / ".local/share/Vorlix_New"},
    };
    const test::ScopedEnv home_env("HOME", home.path().string());
    for (const Case& c : cases) {
        const test::ScopedEnv data_dir("VORLIX_DATA_DIR", c.data_dir);
        const test::ScopedEnv xdg("XDG_DATA_HOME", c.xdg_data_home);
        EXPECT_EQ(local_data_folder(), c.expected)
            << c.data_dir.value_or("(unset)") << " / " << c.xdg_data_home.value_or("(unset)");
        EXPECT_FALSE(std::filesystem::exists(local_data_folder()));
    }
}

}  // namespace
}  // namespace vorlix::platform
