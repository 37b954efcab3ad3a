/*
 * Checks the commands that list and delete questionable files and that clean the game's folders.
 * Each test first plants files in the game or cache folder, runs a command and then looks at what
 * is gone and what is left. Files that the command was not asked to touch are planted or checked
 * as well, so deleting too much fails the test too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// A line break is put in front so that the first line is found like the others: "a\nb\n" becomes
// "\na\nb\n", which contains "\na\n". A last line without its line break is not found.
bool has_line(const std::string& output, const std::string& line) {
    return ("\n" + output).find("\n" + line + "\n") != std::string::npos;
}

// The clean and questionable commands of the real vorlix-cli against a plain server with the
// demo content, whose server settings name mods/1.24.0.1/cheat_aimbot.wotmod as questionable.
class CliSupportTest : public test::CliServerTest, public ::testing::Test {
protected:
    CliSupportTest() : CliServerTest(test::FtpMode::plain) {}

    // The game's cache lies in the user's Windows profile inside the prefix, not in the game
    // folder.
    fs::path cache() const {
        return m_dir / "prefix/drive_c/users/steamuser/AppData/Roaming/Wargaming.net/WorldOfTanks";
    }
};

TEST_F(CliSupportTest, QuestionableListsAndDeletesTheFilesTheServerNames) {
    const std::string row = "mods/1.24.0.1/cheat_aimbot.wotmod";
    // The server's list is a list of names, so the file has to be on the disk before there is
    // anything to show or delete.
    test::write_file(game_mods() / "cheat_aimbot.wotmod", "cheat");

    const CliRun listed = run({"questionable", "list"});
    EXPECT_EQ(listed.exit_code, 0) << listed.err;
    EXPECT_TRUE(has_line(listed.out, row)) << listed.out;

    // Delete accepts just the paths the server names. For another path it must fail and leave the
    // listed file in place.
    const CliRun unknown = run({"questionable", "delete", "mods/1.24.0.1/other.wotmod"});
    EXPECT_EQ(unknown.exit_code, 1);
    EXPECT_NE(unknown.err.find("message: not a questionable file: mods/1.24.0.1/other.wotmod"),
              std::string::npos)
        << unknown.err;
    EXPECT_TRUE(fs::exists(game_mods() / "cheat_aimbot.wotmod"));

    const CliRun deleted = run({"questionable", "delete", row});
    EXPECT_EQ(deleted.exit_code, 0) << deleted.err;
    // The file must be missing from the delete command's own output and also from a new list.
    EXPECT_FALSE(has_line(deleted.out, row)) << deleted.out;
    EXPECT_FALSE(fs::exists(game_mods() / "cheat_aimbot.wotmod"));
    EXPECT_FALSE(has_line(run({"questionable", "list"}).out, row));
}

TEST_F(CliSupportTest, CleanEmptiesTheTickedFoldersAndShowsOk) {
    test::write_file(game() / "screenshots/shot.jpg", "jpg");
    // The replay is the counter-check: its option is not given, so it has to survive the cleaning.
    test::write_file(game() / "replays/a.wotreplay", "replay");
    test::write_file(cache() / "web_cache/page.bin", "cache");

    const CliRun cleaned = run({"clean", "--screenshots", "--cache"});
    EXPECT_EQ(cleaned.exit_code, 0) << cleaned.out << cleaned.err;
    EXPECT_TRUE(has_line(cleaned.out, "INFO: Screenshots cleaning... ok")) << cleaned.out;
    EXPECT_TRUE(has_line(cleaned.out, "INFO: cache cleaning... ok")) << cleaned.out;
    EXPECT_TRUE(has_line(cleaned.err, "message: OK")) << cleaned.err;
    EXPECT_TRUE(fs::is_empty(game() / "screenshots"));
    EXPECT_TRUE(fs::is_empty(cache() / "web_cache"));
    EXPECT_TRUE(fs::exists(game() / "replays/a.wotreplay"));
    // A folder that was not there must not be created by a cleaning that did not ask for it.
    EXPECT_FALSE(fs::exists(game() / "updates"));

    const CliRun usage = run({"clean", "--everything"});
    EXPECT_EQ(usage.exit_code, 2);
    EXPECT_NE(usage.err.find("unknown clean option --everything"), std::string::npos);
}

}  // namespace
}  // namespace vorlix
