#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/program_info.h"
#include "child_process.h"
#include "platform/single_instance.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int exit_code;
    std::string out;
    std::string err;
};

// The real desktop program, run with no display to open a window on: --help, --version and a
// usage error are answered before Qt starts, so they take no lock and make no data folder.
class ProgramOptionsTest : public ::testing::Test {
protected:
    ProgramRun run(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{VORLIX_GUI};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        test::ChildOptions options;
        options.stdout_file = m_dir / "out.txt";
        options.stderr_file = m_dir / "err.txt";
        test::ChildProcess process(argv, options);
        // A program that took the arguments for a start would run until closed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!process.has_exited() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!process.has_exited()) {
            process.stop();
            ADD_FAILURE() << "vorlix did not end: " << ::testing::PrintToString(arguments);
        }
        const int exit_code = process.wait();
        return {exit_code, test::read_file(m_dir / "out.txt"), test::read_file(m_dir / "err.txt")};
    }

    void expect_nothing_touched() const {
        EXPECT_FALSE(fs::exists(m_dir / "data"));
        EXPECT_FALSE(fs::exists(m_dir / "runtime" / "vorlix.lock"));
    }

    test::TempDir m_dir;
    test::ScopedEnv m_display{"DISPLAY", std::nullopt};
    test::ScopedEnv m_wayland{"WAYLAND_DISPLAY", std::nullopt};
    test::ScopedEnv m_platform{"QT_QPA_PLATFORM", std::string("offscreen")};
    test::ScopedEnv m_data_dir{"VORLIX_DATA_DIR", (m_dir / "data").string()};
    test::ScopedEnv m_config{"VORLIX_CONFIG", (m_dir / "missing.ini").string()};
    test::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", (m_dir / "runtime").string()};
};

TEST_F(ProgramOptionsTest, HelpPrintsTheUsageWithTheEnvironment) {
    fs::create_directories(m_dir / "runtime");
    const ProgramRun help = run({"--help"});
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("usage: vorlix ")) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    // The same description of the environment as vorlix-cli's, from the app layer.
    EXPECT_TRUE(help.out.ends_with(environment_help())) << help.out;
    for (const char* name : {"VORLIX_CONFIG", "VORLIX_DATA_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                             "XDG_RUNTIME_DIR", "WINEPREFIX", "/etc/vorlix/vorlix.ini"}) {
        EXPECT_NE(help.out.find(name), std::string::npos) << name;
    }
    expect_nothing_touched();

    // While the program runs (it holds the instance lock), --help still answers.
    const auto instance_lock =
        platform::SingleInstanceLock::try_acquire_file(m_dir / "runtime" / "vorlix.lock");
    ASSERT_TRUE(instance_lock);
    const ProgramRun while_running = run({"--help"});
    EXPECT_EQ(while_running.exit_code, 0);
    EXPECT_EQ(while_running.out, help.out);
}

TEST_F(ProgramOptionsTest, VersionIsTheProjectVersion) {
    const ProgramRun version = run({"--version"});
    EXPECT_EQ(version.exit_code, 0);
    EXPECT_EQ(version.out, "vorlix " VORLIX_VERSION "\n");
    EXPECT_EQ(version.err, "");
    expect_nothing_touched();
}

// As vorlix-cli: the error and the usage on standard error, exit status 2.
TEST_F(ProgramOptionsTest, UsageErrorsPrintTheUsageToStandardError) {
    const std::string usage = run({"--help"}).out;
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x", "--help"}, "unknown option -x"},
        {{"start"}, "unexpected argument start"},
        {{"-platform"}, "-platform needs a value"},
        {{"-reverse", "--style"}, "--style needs a value"},
    };
    for (const auto& [arguments, error] : cases) {
        const ProgramRun run_ = run(arguments);
        EXPECT_EQ(run_.exit_code, 2) << error;
        EXPECT_EQ(run_.out, "") << error;
        EXPECT_EQ(run_.err, "vorlix: " + error + "\n" + usage);
    }
    expect_nothing_touched();
}

// Qt's own options are left for Qt; --help still answers before Qt starts, even with a platform
// that Qt could not load.
TEST_F(ProgramOptionsTest, QtOptionsPassAndHelpNeedsNoPlatform) {
    test::ScopedEnv no_platform{"QT_QPA_PLATFORM", std::string("no-such-platform")};
    const std::string usage = run({"--help"}).out;
    EXPECT_TRUE(usage.starts_with("usage: vorlix ")) << usage;
    const ProgramRun help = run({"-platform", "offscreen", "--style=Fusion", "-reverse", "--help"});
    EXPECT_EQ(help.exit_code, 0) << help.err;
    EXPECT_EQ(help.out, usage);
    EXPECT_EQ(help.err, "");
    expect_nothing_touched();
}

}  // namespace
}  // namespace vorlix
