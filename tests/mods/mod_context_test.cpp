/*
 * Checks that a ModContext builds its archive, cache, installed-list, missed-mods and choices
 * paths from the data folder, the profile name and a mod id, and that names able to lead out of
 * their folder throw instead of giving a path.
 */
#include "mods/mod_context.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

TEST(ModContext, PathsOfAModAndAProfile) {
    test::TempDir dir;
    const LocalData data(dir.path());
    LiveLog log;
    const ModContext context{data, dir / "game", "Main", log};
    EXPECT_EQ(context.archive_path("512"), dir / "ZIP" / "512.zip");
    EXPECT_EQ(context.cache_folder("512"), dir / "FILES" / "512");
    EXPECT_EQ(context.installed_list_path("512"), dir / "inf_active" / "Main" / "512.txt");
    EXPECT_EQ(context.missed_mods_path(), dir / "Main_missedmods.txt");
    EXPECT_EQ(context.choices_path(), dir / "OPT" / "Main.txt");
}

TEST(ModContext, NamesThatWouldLeaveTheirFolderAreRefused) {
    test::TempDir dir;
    const LocalData data(dir.path());
    LiveLog log;
    for (const char* bad : {"", ".", "..", "../512", "a/b", "a\\b", "C:x", "a\x01"}) {
        // Each bad string stands as profile name and as mod id in turn, because archive_path
        // checks the id and choices_path the profile.
        const ModContext context{data, dir / "game", bad, log};
        EXPECT_THROW(context.archive_path(bad), Error) << bad;
        EXPECT_THROW(context.choices_path(), Error) << bad;
    }
    EXPECT_NO_THROW(require_plain_name("profile name", "My Profile (2)"));
}

}  // namespace
}  // namespace vorlix
