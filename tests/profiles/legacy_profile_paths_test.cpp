#include "profiles/legacy_profile_paths.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// A data folder an earlier version left: the profile's folder and files carry the name's
// Windows-1252 bytes, which the list decodes to "Grün".
TEST(LegacyProfilePaths, EightBitNamesAreRenamedToTheirUtf8NamesOnce) {
    test::TempDir dir;
    const LocalData data(dir.path());
    test::write_file(dir / "inf_active" / "Gr\xFCn" / "512.txt", "\\mods\\a.wotmod\r\n");
    test::write_file(dir / "OPT" / "Gr\xFCn.txt", "choices");
    test::write_file(dir / "Gr\xFCn_missedmods.txt", "514\r\n");
    // Both spellings of one name: the UTF-8 one is what the program uses, nothing is overwritten.
    test::write_file(dir / "OPT" / "K\xE4se.txt", "old");
    test::write_file(dir / "OPT" / "K\xC3\xA4se.txt", "new");
    LiveLog log;

    rename_legacy_profile_paths(data, {"Gr\xC3\xBCn", "K\xC3\xA4se", "Main", "a/\xC3\xA4"}, log);

    EXPECT_EQ(test::read_file(dir / "inf_active" / "Gr\xC3\xBCn" / "512.txt"),
              "\\mods\\a.wotmod\r\n");
    EXPECT_EQ(test::read_file(dir / "OPT" / "Gr\xC3\xBCn.txt"), "choices");
    EXPECT_EQ(test::read_file(dir / "Gr\xC3\xBCn_missedmods.txt"), "514\r\n");
    EXPECT_FALSE(fs::exists(dir / "inf_active" / "Gr\xFCn"));
    EXPECT_FALSE(fs::exists(dir / "OPT" / "Gr\xFCn.txt"));
    EXPECT_FALSE(fs::exists(dir / "Gr\xFCn_missedmods.txt"));
    EXPECT_EQ(test::read_file(dir / "OPT" / "K\xE4se.txt"), "old");
    EXPECT_EQ(test::read_file(dir / "OPT" / "K\xC3\xA4se.txt"), "new");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace vorlix
