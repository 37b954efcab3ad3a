/*
 * Checks the deletion of single entries, given as paths relative to the game directory, from a
 * temporary game folder. Entries inside it are removed whatever their letter case or kind of
 * slash, and one that is already gone is no error. An entry leading outside, or a file the system
 * will not delete, throws an Error, and the tests then check that the files are still there.
 */
#include "support/questionable_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"
#include "temp_dir.h"
#include "undeletable_file.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::write_file;

class QuestionableFilesTest : public ::testing::Test {
protected:
    fs::path game() const { return m_dir / "game"; }

    test::TempDir m_dir;
};

TEST_F(QuestionableFilesTest, DeletesAFileOrAFolderWithItsContentInAnyLetterCase) {
    write_file(game() / "res/scripts/client/gui/mods/mod_aimbot.pyc", "bad");
    write_file(game() / "res/scripts/client/gui/mods/keep.pyc", "good");
    write_file(game() / "mods/1.0/cheat/a.wotmod", "bad");
    write_file(game() / "mods/1.0/cheat/sub/b.wotmod", "bad");

    // The file on disk is mod_aimbot.pyc, so on a case-sensitive file system each name has to be
    // matched without regard to case.
    delete_questionable_entry(game(), "res\\scripts\\client\\gui\\mods\\MOD_aimbot.pyc");
    delete_questionable_entry(game(), "mods/1.0/cheat");
    // Nothing of this name exists; the call must return without throwing.
    delete_questionable_entry(game(), "mods\\1.0\\already_gone.wotmod");

    // Only the named folder goes. Its parent 1.0 stays, although it is now empty.
    EXPECT_EQ(test::tree_entries(game() / "mods"), (std::vector<std::string>{"1.0"}));
    EXPECT_EQ(test::tree_entries(game() / "res/scripts/client/gui/mods"),
              (std::vector<std::string>{"keep.pyc"}));
}

TEST_F(QuestionableFilesTest, AnEntryThatLeavesTheGameDirectoryIsRefused) {
    write_file(m_dir / "outside.txt", "keep");
    write_file(m_dir / "elsewhere/victim.txt", "keep");
    write_file(game() / "WorldOfTanks.exe", "game");
    fs::create_directory_symlink(m_dir / "elsewhere", game() / "linked");
    // The second entry enters mods, returns to the game folder and then leaves it, so looking only
    // at the start of the path is not enough. "linked\victim.txt" has no ".." at all and gets
    // outside only through the symbolic link, which the text alone cannot show.
    const std::vector<std::string> entries{"..\\outside.txt",
                                           "mods/../../outside.txt",
                                           (m_dir / "outside.txt").string(),
                                           "C:\\outside.txt",
                                           "\\outside.txt",
                                           "linked\\victim.txt",
                                           ""};
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        try {
            delete_questionable_entry(game(), entry);
            // Reached only when the call returns normally. The failure is not fatal, so the
            // remaining entries are still tried.
            ADD_FAILURE() << "not refused";
        } catch (const Error& error) {
            // The message repeats the entry exactly as given, with its own slashes, not the path
            // worked out from it.
            EXPECT_EQ(std::string(error.what()),
                      "the entry \"" + entry + "\" leaves the game directory and is not deleted");
        }
    }
    EXPECT_TRUE(fs::exists(m_dir / "outside.txt"));
    EXPECT_TRUE(fs::exists(m_dir / "elsewhere/victim.txt"));
    EXPECT_TRUE(fs::exists(game() / "WorldOfTanks.exe"));
}

TEST_F(QuestionableFilesTest, AFileThatCannotBeDeletedEndsTheDeletionWithTheOsMessage) {
    write_file(game() / "mods/locked.wotmod", "bad");
    // The file must exist before it is locked, and the lock has to outlive the deletion and the
    // last check.
    test::UndeletableFile locked(game() / "mods/locked.wotmod");
    if (!locked.ok()) {
        GTEST_SKIP() << "this file system cannot make a file undeletable";
    }
    try {
        delete_questionable_entry(game(), "mods\\locked.wotmod");
        ADD_FAILURE() << "not refused";
    } catch (const Error& error) {
        // Only the beginning is compared, as the rest of the message depends on the system.
        EXPECT_TRUE(std::string(error.what()).starts_with("cannot delete ")) << error.what();
    }
    EXPECT_TRUE(fs::exists(game() / "mods/locked.wotmod"));
}

}  // namespace
}  // namespace vorlix
