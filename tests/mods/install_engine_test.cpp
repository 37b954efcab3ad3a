/*
 * Checks how mod files travel between the server, the cache in the data folder and the game. A
 * download unpacks an archive into FILES/<id>, an installation copies the mods and res_mods parts
 * from there into the game and writes a list of the copied files for the profile, and a removal
 * deletes what that list names. The list is the only link between installing and removing, so
 * several tests write one by hand to confront the removal with lines an installation would not
 * produce. The batch tests pass one path resolver through several calls and check that it does not
 * work from outdated folder contents.
 */
#include "mods/install_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/text_list.h"
#include "ftp_server.h"
#include "net/ftp_connection.h"
#include "platform/error.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class InstallEngineTest : public ::testing::Test {
protected:
    fs::path data() const { return m_root / "data"; }
    // A path only: the fixture does not create the folder, so a test can check that an
    // installation left no game folder behind.
    fs::path game() const { return m_root / "game"; }
    fs::path cache(const std::string& relative) const {
        return data() / "FILES" / "512" / relative;
    }
    fs::path list_file() const { return data() / "inf_active" / "Main" / "512.txt"; }
    TextList list() const { return load_text_list(list_file()); }
    void write_list(const TextList& lines) const {
        // The profile's folder is not there yet when a test writes a list without installing
        // anything first.
        fs::create_directories(list_file().parent_path());
        save_text_list(list_file(), lines);
    }
    // How the log names a game file: the game directory's text, a backslash and the entry.
    std::string game_text(const std::string& entry) const { return game().string() + "\\" + entry; }
    // Looks at the link itself and not at its target, so a dangling link counts as existing. A
    // plain fs::exists would follow it and answer false.
    bool exists(const fs::path& path) const { return fs::exists(fs::symlink_status(path)); }

    // Has to stay the first member: members are initialised in the order of their declaration, and
    // data() and game() build on this folder. For the same reason the context comes after the data
    // and the log it is given.
    test::TempDir m_root;
    LocalData m_data{data()};
    LiveLog m_log;
    ModContext m_context{m_data, game(), "Main", m_log};
};

TEST_F(InstallEngineTest, InstallCopiesBothPartsAndListsModsEntriesFirst) {
    // The res_mods file is written first on purpose: the list must begin with the mods part
    // whatever order the files were created in.
    test::write_file(cache("res_mods/1.10.0.4/b.xml"), "b");
    test::write_file(cache("mods/1.10.0.4/a.wotmod"), "a");
    // A folder's files come before its subfolders.
    test::write_file(cache("mods/1.10.0.4/sub/c.wotmod"), "c");
    // Sorts after "sub" by name, yet it is listed before sub/c.wotmod, because a folder's own
    // files go first.
    test::write_file(cache("mods/1.10.0.4/z.wotmod"), "z");
    test::write_file(cache("VX_Files/option.xml"), "never copied");
    test::write_file(cache("readme.txt"), "never copied");

    install_mod_files(m_context, "512");

    EXPECT_THAT(list(),
                ElementsAre("\\mods\\1.10.0.4\\a.wotmod", "\\mods\\1.10.0.4\\z.wotmod",
                            "\\mods\\1.10.0.4\\sub\\c.wotmod", "\\res_mods\\1.10.0.4\\b.xml"));
    // The exact bytes on disk: Windows line ends, one after the last line too, and no byte-order
    // mark.
    EXPECT_EQ(test::read_file(list_file()),
              "\\mods\\1.10.0.4\\a.wotmod\r\n\\mods\\1.10.0.4\\z.wotmod\r\n"
              "\\mods\\1.10.0.4\\sub\\c.wotmod\r\n\\res_mods\\1.10.0.4\\b.xml\r\n");
    EXPECT_EQ(test::read_file(game() / "mods/1.10.0.4/sub/c.wotmod"), "c");
    EXPECT_EQ(test::read_file(game() / "res_mods/1.10.0.4/b.xml"), "b");
    // Only the two parts arrive: neither readme.txt nor VX_Files shows up. The order is that of
    // tree_entries, which puts sub before z.wotmod, unlike the list.
    EXPECT_THAT(test::tree_entries(game()),
                ElementsAre("mods", "mods/1.10.0.4", "mods/1.10.0.4/a.wotmod", "mods/1.10.0.4/sub",
                            "mods/1.10.0.4/sub/c.wotmod", "mods/1.10.0.4/z.wotmod", "res_mods",
                            "res_mods/1.10.0.4", "res_mods/1.10.0.4/b.xml"));
    EXPECT_THAT(m_log.lines(), IsEmpty());
}

TEST_F(InstallEngineTest, MultiUseFilesAreCopiedButNotListed) {
    test::write_file(cache("mods/1.10.0.4/a.wotmod"), "a");
    test::write_file(cache("mods/1.10.0.4/own.wotmod"), "own");
    // Written by hand on Windows: an editor's byte-order mark, another case, no leading
    // backslash, a line naming nothing.
    test::write_file(cache("MultiUse.txt"),
                     "\xEF\xBB\xBFMODS\\1.10.0.4\\A.wotmod\r\nmods\\gone.wotmod\r\n");

    install_mod_files(m_context, "512");

    // The first line of MultiUse.txt matches a.wotmod in spite of its mark, its case and the
    // missing backslash. A file left off the list is out of a later removal's reach, so other mods
    // can go on using it.
    EXPECT_THAT(list(), ElementsAre("\\mods\\1.10.0.4\\own.wotmod"));
    EXPECT_EQ(test::read_file(game() / "mods/1.10.0.4/a.wotmod"), "a");
}

TEST_F(InstallEngineTest, InstallMergesIntoGameFoldersOfAnotherCaseAndReplacesTheList) {
    test::write_file(game() / "Mods/1.10.0.4/A.WOTMOD", "old");
    test::write_file(cache("mods/1.10.0.4/a.wotmod"), "new");
    // A list from an earlier installation. It has to be replaced as a whole: if new lines were
    // appended, the stale entry would still be there.
    write_list({"\\mods\\stale.wotmod"});

    install_mod_files(m_context, "512");

    // The existing file and folder keep their spelling and only the content changes, while the
    // list below uses the spelling of the cache.
    EXPECT_EQ(test::read_file(game() / "Mods/1.10.0.4/A.WOTMOD"), "new");
    // Tells something only on a case-sensitive file system, where a second folder "mods" could
    // appear beside "Mods".
    EXPECT_FALSE(exists(game() / "mods"));
    EXPECT_THAT(list(), ElementsAre("\\mods\\1.10.0.4\\a.wotmod"));
}

TEST_F(InstallEngineTest, ACacheWithoutEitherPartGivesAnEmptyList) {
    test::write_file(cache("VX_Files/option.xml"), "x");
    install_mod_files(m_context, "512");
    // The list file is written even when it has no lines, because its existence is what marks the
    // mod as installed in this profile.
    EXPECT_TRUE(exists(list_file()));
    EXPECT_EQ(test::read_file(list_file()), "");

    // No cache at all: the mod would count as installed with nothing in the game.
    EXPECT_THROW(install_mod_files(m_context, "513"), Error);
    EXPECT_FALSE(exists(data() / "inf_active/Main/513.txt"));
    EXPECT_FALSE(exists(game()));
}

TEST_F(InstallEngineTest, AFailedInstallTakesOutWhatItCreatedKeepsWhatItOverwroteAndListsNothing) {
    test::write_file(cache("mods/1.10.0.4/a.wotmod"), "a");
    // The mods part is copied first, so this file has already replaced the one of mod 600 when the
    // copy in res_mods fails.
    test::write_file(cache("mods/1.10.0.4/shared.wotmod"), "from 512");
    test::write_file(cache("res_mods/1.10.0.4/b.xml"), "b");
    test::write_file(cache("res_mods/1.10.0.4/c.xml"), "c");
    // Another mod's file, overwritten by this installation.
    test::write_file(game() / "mods/1.10.0.4/shared.wotmod", "from 600");
    // A folder where a file must go makes the copy fail (permissions do not stop root).
    test::write_file(game() / "res_mods/1.10.0.4/c.xml/inside.txt", "player's");

    EXPECT_THROW(install_mod_files(m_context, "512"), Error);

    EXPECT_FALSE(exists(list_file()));
    EXPECT_FALSE(exists(game() / "mods/1.10.0.4/a.wotmod"));
    EXPECT_FALSE(exists(game() / "res_mods/1.10.0.4/b.xml"));
    // The text of 600 is gone once it is overwritten. Deleting the file as well would leave that
    // mod without it, so the failed installation lets it stay with the new content.
    EXPECT_EQ(test::read_file(game() / "mods/1.10.0.4/shared.wotmod"), "from 512");
    EXPECT_EQ(test::read_file(game() / "res_mods/1.10.0.4/c.xml/inside.txt"), "player's");
    // The failure travels as an exception and leaves no line in the log, so reporting it is up to
    // the caller.
    EXPECT_THAT(m_log.lines(), IsEmpty());
}

// A link in the game's mod folders or in the mod cache that leads elsewhere is never written or
// read through: the installation is refused before any file goes in.
TEST_F(InstallEngineTest, AnInstallFollowsNoLinkOutOfItsFolders) {
    // One way to plant a link: the name goes into the failure messages, and plant receives the
    // folder outside that the link has to point at.
    struct Case {
        const char* name;
        std::function<void(const fs::path& outside)> plant;
    };
    const Case cases[] = {
        {"a folder link in the game",
         [&](const fs::path& outside) {
             fs::create_directories(game() / "res_mods/1.0");
             fs::create_directory_symlink(outside, game() / "res_mods/1.0/gui");
         }},
        {"a file link in the game",
         [&](const fs::path& outside) {
             fs::create_directories(game() / "res_mods/1.0/gui");
             // Copying b.xml onto this link would overwrite keep.txt outside the game.
             fs::create_symlink(outside / "keep.txt", game() / "res_mods/1.0/gui/b.xml");
         }},
        {"a dangling file link in the game",
         [&](const fs::path& outside) {
             fs::create_directories(game() / "res_mods/1.0/gui");
             // The target does not exist, so a check that follows the link would find nothing
             // there, while a write through it would create made.txt outside.
             fs::create_symlink(outside / "made.txt", game() / "res_mods/1.0/gui/b.xml");
         }},
        {"a file link in the cache",
         [&](const fs::path& outside) {
             // The opposite direction: read through this link, the text of keep.txt would be
             // copied into the game.
             fs::create_symlink(outside / "keep.txt", cache("res_mods/1.0/gui/secret.xml"));
         }},
    };
    for (const Case& c : cases) {
        const test::TempDir outside;
        test::write_file(outside / "keep.txt", "keep");
        // Takes away the link of the previous case. remove_all deletes a link itself and does not
        // touch what it points at.
        fs::remove_all(game());
        fs::remove_all(data() / "FILES");
        test::write_file(cache("mods/1.0/a.wotmod"), "a");
        test::write_file(cache("res_mods/1.0/gui/b.xml"), "b");
        // Planted after the cache files are written: the case with the link in the cache needs the
        // gui folder that b.xml has just created.
        c.plant(outside.path());

        // Stays empty when nothing is thrown, and the first check below then fails with the name
        // of the case.
        std::string message;
        try {
            install_mod_files(m_context, "512");
        } catch (const Error& error) {
            message = error.what();
        }

        EXPECT_THAT(message, HasSubstr("is a symbolic link that leads out of")) << c.name;
        EXPECT_EQ(test::tree_entries(outside.path()), std::vector<std::string>{"keep.txt"})
            << c.name;
        EXPECT_EQ(test::read_file(outside / "keep.txt"), "keep") << c.name;
        EXPECT_FALSE(exists(list_file())) << c.name;
        EXPECT_FALSE(exists(game() / "mods/1.0/a.wotmod")) << c.name;
    }
    // A link that stays inside its folder is followed as before.
    fs::remove_all(game());
    // The link of the last case is still in the cache, since the clean-up runs only at the start
    // of a round.
    fs::remove(cache("res_mods/1.0/gui/secret.xml"));
    // Points at another file of the same cache, so c.xml arrives in the game with the content of
    // b.xml.
    fs::create_symlink(cache("res_mods/1.0/gui/b.xml"), cache("res_mods/1.0/gui/c.xml"));
    install_mod_files(m_context, "512");
    EXPECT_EQ(test::read_file(game() / "res_mods/1.0/gui/c.xml"), "b");
}

TEST_F(InstallEngineTest, RemoveDeletesTheListedFilesKeepsFoldersAndDeletesTheList) {
    test::write_file(cache("mods/1.10.0.4/a.wotmod"), "a");
    test::write_file(cache("res_mods/1.10.0.4/gui/b.xml"), "b");
    // Lies in the same folder as a listed file but is on no list, so the removal must leave it
    // alone.
    test::write_file(game() / "mods/1.10.0.4/other.wotmod", "another mod's");
    install_mod_files(m_context, "512");
    // The player already deleted one of the files.
    fs::remove(game() / "res_mods/1.10.0.4/gui/b.xml");

    remove_mod_files(m_context, "512");

    // The gui folder is empty but stays: the player deleted its file, and a removal takes out only
    // folders it emptied itself. A listed file that is already gone is no error, as the empty log
    // shows.
    EXPECT_THAT(test::tree_entries(game()),
                ElementsAre("mods", "mods/1.10.0.4", "mods/1.10.0.4/other.wotmod", "res_mods",
                            "res_mods/1.10.0.4", "res_mods/1.10.0.4/gui"));
    EXPECT_FALSE(exists(list_file()));
    EXPECT_THAT(m_log.lines(), IsEmpty());
    // The cache is independent of the profiles.
    EXPECT_TRUE(exists(cache("mods/1.10.0.4/a.wotmod")));
}

TEST_F(InstallEngineTest, ListEntriesFindFilesOfAnotherCase) {
    test::write_file(game() / "mods/1.10.0.4/a.wotmod", "a");
    // Written by hand in capitals while the game has small letters: entries are looked up without
    // regard to case.
    write_list({"\\MODS\\1.10.0.4\\A.WOTMOD"});
    remove_mod_files(m_context, "512");
    EXPECT_FALSE(exists(game() / "mods/1.10.0.4/a.wotmod"));
    EXPECT_FALSE(exists(list_file()));
}

// Describes one of the two removal functions, so that the same tests can run on both. They differ
// in their log texts and in whether the list goes after a success.
struct ModRemovalCase {
    const char* name;
    // The type of the pointer selects the overload that takes no path resolver.
    void (*remove)(const ModContext&, std::string_view);
    // The start of the log line: the file name and the reason come after it, while still_there
    // follows the file name in the second line.
    const char* delete_error;
    const char* still_there;
    bool list_deleted_on_success;
};

class ModRemovalTest : public InstallEngineTest,
                       public ::testing::WithParamInterface<ModRemovalCase> {};

TEST_P(ModRemovalTest, AFileThatCannotBeDeletedIsLoggedAndKeepsTheList) {
    const ModRemovalCase& c = GetParam();
    test::write_file(game() / "mods/1.10.0.4/a.wotmod", "a");
    test::write_file(game() / "mods/1.10.0.4/z.wotmod", "z");
    // In place of a file the player's folder: deleting the file raises, the folder stays.
    test::write_file(game() / "mods/1.10.0.4/locked.wotmod/inside.txt", "x");
    // The entry that cannot be deleted stands between two that can, so a removal that gave up at
    // the first error would leave one of them behind.
    write_list({"\\mods\\1.10.0.4\\a.wotmod", "\\mods\\1.10.0.4\\locked.wotmod",
                "\\mods\\1.10.0.4\\z.wotmod"});

    c.remove(m_context, "512");

    // The entry brings its own leading backslash, so the expected text has two in a row after the
    // game folder.
    const std::string locked = game_text("\\mods\\1.10.0.4\\locked.wotmod");
    const TextList lines = m_log.lines();
    // Two lines for one file: the error of the attempt, then the finding that it is still there.
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_THAT(lines[0], ::testing::StartsWith(c.delete_error + locked + " "));
    EXPECT_THAT(lines[0], HasSubstr("folder"));
    EXPECT_EQ(lines[1], "ERROR: " + locked + c.still_there);
    EXPECT_FALSE(exists(game() / "mods/1.10.0.4/a.wotmod"));
    EXPECT_FALSE(exists(game() / "mods/1.10.0.4/z.wotmod"));
    EXPECT_TRUE(exists(game() / "mods/1.10.0.4/locked.wotmod/inside.txt"));
    // The list is kept whole and not cut down to the failed line. The lines of files already
    // deleted do no harm, since a later removal passes over missing files.
    EXPECT_EQ(list().size(), 3U);
}

TEST_P(ModRemovalTest, ASuccessfulRemovalDeletesTheListOnlyWhenAsked) {
    test::write_file(game() / "mods/1.10.0.4/a.wotmod", "a");
    write_list({"\\mods\\1.10.0.4\\a.wotmod"});
    GetParam().remove(m_context, "512");
    EXPECT_FALSE(exists(game() / "mods/1.10.0.4/a.wotmod"));
    // With list_deleted_on_success set the list has to be gone, otherwise it has to be there.
    EXPECT_EQ(exists(list_file()), !GetParam().list_deleted_on_success);
    EXPECT_THAT(m_log.lines(), IsEmpty());
}

TEST_P(ModRemovalTest, AModWithoutAListIsLeftAlone) {
    test::write_file(game() / "mods/1.10.0.4/a.wotmod", "a");
    GetParam().remove(m_context, "512");
    // Without a list nothing says that the file belongs to the mod, so it stays, and the call ends
    // without an error or a log line.
    EXPECT_TRUE(exists(game() / "mods/1.10.0.4/a.wotmod"));
    EXPECT_FALSE(exists(list_file()));
    EXPECT_THAT(m_log.lines(), IsEmpty());
}

TEST_P(ModRemovalTest, LinesOutsideTheModFoldersDeleteNothing) {
    test::write_file(m_root / "outside.txt", "sibling");
    test::write_file(game() / "win64/WorldOfTanks.exe", "the game");
    test::write_file(game() / "replays/last.wotreplay", "a replay");
    test::write_file(game() / "mods/1.10.0.4/a.wotmod", "a");
    const std::string absolute = (m_root / "outside.txt").string();
    // The first six lines try to leave the game by "..", a drive or a network share. "\mods" is
    // the mod folder itself, and "\modsx" only shares its first letters, so comparing text
    // prefixes would not be enough: whole path parts have to match.
    TextList escaping = {"\\..\\outside.txt", "..\\outside.txt", "\\mods\\..\\..\\outside.txt",
                         "C:\\outside.txt", "\\\\server\\share\\outside.txt",
                         "mods/../../outside.txt",
                         // In the game, but none of a mod's files.
                         "\\win64\\WorldOfTanks.exe", "\\replays\\last.wotreplay", "\\mods",
                         "\\modsx\\1.10.0.4\\a.wotmod",
                         // Lexically inside, but a link leads out of the game.
                         "\\res_mods\\1.10.0.4\\linked\\outside.txt",
                         // A link from res_mods into the game's own folders.
                         "\\res_mods\\ext\\WorldOfTanks.exe"};
    fs::create_directories(game() / "res_mods/1.10.0.4");
    // Points back at the temporary root, so the entry below "linked" would reach outside.txt.
    fs::create_directory_symlink(m_root.path(), game() / "res_mods/1.10.0.4/linked");
    // The target lies inside the game but in none of the mod folders. Checking that a resolved
    // path stays within the game would not stop this line.
    fs::create_directory_symlink(game() / "win64", game() / "res_mods/ext");
    // An absolute Linux path counts from the game directory, like `\mods\...`, and names no
    // mod folder there.
    escaping.push_back(absolute);
    TextList lines = escaping;
    // One good line among the refused ones: it must still be carried out.
    lines.push_back("\\mods\\1.10.0.4\\a.wotmod");
    write_list(lines);

    GetParam().remove(m_context, "512");

    EXPECT_EQ(test::read_file(m_root / "outside.txt"), "sibling");
    EXPECT_EQ(test::read_file(game() / "win64/WorldOfTanks.exe"), "the game");
    EXPECT_EQ(test::read_file(game() / "replays/last.wotreplay"), "a replay");
    EXPECT_FALSE(exists(game() / "mods/1.10.0.4/a.wotmod"));
    EXPECT_TRUE(exists(list_file())) << "the list stays for a look at what it holds";
    const TextList log = m_log.lines();
    // One line for each refused entry and none for the good one: 14 lines in the list, 13 in the
    // log.
    ASSERT_EQ(log.size(), escaping.size());
    // The absolute path was added last, so with i = 0 the index is 13 - 1 - 0 = 12 and its refusal
    // is the first line of the log.
    for (std::size_t i = 0; i < escaping.size(); ++i) {
        // Walked from the last line to the first.
        EXPECT_EQ(log[i], std::string(k_refused_list_line_log) +
                              game_text(escaping[escaping.size() - 1 - i]));
    }
}

// A list records files only: a folder the removal emptied goes with them; the version folders (of
// this version and of an older one), a folder that still holds something and a link stay.
TEST_P(ModRemovalTest, FoldersTheRemovalEmptiedGoButNotTheVersionFolders) {
    test::write_file(game() / "mods/1.10.0.4/a.wotmod", "a");
    // A configs folder directly in res_mods, not below a version folder. It goes together with its
    // xvm folder once e.xc is deleted.
    test::write_file(game() / "res_mods/configs/xvm/e.xc", "e");
    test::write_file(game() / "res_mods/1.9/old.xml", "of an older version");
    test::write_file(game() / "res_mods/1.10.0.4/configs/xvm/demo/b.xc", "b");
    // Stops the clean-up on its way up: demo and xvm go, but configs still holds this file.
    test::write_file(game() / "res_mods/1.10.0.4/configs/mine.txt", "the player's");
    test::write_file(m_root / "elsewhere/sub/c.txt", "c");
    // No line of the list passes through this link. It stays, and so does the folder it points at.
    fs::create_directory_symlink(m_root / "elsewhere", game() / "res_mods/1.10.0.4/inside");
    fs::create_directory_symlink(game() / "res_mods/1.10.0.4/configs",
                                 game() / "res_mods/1.10.0.4/via");
    // The list names this file by way of the link "via". The link leads to another place within
    // res_mods, so the line is accepted: the file and its folder "gone" are deleted and the link
    // remains.
    test::write_file(game() / "res_mods/1.10.0.4/configs/gone/d.txt", "d");
    write_list({"\\mods\\1.10.0.4\\a.wotmod", "\\res_mods\\1.10.0.4\\configs\\xvm\\demo\\b.xc",
                "\\res_mods\\1.10.0.4\\via\\gone\\d.txt", "\\res_mods\\configs\\xvm\\e.xc",
                "\\res_mods\\1.9\\old.xml"});

    GetParam().remove(m_context, "512");

    // Both links appear without contents, because tree_entries does not go into them. The folder
    // 1.9 is empty now but stays as a version folder.
    EXPECT_THAT(test::tree_entries(game()),
                ElementsAre("mods", "mods/1.10.0.4", "res_mods", "res_mods/1.10.0.4",
                            "res_mods/1.10.0.4/configs", "res_mods/1.10.0.4/configs/mine.txt",
                            "res_mods/1.10.0.4/inside", "res_mods/1.10.0.4/via", "res_mods/1.9"));
    EXPECT_EQ(test::read_file(m_root / "elsewhere/sub/c.txt"), "c");
    EXPECT_THAT(m_log.lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    BothRemovals, ModRemovalTest,
    ::testing::Values(ModRemovalCase{"remove_mod_files", remove_mod_files,
                                     "ERROR: Delete File: ", " Delete File fail? ", true},
                      ModRemovalCase{"remove_mod_files_keep_list", remove_mod_files_keep_list,
                                     "ERROR: Delete File 2: ", " Delete File fail? 2", false}),
    [](const auto& info) { return std::string(info.param.name); });

// One resolver for a batch of mods, as a batch install or a profile switch keeps it.
TEST_F(InstallEngineTest, ABatchResolverSeesEveryModsFoldersAndFilesAndTheirRemoval) {
    test::write_file(data() / "FILES/600/res_mods/1.0/Gui/a.xml", "from 600");
    test::write_file(data() / "FILES/601/res_mods/1.0/GUI/A.XML", "from 601");
    test::write_file(data() / "FILES/601/res_mods/1.0/gui/Flash/b.swf", "b");
    test::write_file(data() / "FILES/602/res_mods/1.0/gui/A.XML", "from 602");
    test::write_file(data() / "FILES/602/res_mods/1.0/gui/c.xml", "c");
    // A folder where a file must go makes 602's copy fail.
    test::write_file(game() / "res_mods/1.0/Gui/c.xml/inside.txt", "player's");
    // Created once and handed to each call, so what one call finds out about the game's folders is
    // still in use in the next.
    PathResolver batch(game());

    install_mod_files(m_context, "600", batch);
    // 601 spells the folder both "GUI" and "gui". Both have to end up in the existing "Gui", where
    // its A.XML replaces the content of a.xml and keeps that name.
    install_mod_files(m_context, "601", batch);
    EXPECT_THAT(test::tree_entries(game() / "res_mods/1.0/Gui"),
                ElementsAre("Flash", "Flash/b.swf", "a.xml", "c.xml", "c.xml/inside.txt"));
    EXPECT_EQ(test::read_file(game() / "res_mods/1.0/Gui/a.xml"), "from 601");

    // Once 600 took a.xml out, 602 creates its own file there: a failure takes it out again.
    remove_mod_files(m_context, "600", batch);
    // If the resolver still believed in a.xml, 602 would take its own A.XML for an overwritten
    // file and leave it in the game after the failure.
    EXPECT_THROW(install_mod_files(m_context, "602", batch), Error);
    EXPECT_THAT(test::tree_entries(game() / "res_mods/1.0/Gui"),
                ElementsAre("Flash", "Flash/b.swf", "c.xml", "c.xml/inside.txt"));

    // After 602's failure the batch reads the game again: a folder made meanwhile is found.
    fs::create_directories(game() / "res_mods/1.0/Gui/MAPS");
    test::write_file(data() / "FILES/603/res_mods/1.0/gui/maps/m.xml", "m");
    install_mod_files(m_context, "603", batch);
    EXPECT_EQ(test::read_file(game() / "res_mods/1.0/Gui/MAPS/m.xml"), "m");
    EXPECT_THAT(m_log.lines(), IsEmpty());
}

// An FR option can create a game file behind the batch's back; choices naming the mod make the
// batch read the game's folders again.
TEST_F(InstallEngineTest, ABatchResolverRereadsTheGameAfterOptionsThatMayHaveWritten) {
    test::write_file(cache("res_mods/1.0/a.xml"), "a");
    test::write_file(data() / "FILES/513/res_mods/1.0/NEW.xml", "from 513");
    // Choices that name mod 512. They are what makes the batch forget its listings below.
    test::write_file(data() / "OPT/Main.txt",
                     "//MOD_ID:512_BEGIN\r\n//Option_ID:1\r\n0\r\n//MOD_ID:512_END\r\n");
    PathResolver batch(game());

    install_mod_files(m_context, "512", batch);
    // Written past the resolver, as an option would do it. The installation of 512 has already
    // worked in this folder, so a listing from that time would not contain the file.
    test::write_file(game() / "res_mods/1.0/new.xml", "made by an option");
    forget_listings_after_options(m_context, "512", batch);
    install_mod_files(m_context, "513", batch);

    // One file and not two: NEW.xml of 513 found new.xml and replaced its content. From the old
    // listing it would have been created beside it.
    EXPECT_THAT(test::tree_entries(game() / "res_mods/1.0"), ElementsAre("a.xml", "new.xml"));
    EXPECT_EQ(test::read_file(game() / "res_mods/1.0/new.xml"), "from 513");
}

TEST_F(InstallEngineTest, DiscardDropsArchiveAndCache) {
    test::write_file(data() / "ZIP/512.zip", "zip");
    test::write_file(cache("mods/1.10.0.4/a.wotmod"), "a");
    test::write_file(data() / "ZIP/513.zip", "other");
    test::write_file(data() / "FILES/513/mods/x.wotmod", "other");

    discard_mod_cache(m_context, "512");
    EXPECT_FALSE(exists(data() / "ZIP/512.zip"));
    EXPECT_FALSE(exists(data() / "FILES/512"));
    EXPECT_TRUE(exists(data() / "ZIP/513.zip"));
    EXPECT_TRUE(exists(data() / "FILES/513/mods/x.wotmod"));
    // Discarding a mod that has neither archive nor cache left is no error, so callers need not
    // check first.
    EXPECT_NO_THROW(discard_mod_cache(m_context, "512"));
    // The id becomes part of the paths to delete. One with a folder step in it would lead out of
    // ZIP and FILES, so it is refused.
    EXPECT_THROW(discard_mod_cache(m_context, "../513"), Error);
}

TEST_F(InstallEngineTest, MissedModsAreAddedOnce) {
    // The file is written straight into the data folder, which the fixture does not create.
    m_data.create_folders();
    const fs::path file = data() / "Main_missedmods.txt";
    add_missed_mod(m_context, "512");
    EXPECT_EQ(test::read_file(file), "512\r\n");
    add_missed_mod(m_context, "600");
    // The second entry of 512 changes nothing: the mod keeps its place before 600.
    add_missed_mod(m_context, "512");
    EXPECT_THAT(load_text_list(file), ElementsAre("512", "600"));
}

// ---- downloads over a real FTP server ----

class ModArchiveDownloadTest : public InstallEngineTest {
protected:
    void SetUp() override {
        // The server is shared between tests, and they use the same archive name 512.zip. A folder
        // named after the running test keeps their files apart.
        m_server = test::shared_ftp_server(test::FtpMode::plain);
        m_folder = std::string("install_engine_") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_server->root() / m_folder);
        net::FtpSettings settings;
        settings.host = "127.0.0.1";
        settings.port = m_server->port();
        settings.user = m_server->user();
        settings.password = m_server->password();
        m_ftp = std::make_unique<net::FtpConnection>(settings);
        m_ftp->connect();
        // The download asks for the archive by name in the current folder of the connection, so
        // this has to come before the first download.
        m_ftp->change_dir(m_folder);
        // Leaves empty folders in the data folder, which is why data_files() passes over
        // directories.
        m_data.create_folders();
    }

    fs::path server_file(const std::string& name) const {
        return m_server->root() / m_folder / name;
    }

    // What the data folder holds apart from the empty folders every start creates.
    std::vector<std::string> data_files() const {
        std::vector<std::string> files;
        for (const std::string& entry : test::tree_entries(data())) {
            if (!fs::is_directory(data() / entry)) {
                files.push_back(entry);
            }
        }
        return files;
    }

    std::shared_ptr<test::FtpServer> m_server;
    std::string m_folder;
    std::unique_ptr<net::FtpConnection> m_ftp;
};

TEST_F(ModArchiveDownloadTest, DownloadInstallAndRemoveLeaveNoFileBehind) {
    // Archives made on Windows spell the top folder either way.
    for (const char* top : {"FILES", "Files"}) {
        SCOPED_TRACE(top);
        const std::string prefix = std::string(top) + "\\512\\";
        test::make_zip(server_file("512.zip"),
                       {{prefix + "mods\\1.10.0.4\\a.wotmod", "a"},
                        {prefix + "res_mods\\1.10.0.4\\b.xml", "b"},
                        {prefix + "MultiUse.txt", "res_mods\\1.10.0.4\\b.xml"}});

        download_mod_archive(m_context, *m_ftp, "512");

        // The archive is kept beside the cache, byte for byte as on the server.
        EXPECT_EQ(test::read_file(data() / "ZIP/512.zip"), test::read_file(server_file("512.zip")));
        // The cache lies under FILES for both spellings, and MultiUse.txt goes into it along with
        // the two parts.
        EXPECT_THAT(data_files(),
                    ElementsAre("FILES/512/MultiUse.txt", "FILES/512/mods/1.10.0.4/a.wotmod",
                                "FILES/512/res_mods/1.10.0.4/b.xml", "ZIP/512.zip"));
        install_mod_files(m_context, "512");
        // b.xml is named in MultiUse.txt, so it is copied but not listed. For that reason it is
        // still in the game after the removal further down.
        EXPECT_THAT(list(), ElementsAre("\\mods\\1.10.0.4\\a.wotmod"));
        remove_mod_files(m_context, "512");
        discard_mod_cache(m_context, "512");
        EXPECT_THAT(data_files(), IsEmpty());
        EXPECT_THAT(test::tree_entries(game()),
                    ElementsAre("mods", "mods/1.10.0.4", "res_mods", "res_mods/1.10.0.4",
                                "res_mods/1.10.0.4/b.xml"));
        EXPECT_THAT(m_log.lines(), IsEmpty());
        // Clears away the shared b.xml, or the second round would start with a game that is not
        // empty.
        fs::remove_all(game());
    }
}

TEST_F(ModArchiveDownloadTest, AnArchiveWithoutFilesInstallsAsAModWithAnEmptyList) {
    // The end record of a zip archive alone: 22 bytes, no entries.
    const std::string no_entries = std::string("PK\x05\x06") + std::string(18, '\0');
    for (const std::vector<test::ZipTestEntry>& entries :
         {std::vector<test::ZipTestEntry>{},
          {{"FILES/", "", test::ZipTestEntry::Kind::folder}},
          {{"FILES/512/", "", test::ZipTestEntry::Kind::folder}}}) {
        SCOPED_TRACE(entries.size() == 1 ? entries.front().name : "no entries");
        // The archive without entries is written by hand, and the other two come from the zip
        // builder.
        if (entries.empty()) {
            test::write_file(server_file("512.zip"), no_entries);
        } else {
            test::make_zip(server_file("512.zip"), entries);
        }

        download_mod_archive(m_context, *m_ftp, "512");
        install_mod_files(m_context, "512");

        // The download creates the cache folder even when the archive puts nothing in it. Without
        // the folder the installation would refuse the mod as not cached.
        EXPECT_TRUE(fs::is_directory(cache("")));
        EXPECT_EQ(test::read_file(list_file()), "");
        EXPECT_THAT(m_log.lines(), IsEmpty());
        remove_mod_files(m_context, "512");
        discard_mod_cache(m_context, "512");
        EXPECT_THAT(data_files(), IsEmpty());
    }
}

TEST_F(ModArchiveDownloadTest, ANewArchiveMergesIntoAnExistingCache) {
    test::write_file(cache("mods/1.10.0.4/old.wotmod"), "old");
    test::write_file(cache("mods/1.10.0.4/a.wotmod"), "old a");
    // Holds one of the two cached files, so the checks can tell replacing a file from clearing the
    // whole cache.
    test::make_zip(server_file("512.zip"), {{"FILES\\512\\mods\\1.10.0.4\\a.wotmod", "new a"}});

    download_mod_archive(m_context, *m_ftp, "512");

    EXPECT_EQ(test::read_file(cache("mods/1.10.0.4/a.wotmod")), "new a");
    // Unpacking does not empty the cache first. To get exactly the contents of the new archive,
    // the old cache has to be discarded before the download.
    EXPECT_EQ(test::read_file(cache("mods/1.10.0.4/old.wotmod")), "old");
    EXPECT_THAT(data_files(), ElementsAre("FILES/512/mods/1.10.0.4/a.wotmod",
                                          "FILES/512/mods/1.10.0.4/old.wotmod", "ZIP/512.zip"));
}

TEST_F(ModArchiveDownloadTest,
       AnArchiveWithAnEntryOutsideItsCacheIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* stray_entry;
        // Null marks an entry that is accepted, otherwise the text has to appear in the error.
        const char* named_in_error;
    };
    test::write_file(data() / "settings_local.txt", "the player's settings");
    test::write_file(data() / "FILES/513/mods/x.wotmod", "another mod");
    // The expected names differ from the entries in places: "files\512.txt" is reported with FILES
    // and "OPT/" with a backslash. Entry names are brought into one form before they are checked
    // and reported.
    for (const Case& c : {Case{"settings_local.txt", "\"settings_local.txt\""},
                          Case{"FILES\\513\\mods\\x.wotmod", "\"FILES\\513\\mods\\x.wotmod\""},
                          Case{"files\\512.txt", "\"FILES\\512.txt\""}, Case{"Files\\", nullptr},
                          Case{"OPT/", "\"OPT\\\""}}) {
        SCOPED_TRACE(c.stray_entry);
        // The good entry comes first. Unpacking while checking would already have written a.wotmod
        // when the stray entry turns up, so the whole archive has to be checked beforehand.
        test::make_zip(server_file("512.zip"), {{"FILES\\512\\mods\\1.10.0.4\\a.wotmod", "a"},
                                                {c.stray_entry, "overwritten"}});
        if (c.named_in_error == nullptr) {
            // A folder entry for the top folder itself is harmless.
            download_mod_archive(m_context, *m_ftp, "512");
            // Removes the archive and cache of the accepted case, because the checks of the next
            // round expect only the two files written at the start.
            discard_mod_cache(m_context, "512");
            continue;
        }
        try {
            download_mod_archive(m_context, *m_ftp, "512");
            ADD_FAILURE() << "not refused";
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.named_in_error));
            // The message also names the folder the entry should have been in.
            EXPECT_THAT(error.what(), HasSubstr("FILES\\512\\"));
        }
        // Not even the refused archive stays: cached, it would pass for a good one.
        EXPECT_THAT(data_files(), ElementsAre("FILES/513/mods/x.wotmod", "settings_local.txt"));
        EXPECT_EQ(test::read_file(data() / "settings_local.txt"), "the player's settings");
        EXPECT_EQ(test::read_file(data() / "FILES/513/mods/x.wotmod"), "another mod");
        // Looks at folders as well: not even an empty FILES/512 may be left behind.
        EXPECT_THAT(test::tree_entries(data() / "FILES"),
                    ElementsAre("513", "513/mods", "513/mods/x.wotmod"));
    }
}

TEST_F(ModArchiveDownloadTest, AFailedTransferRaisesAndLeavesArchiveAndCacheAlone) {
    // The archive and its cache stay a pair: a missing or damaged new archive replaces neither.
    test::write_file(cache("mods/a.wotmod"), "cached");
    test::write_file(data() / "ZIP/512.zip", "the archive of the cache");
    // The server has no 512.zip yet, so this attempt fails in the transfer itself.
    EXPECT_THROW(download_mod_archive(m_context, *m_ftp, "512"), Error);
    EXPECT_EQ(test::read_file(cache("mods/a.wotmod")), "cached");

    // This time the transfer can succeed and the content is at fault. The new file must therefore
    // be checked before it takes the place of the old archive.
    test::write_file(server_file("512.zip"), "not a zip archive");
    EXPECT_THROW(download_mod_archive(m_context, *m_ftp, "512"), Error);
    // The exact list also rules out a partly loaded or temporary file left in the data folder.
    EXPECT_THAT(data_files(), ElementsAre("FILES/512/mods/a.wotmod", "ZIP/512.zip"));
    EXPECT_EQ(test::read_file(data() / "ZIP/512.zip"), "the archive of the cache");
}

}  // namespace
}  // namespace vorlix
