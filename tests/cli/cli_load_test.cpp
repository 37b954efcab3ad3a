#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "cli_fixture.h"
#include "ftp_server.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A player of its own: home, Wine prefix with a game folder, runtime and data folder, and a
// vorlix.ini for the server.
struct Player {
    fs::path dir;

    fs::path data() const { return dir / "data"; }
    fs::path out() const { return dir / "out.txt"; }
    fs::path err() const { return dir / "err.txt"; }

    void make(const test::FtpServer& server) const {
        test::write_file(dir / "prefix/drive_c/Games/World_of_Tanks_EU/win32/WorldOfTanks.exe",
                         "game");
        test::write_file(dir / "vorlix.ini",
                         "[server]\nhost = 127.0.0.1\nport = " + std::to_string(server.port()) +
                             "\nuser = " + server.user() + "\npassword = " + server.password() +
                             "\nca_file = " + server.ca_file().string() + "\n");
        test::write_file(data() / "NEW_CONNECTION.txt", "");
        fs::create_directories(dir / "runtime");
        fs::permissions(dir / "runtime", fs::perms::owner_all);
    }

    // vorlix-cli start as this player; the environment is the child's from its start on.
    std::unique_ptr<test::ChildProcess> start() const {
        const test::ScopedEnv home{"HOME", (dir / "home").string()};
        const test::ScopedEnv prefix{"WINEPREFIX", (dir / "prefix").string()};
        const test::ScopedEnv runtime{"XDG_RUNTIME_DIR", (dir / "runtime").string()};
        test::ChildOptions options;
        options.stdout_file = out();
        options.stderr_file = err();
        return std::make_unique<test::ChildProcess>(
            std::vector<std::string>{VORLIX_CLI, "--data-dir", data().string(), "--config",
                                     (dir / "vorlix.ini").string(), "start"},
            options);
    }
};

// Players starting at the same moment against one vsftpd (explicit TLS): each start-up reaches
// its end with the server's files, none is refused or left waiting. The full-size run with its
// figures is bench/load.sh.
TEST(CliLoadTest, TwentyPlayersStartAtOnce) {
    constexpr int k_players = 20;
    const test::FtpServer server(test::FtpMode::explicit_tls);
    fs::copy(VORLIX_DEMO_SERVER_DIR, server.root(), fs::copy_options::recursive);
    const test::ScopedEnv lang{"LANG", std::string("C")};
    const test::ScopedEnv lc_all{"LC_ALL", std::nullopt};
    const test::ScopedEnv lc_messages{"LC_MESSAGES", std::nullopt};
    const test::TempDir root;
    std::vector<Player> players;
    for (int i = 0; i < k_players; ++i) {
        players.push_back({root / ("player" + std::to_string(i))});
        players.back().make(server);
    }

    std::vector<std::unique_ptr<test::ChildProcess>> runs;
    for (const Player& player : players) {
        runs.push_back(player.start());
    }
    // Bounded: a start-up left waiting fails the test instead of holding it to the time-out.
    const auto deadline = std::chrono::steady_clock::now() + 45s;
    for (auto& run : runs) {
        while (!run->has_exited() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
    }

    const std::string skin_catalog =
        test::read_file(server.root() / "QenMod4/VorlixNEW/skincatalog.txt");
    for (int i = 0; i < k_players; ++i) {
        SCOPED_TRACE("player " + std::to_string(i));
        ASSERT_TRUE(runs[i]->has_exited()) << "still running after 45 s";
        const Player& player = players[i];
        const std::string out = test::read_file(player.out());
        EXPECT_EQ(runs[i]->wait(), 0) << out << test::read_file(player.err());
        EXPECT_NE(out.find("INFO: Search for Skin Updates: 2/2\n"), std::string::npos) << out;
        EXPECT_NE(out.find("INFO: VX2 Ready ! \n"), std::string::npos) << out;
        EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
        EXPECT_EQ(test::read_file(player.data() / "skincatalog.txt"), skin_catalog);
    }
}

}  // namespace
}  // namespace vorlix
