#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "ftp_server.h"
#include "platform/single_instance.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::FtpMode;

struct CliRun {
    int exit_code;
    std::string out;
    std::string err;
};

// A whole start-up of the real vorlix-cli against a real server holding the demo content, with
// a home folder, a Wine prefix and a game folder of its own.
class CliStartTest : public ::testing::TestWithParam<FtpMode> {
protected:
    void SetUp() override {
        m_server = std::make_unique<test::FtpServer>(GetParam());
        fs::copy(VORLIX_DEMO_SERVER_DIR, m_server->root(), fs::copy_options::recursive);
        test::write_file(game() / "win32" / "WorldOfTanks.exe", "game");
        test::write_file(m_dir / "vorlix.ini",
                         "[server]\nhost = 127.0.0.1\nport = " + std::to_string(m_server->port()) +
                             "\nuser = " + m_server->user() +
                             "\npassword = " + m_server->password() +
                             "\nca_file = " + m_server->ca_file().string() + "\n");
        fs::create_directories(data());
        if (GetParam() == FtpMode::explicit_tls) {
            test::write_file(data() / "NEW_CONNECTION.txt", "");
        }
    }

    fs::path data() const { return m_dir / "data"; }
    fs::path game() const { return m_dir / "prefix/drive_c/Games/World_of_Tanks_EU"; }

    CliRun run(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{VORLIX_CLI};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        test::ChildOptions options;
        options.stdout_file = m_dir / "out.txt";
        options.stderr_file = m_dir / "err.txt";
        test::ChildProcess process(argv, options);
        const int exit_code = process.wait();
        return {exit_code, test::read_file(m_dir / "out.txt"), test::read_file(m_dir / "err.txt")};
    }

    CliRun start() {
        return run(
            {"--data-dir", data().string(), "--config", (m_dir / "vorlix.ini").string(), "start"});
    }

    test::TempDir m_dir;
    test::ScopedEnv m_home{"HOME", (m_dir / "home").string()};
    test::ScopedEnv m_prefix{"WINEPREFIX", (m_dir / "prefix").string()};
    test::ScopedEnv m_lang{"LANG", std::string("C")};
    test::ScopedEnv m_lc_all{"LC_ALL", std::nullopt};
    test::ScopedEnv m_lc_messages{"LC_MESSAGES", std::nullopt};
    std::unique_ptr<test::FtpServer> m_server;
};

TEST_P(CliStartTest, FirstAndSecondRunReachTheEnd) {
    const CliRun first = start();
    ASSERT_EQ(first.exit_code, 0) << first.out << first.err;
    EXPECT_TRUE(first.out.starts_with("INFO: Start Vorlix 2.2.3a - ")) << first.out;
    EXPECT_EQ(first.err, "");
    const std::string settings = test::read_file(data() / "settings_local.txt");
    EXPECT_NE(settings.find(game().string() + "\r\n"), std::string::npos) << settings;
    EXPECT_TRUE(fs::is_directory(game() / "mods" / "1.24.0.1"));
    EXPECT_TRUE(fs::is_directory(game() / "res_mods" / "1.24.0.1"));
    EXPECT_EQ(test::read_file(data() / "TicketCount.txt"), "100\r\n");
    EXPECT_TRUE(fs::exists(data() / "skincatalog.txt"));

    const CliRun second = start();
    ASSERT_EQ(second.exit_code, 0) << second.out << second.err;
    EXPECT_TRUE(fs::exists(data() / "skincatalogNEW.txt"));
}

TEST_P(CliStartTest, FirstRunWithoutAGameAsksForTheDirectory) {
    fs::remove_all(m_dir / "prefix");
    const CliRun run = start();
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("message: Please select you WoT Game Directory"), std::string::npos)
        << run.err;
}

TEST_P(CliStartTest, ServerWithoutTheBaseFolderFails) {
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

TEST(CliCommandLine, UsageErrorsAndABusyDataFolderCannotStart) {
    test::TempDir dir;
    const auto lock = platform::SingleInstanceLock::try_acquire_file(dir / "vorlix.lock");
    ASSERT_TRUE(lock);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--bogus", "start"},
        {"--data-dir"},
        {"frobnicate"},
        {"--data-dir", dir.path().string(), "start"},
    };
    for (const auto& arguments : cases) {
        std::vector<std::string> argv{VORLIX_CLI};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        test::ChildOptions options;
        options.stdout_file = dir / "out.txt";
        options.stderr_file = dir / "err.txt";
        test::ChildProcess process(argv, options);
        EXPECT_EQ(process.wait(), 2) << ::testing::PrintToString(arguments);
        EXPECT_NE(test::read_file(dir / "err.txt"), "");
    }
}

}  // namespace
}  // namespace vorlix
