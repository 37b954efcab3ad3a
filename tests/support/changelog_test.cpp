/*
 * Checks how the change notes kept between two marker lines of the settings are read for display
 * and written back. The file holds them oldest first in Windows-1252, while the display has them
 * newest first in UTF-8, so reading and storing each reverse the order and convert the text.
 */
#include "support/changelog.h"

#include <gtest/gtest.h>

#include "core/codec.h"
#include "platform/error.h"

namespace vorlix {
namespace {

const CodePage& cp1252() {
    return CodePage::windows_1252();
}

TEST(ChangelogTest, TheServerSideShowsTheNewestChangeFirstAsUtf8) {
    // The byte FC is the Windows-1252 form of the letter that UTF-8 writes as C3 BC. The blank
    // line between the two notes must not show up as an entry.
    const TextList settings = {"line 0", "//START-MOD-CHANGES", "01.12 - first",
                               "",       "02.12 - F\xFCr alle", "//END-MOD-CHANGES",
                               "after"};
    EXPECT_EQ(server_changes_newest_first(settings, cp1252()),
              (std::vector<std::string>{"02.12 - F\xC3\xBCr alle", "01.12 - first"}));
}

TEST(ChangelogTest, StoringMovesTheSectionToTheEndKeepingTheFileOrder) {
    TextList settings = {"line 0",
                         "//START-MOD-CHANGES",
                         "01.12 - first",
                         "02.12 - second",
                         "//END-MOD-CHANGES",
                         "//START-DISABLED-MODS",
                         "512",
                         "//END-DISABLED-MODS"};
    std::vector<std::string> shown = server_changes_newest_first(settings, cp1252());
    // A new note goes in at the front because the shown list is newest first; stored, it becomes
    // the last line before the end marker. The empty entry added at the back must vanish.
    shown.insert(shown.begin(), "03.12 - F\xC3\xBCr alle");
    shown.emplace_back("");

    store_server_changes(settings, shown, cp1252());

    EXPECT_EQ(settings, (TextList{"line 0", "//START-DISABLED-MODS", "512", "//END-DISABLED-MODS",
                                  "//START-MOD-CHANGES", "01.12 - first", "02.12 - second",
                                  "03.12 - F\xFCr alle", "//END-MOD-CHANGES"}));
}

TEST(ChangelogTest, ALineTheCodePageCannotHoldChangesNothing) {
    TextList settings = {"//START-MOD-CHANGES", "old", "//END-MOD-CHANGES"};
    const TextList before = settings;
    // Windows-1252 has no check mark. The settings must still be whole after the throw, so the
    // conversion has to succeed before the old section is removed.
    EXPECT_THROW(store_server_changes(settings, {"\xE2\x9C\x93 done"}, cp1252()), Error);
    EXPECT_EQ(settings, before);
}

TEST(ChangelogTest, TheReleaseNotesBeginWithTheNewestRelease) {
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    EXPECT_EQ(program_release_notes().rfind("04/08/2020   2.2.3a   BETA\n- ", 0), 0u);
}

}  // namespace
}  // namespace vorlix
