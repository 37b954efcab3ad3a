/*
 * Runs the cleaner on a temporary game folder and a roaming folder with caches, then checks both
 * the log and what is left on disk. The fixture's clean() passes the ticked options on and returns
 * a recorder holding the log lines and the number of finished options. The tests cover a full
 * clean, files that cannot be deleted, links that lead elsewhere and a missing game folder.
 */
#include "support/file_cleaner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "undeletable_file.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::write_file;

// An option that fails logs an error but does not reach option_done(), so the tests compare
// `lines` and `done` separately.
struct RecordingProgress : CleanProgress {
    void log(const std::string& line) override { lines.push_back(line); }
    void option_done() override { ++done; }

    std::vector<std::string> lines;
    int done = 0;
};

class FileCleanerTest : public ::testing::Test {
protected:
    fs::path game() const { return m_dir / "game"; }
    fs::path cache() const { return m_dir / "roaming/Wargaming.net/WorldOfTanks"; }

    // The four choices stand, in order, for screenshots, replays, updates and cache, which is also
    // the order of the log lines.
    RecordingProgress clean(const CleanChoices& choices) {
        RecordingProgress progress;
        clean_game_folders({game(), m_dir / "roaming", choices}, progress);
        return progress;
    }

    test::TempDir m_dir;
};

TEST_F(FileCleanerTest, EmptiesEveryTickedFolderInOrderAndCreatesMissingGameFolders) {
    write_file(game() / "Screenshots/shot.jpg", "jpg");
    write_file(game() / "replays/2026-11/old.wotreplay", "replay");
    write_file(cache() / "web_cache/a/b.bin", "cache");
    write_file(cache() / "preferences.xml", "prefs");
    write_file(game() / "python.log", "log");

    const RecordingProgress progress = clean({true, true, true, true});

    EXPECT_EQ(progress.lines,
              (std::vector<std::string>{
                  "INFO: Screenshots cleaning... ok", "INFO: Replay cleaning ... ok",
                  "INFO: Update Files... cleaning ok", "INFO: cache cleaning... ok"}));
    EXPECT_EQ(progress.done, 4);
    // The updates folder was not there before and is created, while python.log lies outside the
    // cleaned folders and stays. The capital S of Screenshots survives too, with no second folder
    // in lower case beside it.
    EXPECT_EQ(test::tree_entries(game()),
              (std::vector<std::string>{"Screenshots", "python.log", "replays", "updates"}));
    // Only the cache folders that were there come back, empty.
    EXPECT_EQ(test::tree_entries(cache()),
              (std::vector<std::string>{"preferences.xml", "web_cache"}));
    EXPECT_EQ(chosen_clean_count({true, false, false, true}), 2u);
}

TEST_F(FileCleanerTest, AFileThatCannotBeDeletedIsLoggedAndSkippedAndTheCleanGoesOn) {
    // The locked file gets a folder of its own because UndeletableFile may work by taking the
    // write right of the parent folder. Beside it, other.jpg and open.jpg could not be deleted
    // either.
    write_file(game() / "screenshots/kept/locked.jpg", "locked");
    write_file(game() / "screenshots/other.jpg", "other");
    write_file(game() / "screenshots/open.jpg", "open");
    write_file(game() / "replays/a.wotreplay", "replay");
    write_file(cache() / "dossier_cache/locked.dat", "locked");
    write_file(cache() / "tutorial_cache/t.dat", "tutorial");
    // Both locks are made after the files are written and last until the end of the test body.
    // They are released before the fixture's m_dir is destroyed.
    test::UndeletableFile locked(game() / "screenshots/kept/locked.jpg");
    test::UndeletableFile locked_cache(cache() / "dossier_cache/locked.dat");
    if (!locked.ok() || !locked_cache.ok()) {
        GTEST_SKIP() << "this file system cannot make a file undeletable";
    }
    // Held open by another program: Linux deletes it all the same.
    std::ifstream held_open(game() / "screenshots/open.jpg");

    const RecordingProgress progress = clean({true, true, false, true});

    // One line for each of the three ticked options. The check is fatal because the lines are
    // indexed below.
    ASSERT_EQ(progress.lines.size(), 3u);
    EXPECT_TRUE(progress.lines[0].starts_with("ERROR: cleaner, cannot delete "));
    EXPECT_NE(progress.lines[0].find("locked.jpg"), std::string::npos) << progress.lines[0];
    EXPECT_EQ(progress.lines[1], "INFO: Replay cleaning ... ok");
    EXPECT_TRUE(progress.lines[2].starts_with("ERROR: cleaner, cannot delete "));
    // Only the replays count as done: screenshots and cache each met a locked file.
    EXPECT_EQ(progress.done, 1);
    // The folder "kept" has to stay because it still holds the locked file; the other two pictures
    // are gone.
    EXPECT_EQ(test::tree_entries(game() / "screenshots"),
              (std::vector<std::string>{"kept", "kept/locked.jpg"}));
    EXPECT_TRUE(fs::is_empty(game() / "replays"));
    // The folders after the one with the locked file are still emptied.
    EXPECT_TRUE(fs::is_empty(cache() / "tutorial_cache"));
}

TEST_F(FileCleanerTest, NothingOutsideTheNamedFoldersIsTouched) {
    write_file(m_dir / "elsewhere/keep.txt", "keep");
    write_file(m_dir / "elsewhere/sub/keep.txt", "keep");
    write_file(game() / "updates/patch.bin", "patch");
    fs::create_directories(game() / "updates/folder_link_parent");
    // A link deep inside a cleaned folder: the link itself must go, but not the files behind it.
    fs::create_directory_symlink(m_dir / "elsewhere/sub", game() / "updates/folder_link_parent/l");
    fs::create_directories(cache());
    // Here the cleaned folders are themselves links, so emptying them by following the link would
    // delete the content of "elsewhere".
    fs::create_directory_symlink(m_dir / "elsewhere", cache() / "web_cache");
    fs::create_directory_symlink(m_dir / "elsewhere", game() / "replays");

    const RecordingProgress progress = clean({false, true, true, true});

    EXPECT_EQ(progress.done, 3) << progress.lines.front();
    EXPECT_EQ(test::tree_entries(m_dir / "elsewhere"),
              (std::vector<std::string>{"keep.txt", "sub", "sub/keep.txt"}));
    EXPECT_TRUE(fs::is_empty(game() / "updates"));
    EXPECT_FALSE(fs::is_symlink(game() / "replays"));
    EXPECT_TRUE(fs::is_empty(game() / "replays"));
    // This also shows that the link was replaced: "elsewhere" still has its files, so a web_cache
    // still pointing there would not be empty.
    EXPECT_TRUE(fs::is_empty(cache() / "web_cache"));
}

TEST_F(FileCleanerTest, AMissingGameDirectoryIsAnErrorForItsOptionsOnly) {
    write_file(cache() / "profile/p.dat", "profile");
    // Nothing has created the game folder at this point. The screenshots option fails on it, while
    // the cache lies under the roaming folder and is still cleaned.
    const RecordingProgress progress = clean({true, false, false, true});
    ASSERT_EQ(progress.lines.size(), 2u);
    EXPECT_EQ(progress.lines[0],
              "ERROR: cleaner, the game directory does not exist: " + game().string());
    EXPECT_EQ(progress.lines[1], "INFO: cache cleaning... ok");
    // Missing subfolders are created only inside an existing game folder; the game folder itself
    // must not appear.
    EXPECT_FALSE(fs::exists(game()));
}

}  // namespace
}  // namespace vorlix
