/*
 * Sends a problem report and runs an uninstall from the command line, then checks both ends: the
 * program's output and local folders, and the files that arrive in the server's folder. Each test
 * runs once against a plain server and once against one with TLS. Texts the program puts on the
 * server are UTF-16LE, so they are converted before they are compared. The uninstall test needs a
 * start first, which creates the data and settings that the uninstall then removes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/codec.h"
#include "core/text_list.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// The report and uninstall commands of the real vorlix-cli against a server with the demo
// content, whose ticket counter stands at 100.
class CliReportUninstallTest : public test::CliServerTest,
                               public ::testing::TestWithParam<test::FtpMode> {
protected:
    // GetParam is static, so it can be used here although the server base is built before the
    // TestWithParam base.
    CliReportUninstallTest() : CliServerTest(GetParam()) {}

    // The empty check is needed because back() on an empty list is undefined behaviour.
    static std::string last_line(const std::string& out) {
        const TextList lines = split_lines(out);
        return lines.empty() ? std::string() : lines.back();
    }
};

TEST_P(CliReportUninstallTest, AReportPrintsItsTicketAndLandsOnTheServer) {
    test::write_file(m_dir / "screen.txt", "what I saw");
    const test::CliRun result = run({"report", "--name", "Tester", "--category", "4", "--text",
                                     "Black hangar", "--attach", (m_dir / "screen.txt").string()});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    // The counter stands at 100, so this report gets the next number, 101. The same number names
    // the report's file on the server.
    EXPECT_EQ(last_line(result.out), "101");
    EXPECT_THAT(result.err, HasSubstr("message: OK, Thank You"));

    const std::string bytes = test::read_file(server_base() / "BugReport/101.txt");
    const TextList text = split_lines(utf16le_to_utf8(bytes));
    EXPECT_EQ(text.at(0), "User from BugReport: Tester");
    // The category goes in as the number 4 and arrives as its text.
    EXPECT_THAT(text, Contains("Problem CAT: Problem in Hangar"));
    // A report is stored as readable text, so the server's password must not get into it.
    EXPECT_THAT(utf16le_to_utf8(bytes), Not(HasSubstr(m_server->password())));
    EXPECT_EQ(test::read_file(server_base() / "BugReport/screen.txt"), "what I saw");
}

TEST_P(CliReportUninstallTest, UsageErrorsStartNothing) {
    // In order: no name, a category that is not a number, a reason out of range and no reason at
    // all. The missing settings file at the end shows that no start-up took place.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"report", "--category", "1", "--text", "x"},
          std::vector<std::string>{"report", "--name", "a", "--category", "one", "--text", "x"},
          std::vector<std::string>{"uninstall", "--reason", "6", "--yes"},
          std::vector<std::string>{"uninstall", "--yes"}}) {
        const test::CliRun result = run(arguments);
        EXPECT_EQ(result.exit_code, 2) << ::testing::PrintToString(arguments);
    }
    EXPECT_FALSE(fs::exists(data() / "settings_local.txt"));
}

TEST_P(CliReportUninstallTest, UninstallWithoutYesOnlyListsThenWithYesLeavesTheVersionFolders) {
    ASSERT_EQ(run({"start"}).exit_code, 0);
    // This file does not come from the program, so the uninstall has to move it aside instead of
    // deleting it.
    test::write_file(game_mods() / "hand_placed.wotmod", "mine");

    const test::CliRun preview = run({"uninstall", "--reason", "0"});
    ASSERT_EQ(preview.exit_code, 0) << preview.out << preview.err;
    EXPECT_THAT(preview.out, HasSubstr("would delete: " + data().string()));
    EXPECT_THAT(preview.out, HasSubstr("would move aside: mods/1.24.0.1/hand_placed.wotmod"));
    // Without --yes the same command is just a preview, so both files must still be there.
    EXPECT_TRUE(fs::exists(game_mods() / "hand_placed.wotmod"));
    EXPECT_TRUE(fs::exists(data() / "settings_local.txt"));

    const test::CliRun result = run({"uninstall", "--reason", "0", "--yes"});
    ASSERT_EQ(result.exit_code, 0) << result.out << result.err;
    EXPECT_THAT(result.err, HasSubstr("message: UNINSTALL COMPLETE !"));
    EXPECT_THAT(result.out, HasSubstr("moved to " + (data() / "unmanaged").string()));
    // is_empty throws on a missing path, so these checks also prove that the version folders
    // themselves were kept.
    EXPECT_TRUE(fs::is_empty(game_mods()));
    EXPECT_TRUE(fs::is_empty(game() / "res_mods/1.24.0.1"));
    EXPECT_FALSE(fs::exists(data() / "settings_local.txt"));
    const TextList statistic =
        split_lines(utf16le_to_utf8(test::read_file(server_base() / "UNINSTALL_STAT.txt")));
    EXPECT_THAT(statistic.back(), HasSubstr(" - to complicated"));
}

INSTANTIATE_TEST_SUITE_P(Servers, CliReportUninstallTest,
                         ::testing::Values(test::FtpMode::plain, test::FtpMode::explicit_tls),
                         [](const auto& info) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names, and they must differ from each other.
                             return info.param == test::FtpMode::plain ? "plain" : "tls";
                         });

}  // namespace
}  // namespace vorlix
