#include "core/server_settings.h"

#include "platform/error.h"
#include "server_settings_builder.h"
#include "temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vorlix {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Turns the outcome into text so that a test can compare the exact message. Only Error is caught;
// another exception type escapes and fails the test, and an action that does not throw gives "no
// error", which matches no expected message.
std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

TEST(ServerSettings, ShortFileNamesTheMissingLine) {
    const TextList settings = test::ServerSettingsBuilder().truncate(77).lines();
    EXPECT_EQ(error_of([&] { server_line(settings, 77); }),
              "settings_server.txt: line 77 is missing");
    EXPECT_EQ(error_of([&] { load_categories(settings); }),
              "settings_server.txt: line 77 is missing");
    // A line that exists but is empty is a valid value; only a line past the end is an error.
    EXPECT_EQ(server_line(settings, 76), "");
}

TEST(ServerSettings, CategoriesSkipEmptySlotsAndNeverReadLine38) {
    std::vector<std::string> slots(35, "empty");
    slots[0] = "Sound";
    slots[2] = "Crosshair";     // slot 1 stays free between two used ones
    slots[33] = "Last";         // line 37
    slots[34] = "Thirtyfifth";  // line 38
    test::ServerSettingsBuilder builder;
    builder.categories(slots).line(40, "Crosshair").line(41, "emptySingle").line(77, "4");
    const Categories categories = load_categories(builder.lines());
    EXPECT_THAT(categories.keys, ElementsAre("Sound", "Crosshair", "Last"));
    // ASSERT, because the next checks index into the vector.
    ASSERT_EQ(categories.single_categories.size(), 35u);
    EXPECT_EQ(categories.single_categories[0], "Crosshair");
    EXPECT_EQ(categories.single_categories[1], "emptySingle");
    EXPECT_EQ(categories.columns_text, "4");
    EXPECT_EQ(categories.columns, 4);
}

TEST(ServerSettings, ColumnsLineMustBeADecimalInteger) {
    // The whole text must be a number, so a trailing letter or blank is refused. 99999999999 does
    // not fit a 32-bit int and gets the same message, which quotes the line unchanged.
    for (const char* text : {"", "abc", "3x", "3 ", " ", "99999999999"}) {
        const TextList settings = test::ServerSettingsBuilder().line(77, text).lines();
        EXPECT_EQ(error_of([&] { load_categories(settings); }),
                  "settings_server.txt: line 77 is not a number: \"" + std::string(text) + "\"")
            << text;
    }
    EXPECT_EQ(load_categories(test::ServerSettingsBuilder().line(77, "12").lines()).columns, 12);
}

TEST(ServerSettings, CaptionsPairWithKeysByPositionAfterDroppingEmptySlots) {
    const std::vector<std::string> keys = {"Sound", "Crosshair", "Minimap"};
    // Dropping "empty" leaves Ton, Visier and Karte, which then meet the three keys in order.
    EXPECT_THAT(pair_category_captions(keys, {"Ton", "empty", "Visier", "Karte", "empty"}),
                ElementsAre(::testing::FieldsAre("Sound", "Ton"),
                            ::testing::FieldsAre("Crosshair", "Visier"),
                            ::testing::FieldsAre("Minimap", "Karte")));
    // Captions without the keys' gap shift; the pairing cannot tell, it follows positions.
    EXPECT_THAT(pair_category_captions(keys, {"Ton", "Visier"}),
                ElementsAre(::testing::FieldsAre("Sound", "Ton"),
                            ::testing::FieldsAre("Crosshair", "Visier")));
    // The shorter list sets the number of pairs, so the surplus caption is ignored.
    EXPECT_THAT(pair_category_captions({"Sound"}, {"Ton", "Visier"}),
                ElementsAre(::testing::FieldsAre("Sound", "Ton")));
}

TEST(ServerSettings, SectionsAreReadByTheirOwnMarkersInAnyOrder) {
    test::ServerSettingsBuilder builder;
    // The sections are written in a different order from the one checked below, so a parser
    // relying on their sequence would fail. Marker names are matched as written, including the
    // lower case of modskin-delete.
    builder.section("MOD-CHANGES", {"A", "", "B", "C"})
        .section("modskin-delete", {"77"})
        .section("BACKUP-CONFIG", {"mods\\configs\\xvm"})
        .section("DISABLED-MODS", {"512", "513"})
        .section("AVAILABLE-XVMFILES", {"512_XVM_1.txt"})
        .section("DETECT-BADFILES", {"res\\bad.pyc"})
        .section("DELETE-MODFILES", {"mods\\1.0\\old.wotmod"})
        .section("DELETE-OLDWOT-Version", {"res_mods\\0.9.1"});
    const ServerSections sections = parse_server_sections(builder.lines());
    EXPECT_THAT(sections.delete_old_folders, ElementsAre("res_mods\\0.9.1"));
    EXPECT_THAT(sections.delete_files, ElementsAre("mods\\1.0\\old.wotmod"));
    EXPECT_THAT(sections.detect_bad_files, ElementsAre("res\\bad.pyc"));
    EXPECT_THAT(sections.xvm_files, ElementsAre("512_XVM_1.txt"));
    EXPECT_THAT(sections.disabled_mods, ElementsAre("512", "513"));
    EXPECT_THAT(sections.backup_config, ElementsAre("mods\\configs\\xvm"));
    EXPECT_THAT(sections.skin_conflict_mods, ElementsAre("77"));
    // The one list returned in reverse: A, "", B, C loses its empty line and comes back as C, B,
    // A.
    EXPECT_THAT(sections.mod_changes, ElementsAre("C", "B", "A"));
}

TEST(ServerSettings, MissingOrReversedSectionsAreEmpty) {
    test::ServerSettingsBuilder builder;
    // Three kinds of damage: end before start, start without end, end without start. The unclosed
    // section must not take in the lines after it as entries.
    builder.append({"//END-DELETE-OLDWOT-Version", "res_mods", "//START-DELETE-OLDWOT-Version"})
        .append({"//START-DELETE-MODFILES", "mods\\a.wotmod"})
        .append({"//END-DETECT-BADFILES"});
    const ServerSections sections = parse_server_sections(builder.lines());
    EXPECT_THAT(sections.delete_old_folders, IsEmpty());
    EXPECT_THAT(sections.delete_files, IsEmpty());
    EXPECT_THAT(sections.detect_bad_files, IsEmpty());
    EXPECT_THAT(sections.mod_changes, IsEmpty());
}

// MD5 of "abc" (RFC 1321 test suite), lower case as an admin may paste it.
constexpr const char* k_abc_digest = "900150983cd24fb0d6963f7d28e17f72";

TEST(ServerSettings, GameExeHashesLogDifferencesAndMissingFiles) {
    struct Case {
        const char* name;
        const char* win32_file;  // nullptr: no executable
        const char* win64_file;
        std::vector<std::string> expected;  // with "<game>" for the game directory text
    };
    // Matching files produce no log lines, even with folders and file names in another case. The
    // messages use backslashes on every platform, and the game directory follows "cant find"
    // without a space.
    const std::vector<Case> cases = {
        {"both match", "win32/WorldOfTanks.exe", "win64/WorldOfTanks.exe", {}},
        {"folders in other case", "WIN32/worldoftanks.exe", "Win64/WorldOfTanks.EXE", {}},
        {"win32 missing",
         nullptr,
         "win64/WorldOfTanks.exe",
         {"ADMIN: MD5 cant check because cant find<game>\\win32\\WorldOfTanks.exe"}},
        {"both missing",
         nullptr,
         nullptr,
         {"ADMIN: MD5 cant check because cant find<game>\\win32\\WorldOfTanks.exe",
          "ADMIN: MD5 cant check because cant find<game>\\win64\\WorldOfTanks.exe"}},
    };
    for (const Case& c : cases) {
        test::TempDir game;
        if (c.win32_file != nullptr) {
            test::write_file(game / c.win32_file, "abc");
        }
        if (c.win64_file != nullptr) {
            test::write_file(game / c.win64_file, "abc");
        }
        const TextList settings =
            test::ServerSettingsBuilder().line(92, k_abc_digest).line(93, k_abc_digest).lines();
        std::vector<std::string> expected;
        // Works on a copy, since the case is const. The 6 is the length of "<game>"; each expected
        // line must contain it, because replace throws when find returns npos.
        for (std::string line : c.expected) {
            line.replace(line.find("<game>"), 6, game.path().string());
            expected.push_back(line);
        }
        EXPECT_EQ(check_game_exe_hashes(game.path().string(), settings), expected) << c.name;
    }
}

TEST(ServerSettings, GameExeHashesLogEachDifferentDigest) {
    test::TempDir game;
    // One byte different from "abc" is enough to change the digest.
    test::write_file(game / "win32/WorldOfTanks.exe", "abd");
    test::write_file(game / "win64/WorldOfTanks.exe", "abd");
    const TextList settings =
        test::ServerSettingsBuilder().line(92, k_abc_digest).line(93, k_abc_digest).lines();
    // Both files are reported, so a difference in the first does not end the check.
    EXPECT_THAT(check_game_exe_hashes(game.path().string(), settings),
                ElementsAre("ADMIN ADMIN WIN32 MD5 HASH is different",
                            "ADMIN ADMIN WIN64 MD5 HASH is different"));
}

TEST(ServerSettings, GameExeFolderIsNotAnExecutable) {
    test::TempDir game;
    // The path exists but is a directory, which must be reported as not found instead of being
    // hashed.
    std::filesystem::create_directories(game / "win32/WorldOfTanks.exe");
    test::write_file(game / "win64/WorldOfTanks.exe", "abc");
    const TextList settings = test::ServerSettingsBuilder().line(93, k_abc_digest).lines();
    EXPECT_THAT(check_game_exe_hashes(game.path().string(), settings),
                ElementsAre(HasSubstr("cant find")));
}

}  // namespace
}  // namespace vorlix
