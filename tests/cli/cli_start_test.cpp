/*
 * Checks the start command from a first run to a second one, its failures, and the command lines
 * that are refused. The start tests use a server with the demo content, once plain and once with
 * TLS, and compare the files in the data folder with those on the server. The last test has no
 * server and no fixture: it calls the program directly with arguments that must fail early.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_fixture.h"
#include "platform/single_instance.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using test::FtpMode;

// A whole start-up of the real vorlix-cli against a real server holding the demo content.
class CliStartTest : public test::CliServerTest, public ::testing::TestWithParam<FtpMode> {
protected:
    CliStartTest() : CliServerTest(GetParam()) {}

    CliRun start() { return run({"start"}); }
};

TEST_P(CliStartTest, FirstAndSecondRunReachTheEnd) {
    const CliRun first = start();
    ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
    EXPECT_TRUE(first.out.starts_with("INFO: Start Vorlix 2.2.3a - ")) << first.out;
    EXPECT_EQ(first.err, "");
    const std::string settings = test::read_file(data() / "settings_local.txt");
    // The line break in the search makes the game folder end its line, so a longer path that
    // merely begins with it does not pass.
    EXPECT_NE(settings.find(game().string() + "\r\n"), std::string::npos) << settings;
    EXPECT_TRUE(fs::is_directory(game() / "mods" / "1.24.0.1"));
    EXPECT_TRUE(fs::is_directory(game() / "res_mods" / "1.24.0.1"));
    // The local copy holds the server's counter unchanged: a start reads the number and does not
    // use one up.
    EXPECT_EQ(test::read_file(data() / "TicketCount.txt"), "100\r\n");
    // The background skin update ran to its end before the command returned.
    EXPECT_NE(first.out.find("INFO: Search for Skin Updates: 2/2\n"), std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("INFO: VX2 Ready ! \n \n"), std::string::npos) << first.out;
    EXPECT_EQ(test::read_file(data() / "skincatalog.txt"),
              test::read_file(server_base() / "skincatalog.txt"));

    // The second start fetches the server's catalog as skincatalogNEW.txt; the skin update
    // puts it in force.
    test::write_file(server_base() / "skincatalog.txt", "11,1,M4 Sherman,Desert Sherman\r\n");
    const CliRun second = start();
    ASSERT_EQ(second.exit_code, 0) << second.out << second.err;
    EXPECT_NE(second.out.find("INFO: VX2 Ready ! "), std::string::npos) << second.out;
    // The new catalog must have replaced the old one: the file under the temporary name is gone,
    // and the catalog in force has the server's changed line.
    EXPECT_FALSE(fs::exists(data() / "skincatalogNEW.txt"));
    EXPECT_EQ(test::read_file(data() / "skincatalog.txt"), "11,1,M4 Sherman,Desert Sherman\r\n");
}

TEST_P(CliStartTest, FirstRunWithoutAGameAsksForTheDirectory) {
    // The start finds the game through this folder, so without it the program has to ask. The
    // other tests keep the folder and need no question.
    fs::remove_all(m_dir / "prefix");
    // The local name hides the fixture's run() for the rest of this test, which is why the command
    // goes through start().
    const CliRun run = start();
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("message: Please select you WoT Game Directory"), std::string::npos)
        << run.err;
}

TEST_P(CliStartTest, ServerWithoutTheBaseFolderFails) {
    // The server itself keeps running and just lacks its base folder, so the failure must show
    // both as a logged error and as a message to the user.
    fs::remove_all(m_server->root() / "QenMod4");
    const CliRun run = start();
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.out.find("ERROR: Connecting 4: "), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("message: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, CliStartTest,
                         ::testing::Values(FtpMode::plain, FtpMode::explicit_tls),
                         [](const auto& info) {
                             return info.param == FtpMode::plain ? "plain" : "tls";
                         });

// Arguments that cannot start a command are refused before any connection: no server runs here.
TEST(CliCommandLine, UsageErrorsAndABusyDataFolderCannotStart) {
    test::TempDir dir;
    // The lock is held in a variable for the whole test, because the last two commands must find
    // the data folder busy. It is declared after the folder and so is released before the folder
    // is removed.
    const auto lock = platform::SingleInstanceLock::try_acquire_file(dir / "vorlix.lock");
    ASSERT_TRUE(lock);
    // The option rows try the edges: 0 and 11 are refused as option numbers, x and -1 as values.
    // The last two rows are proper commands that fail because of the lock alone, and they give the
    // same exit code as a usage error.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus", "start"},
        {"--data-dir"},
        {"--profile"},
        {"frobnicate"},
        {"start", "now"},
        {"mods"},
        {"mods", "list", "512"},
        {"mods", "enable"},
        {"mods", "disable"},
        {"mods", "install", "512"},
        {"options", "show"},
        {"options", "show", "512", "513"},
        {"options", "set", "512"},
        {"options", "set", "512", "1"},
        {"options", "set", "512", "1=x"},
        {"options", "set", "512", "0=1"},
        {"options", "set", "512", "11=0"},
        {"options", "set", "512", "1=-1"},
        {"skins"},
        {"skins", "list", "Desert Sherman"},
        {"skins", "install"},
        {"skins", "remove"},
        {"skins", "remove-all", "Desert Sherman"},
        {"--data-dir", dir.path().string(), "start"},
        {"--data-dir", dir.path().string(), "mods", "list"},
    };
    for (const auto& arguments : cases) {
        // Each command runs as it stands, without a data folder or configuration being added, so a
        // row tests exactly the arguments it shows.
        const CliRun run = test::run_cli(dir.path(), arguments);
        EXPECT_EQ(run.exit_code, 2) << ::testing::PrintToString(arguments);
        EXPECT_NE(run.err, "") << ::testing::PrintToString(arguments);
        EXPECT_EQ(run.out, "") << ::testing::PrintToString(arguments);
    }
}

}  // namespace
}  // namespace vorlix
