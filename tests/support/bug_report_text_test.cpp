/*
 * Checks the lines of the bug report against a made-up Wine prefix in a temporary folder. The
 * fixture fills in the facts and links drive c: to the prefix. Each test then builds the whole
 * report and compares short runs of lines cut out of it, which also pins the blank lines and the
 * order of the sections.
 */
#include "support/bug_report_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "temp_dir.h"

#include <algorithm>

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::Not;

class BugReportTextTest : public ::testing::Test {
protected:
    BugReportTextTest() {
        fs::create_directories(m_data.folder());
        m_facts.game_directory = (m_temp / "prefix/drive_c/Games/WoT").string();
        m_facts.client_folder = "win64";
        m_facts.game_version = "1.0";
        m_facts.roaming_folder = m_temp / "roaming";
        // The link made below is named "c:", so on a case-sensitive file system only the
        // lower-case letter finds it, although the report prints "C:/".
        m_facts.drive_folder = [this](char letter) {
            return m_temp / "prefix/dosdevices" / (std::string(1, letter) + ":");
        };
        fs::create_directories(m_temp / "prefix/drive_c/Games/WoT");
        fs::create_directories(m_temp / "prefix/dosdevices");
        // The target is relative to the folder holding the link: dosdevices/../drive_c is
        // prefix/drive_c. That folder must exist before the link can be made.
        fs::create_symlink("../drive_c", m_temp / "prefix/dosdevices/c:");
    }

    // The lines from the first that equals `first`, `count` of them.
    TextList block(const TextList& text, const std::string& first, std::size_t count) const {
        const auto at = std::find(text.begin(), text.end(), first);
        // A missing first line is reported here without ending the test, and the empty list then
        // fails the caller's comparison too. When the line is found, at least `count` lines must
        // follow from it, since the end is not checked.
        EXPECT_NE(at, text.end()) << first;
        return at == text.end() ? TextList{} : TextList(at, at + count);
    }

    // Must stay above m_data, whose initializer already uses it: members are built in the order of
    // declaration.
    test::TempDir m_temp;
    LocalData m_data{m_temp / "data"};
    BugReportFacts m_facts;
};

TEST_F(BugReportTextTest, DrivesAreScannedThroughThePrefixAndAMissingDriveGivesNoNames) {
    const TextList text = build_bug_report_text(m_facts, m_data);
    EXPECT_EQ(block(text, "Try to get directorys of C:/", 6),
              (TextList{"Try to get directorys of C:/", "", "Games", "", "", ""}));
    EXPECT_EQ(block(text, "Try to get directorys of C:/Games", 6),
              (TextList{"Try to get directorys of C:/Games", "", "WoT", "", "", ""}));
    // No link exists for this drive, so its heading and one blank line are followed directly by
    // the next drive's heading.
    EXPECT_EQ(block(text, "Try to get directorys of G:/Games", 3),
              (TextList{"Try to get directorys of G:/Games", "", "Try to get directorys of h:/"}));
    EXPECT_EQ(block(text, "Try to get directorys of z:/Games", 8),
              (TextList{"Try to get directorys of z:/Games", "", "", "", "", "", "",
                        "Vorlix Log History:"}));
}

TEST_F(BugReportTextTest, PreferencesUsersFileListsAndModPacksAreReported) {
    const fs::path game = m_facts.game_directory;
    // Only the indented line is expected in the report, and without its two leading spaces and its
    // carriage return.
    test::write_file(m_facts.roaming_folder / "Wargaming.net/WorldOfTanks/preferences.xml",
                     "<user>first column</user>\r\n  <user>Player_1</user>\r\n");
    test::write_file(game / "res/scripts/client/gui/mods/mod_b4it.pyc", "");
    test::write_file(game / "mods/1.0/sub/a.wotmod", "");
    m_facts.display_mode = "Vollbild";

    const TextList text = build_bug_report_text(m_facts, m_data);

    EXPECT_THAT(text, Contains("User from preferences.xml : <user>Player_1</user>"));
    EXPECT_THAT(text, Not(Contains("User from preferences.xml : <user>first column</user>")));
    EXPECT_EQ(block(text, "Force Display Mode: NO", 3),
              (TextList{"Force Display Mode: NO", "Display Mode: Vollbild", ""}));
    EXPECT_EQ(block(text, "mod_ogre_ninja.pyc : NO", 4),
              (TextList{"mod_ogre_ninja.pyc : NO", "mod_b4it.pyc : YES",
                        "mod__.pyc (AVS Modpack) : NO", ""}));
    EXPECT_EQ(block(text, "File List of " + (game / "mods/1.0").string(), 3),
              (TextList{"File List of " + (game / "mods/1.0").string(),
                        (game / "mods/1.0/sub/a.wotmod").string(), ""}));
    // The fixture names win64 as the client folder but never creates it, so the section holds a
    // message in place of a file list.
    EXPECT_EQ(block(text, "GameDirectory + WIN32 or WIN64 !Selection from VX Settings!", 3),
              (TextList{"GameDirectory + WIN32 or WIN64 !Selection from VX Settings!",
                        "Directory not found: " + (game / "win64").string(), ""}));
}

}  // namespace
}  // namespace vorlix
