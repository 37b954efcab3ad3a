/*
 * Drives the client through its command line and judges it by three things: the exit code, the
 * printed output and the files in the server's folder. Tests that need the admin commands to work
 * first call enter_admin_code, which has to come before the run because each run reads the ini
 * file and the marker afresh. Server files are looked at directly through server_base(), so a
 * command that only claims success does not pass. Exit code 1 stands for a refused command and 2
 * for one whose arguments are malformed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/text_list.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// The admin commands of the server tabs of the real vorlix-cli against a plain server with the
// demo content, where only the admin account may change what every client reads.
class CliAdminServerTest : public test::CliServerTest, public ::testing::Test {
protected:
    CliAdminServerTest() : CliServerTest(test::FtpMode::plain, test::FtpRights::player_and_admin) {}

    // Appends to the ini file, so the settings already in it stay. The code there is fixed:
    // passing "letmein" makes the marker agree with it, while "guessed" leaves valid account data
    // beside a marker that does not match. Call it once per test, as each call adds another
    // section.
    void enter_admin_code(const std::string& in_marker) {
        test::write_file(m_dir / "vorlix.ini",
                         test::read_file(m_dir / "vorlix.ini") +
                             "[admin]\ncode = letmein\nuser = " + m_server->admin_user() +
                             "\npassword = " + m_server->admin_password() + "\n");
        test::write_file(data() / "ADMIN.txt", in_marker + "\r\n");
    }

    // A player's start in a data folder of its own.
    CliRun player_start() {
        // The ini file is the same one, admin section included; only the separate data folder,
        // into which no marker is written, makes this a player's run.
        return test::run_cli(m_dir.path(), {"--data-dir", (m_dir / "player").string(), "--config",
                                            (m_dir / "vorlix.ini").string(), "start"});
    }
};

TEST_F(CliAdminServerTest, WithoutTheAdminCodeEveryCommandIsRefusedAndNothingChanges) {
    enter_admin_code("guessed");
    // The preset file has to exist, or the last command could fail for lack of its input and not
    // for lack of admin mode.
    test::make_zip(m_dir / "light.vx2c", {{"TEMPimpOPT/options.txt", "x"}});
    const std::vector<std::vector<std::string>> commands = {
        {"admin", "block", "--message", "closed"},
        {"admin", "unblock", "--beta"},
        {"admin", "reports", "delete", "1"},
        {"admin", "stats"},
        {"admin", "news", "add", "--language", "English", "--title", "T", "--text", "X"},
        {"admin", "preset", "set", "light", (m_dir / "light.vx2c").string()},
    };
    for (const std::vector<std::string>& command : commands) {
        const CliRun refused = run(command);
        EXPECT_EQ(refused.exit_code, 1) << command[1];
        EXPECT_NE(refused.err.find("message: admin actions need admin mode"), std::string::npos)
            << refused.err;
    }
    // These are paths that the accepted block and preset commands create in the tests below.
    EXPECT_FALSE(fs::exists(server_base() / "blocked_server.txt"));
    EXPECT_FALSE(fs::exists(server_base() / "presets2"));
}

TEST_F(CliAdminServerTest, ABlockGatesAPlayersStartUntilTheUnblock) {
    enter_admin_code("letmein");
    const CliRun block = run({"admin", "block", "--message", "Game update\nBack soon"});
    EXPECT_EQ(block.exit_code, 0) << block.out << block.err;
    EXPECT_NE(block.err.find("message: OK"), std::string::npos) << block.err;
    // The line break inside the one message argument splits it, so two flag lines are followed by
    // two message lines.
    EXPECT_EQ(load_text_list(server_base() / "blocked_server.txt"),
              (TextList{"YES", "NO", "Game update", "Back soon"}));

    const CliRun gated = player_start();
    EXPECT_NE(gated.out.find("INFO: Server is blocked because Game Updates"), std::string::npos)
        << gated.out;

    const CliRun unblock = run({"admin", "unblock"});
    EXPECT_EQ(unblock.exit_code, 0) << unblock.err;
    EXPECT_NE(unblock.err.find("message: OK deleted block file"), std::string::npos);
    // This start reuses the data folder of the gated one, so nothing kept from that run may still
    // hold the player back.
    const CliRun open = player_start();
    EXPECT_EQ(open.exit_code, 0) << open.out << open.err;
    EXPECT_EQ(open.out.find("Server is blocked"), std::string::npos);
}

TEST_F(CliAdminServerTest, NewsStatisticReportsAndPresetsReachTheServer) {
    enter_admin_code("letmein");
    const CliRun news = run(
        {"admin", "news", "add", "--language", "German", "--title", "Neu", "--text", "Eins\nZwei"});
    EXPECT_EQ(news.exit_code, 0) << news.err;
    EXPECT_NE(news.out.find("news entry 1"), std::string::npos) << news.out;
    EXPECT_EQ(test::read_file(server_base() / "news/news_german_1.txt"), "Eins\r\nZwei\r\n");

    // The length is given because the text holds null bytes, where a plain C string would end: 2
    // bytes of byte order mark plus 4 letters of 2 bytes make 10.
    test::write_file(server_base() / "BugReport/3.txt", std::string("\xFF\xFEU\0s\0e\0r\0", 10));
    test::write_file(server_base() / "BugReport/TicketCount.txt", "4\r\n");
    const CliRun reports = run({"admin", "reports", "list"});
    EXPECT_EQ(reports.exit_code, 0) << reports.err;
    EXPECT_NE(reports.out.find("\n3\n"), std::string::npos) << reports.out;
    const CliRun shown = run({"admin", "reports", "show", "3"});
    EXPECT_NE(shown.out.find("User"), std::string::npos) << shown.out;
    EXPECT_EQ(run({"admin", "reports", "delete", "3"}).exit_code, 0);
    EXPECT_FALSE(fs::exists(server_base() / "BugReport/3.txt"));

    const CliRun stats = run({"admin", "stats"});
    EXPECT_EQ(stats.exit_code, 0) << stats.err;
    EXPECT_NE(stats.out.find("uninstalls: "), std::string::npos) << stats.out;

    test::make_zip(m_dir / "normal.vx2c", {{"TEMPimpOPT/options.txt", "normal"}});
    const CliRun preset =
        run({"admin", "preset", "set", "normal", (m_dir / "normal.vx2c").string()});
    EXPECT_EQ(preset.exit_code, 0) << preset.err;
    // The preset gets the server's own name for it, not the name of the uploaded file.
    EXPECT_TRUE(fs::exists(server_base() / "presets2/VorlixStandartConfig.vx2c"));
}

// No admin code is entered here, so a 2 and not a 1 also shows that the arguments are judged
// before admin mode is.
TEST_F(CliAdminServerTest, UsageErrorsCostNoStart) {
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"admin", "block"},
             {"admin", "block", "--message"},
             {"admin", "unblock", "now"},
             {"admin", "reports", "show", "../1"},
             {"admin", "reports"},
             {"admin", "stats", "all"},
             {"admin", "news", "add", "--title", "T", "--text", "X"},
             {"admin", "preset", "set", "heavy", "x.vx2c"}}) {
        // The word count tells apart cases with the same subcommand, such as "block" with 2 words
        // and with 3.
        EXPECT_EQ(run(command).exit_code, 2) << command[1] << " " << command.size();
    }
}

}  // namespace
}  // namespace vorlix
