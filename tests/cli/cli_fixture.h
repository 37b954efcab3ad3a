#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "ftp_server.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace vorlix::test {

struct CliRun {
    int exit_code;
    std::string out;
    std::string err;
};

// Runs the real vorlix-cli with `arguments`, its output captured in files of `dir`.
inline CliRun run_cli(const std::filesystem::path& dir, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{VORLIX_CLI};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildOptions options;
    options.stdout_file = dir / "out.txt";
    options.stderr_file = dir / "err.txt";
    ChildProcess process(argv, options);
    const int exit_code = process.wait();
    return {exit_code, read_file(dir / "out.txt"), read_file(dir / "err.txt")};
}

// A server of its own holding the demo content, and a home folder, a Wine prefix with a game
// folder and a data folder of its own, for whole runs of the real vorlix-cli.
class CliServerTest {
protected:
    explicit CliServerTest(FtpMode mode, FtpRights rights = FtpRights::one_account)
        : m_server(std::make_unique<FtpServer>(mode, FtpFaults{}, rights)) {
        std::filesystem::copy(VORLIX_DEMO_SERVER_DIR, m_server->root(),
                              std::filesystem::copy_options::recursive);
        write_file(game() / "win32" / "WorldOfTanks.exe", "game");
        write_file(m_dir / "vorlix.ini",
                   "[server]\nhost = 127.0.0.1\nport = " + std::to_string(m_server->port()) +
                       "\nuser = " + m_server->user() + "\npassword = " + m_server->password() +
                       "\nca_file = " + m_server->ca_file().string() + "\n");
        std::filesystem::create_directories(data());
        if (mode == FtpMode::explicit_tls) {
            write_file(data() / "NEW_CONNECTION.txt", "");
        }
    }

    // The same content served again by a server with these faults, the settings pointed at it.
    void serve_again(const FtpFaults& faults) {
        auto server = std::make_unique<FtpServer>(m_server->mode(), faults);
        std::filesystem::copy(m_server->root(), server->root(),
                              std::filesystem::copy_options::recursive);
        std::string ini = read_file(m_dir / "vorlix.ini");
        for (const auto& [from, to] :
             {std::pair{"port = " + std::to_string(m_server->port()) + "\n",
                        "port = " + std::to_string(server->port()) + "\n"},
              std::pair{"password = " + m_server->password() + "\n",
                        "password = " + server->password() + "\n"}}) {
            ini.replace(ini.find(from), from.size(), to);
        }
        write_file(m_dir / "vorlix.ini", ini);
        m_server = std::move(server);
    }

    std::filesystem::path data() const { return m_dir / "data"; }
    std::filesystem::path game() const { return m_dir / "prefix/drive_c/Games/World_of_Tanks_EU"; }
    // The demo's game version folder below mods\ and res_mods\.
    std::filesystem::path game_mods() const { return game() / "mods/1.24.0.1"; }
    std::filesystem::path server_base() const { return m_server->root() / "QenMod4/VorlixNEW"; }

    // vorlix-cli --data-dir ... --config ... followed by `arguments`.
    CliRun run(const std::vector<std::string>& arguments) {
        std::vector<std::string> all{"--data-dir", data().string(), "--config",
                                     (m_dir / "vorlix.ini").string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return run_cli(m_dir.path(), all);
    }

    TempDir m_dir;
    ScopedEnv m_home{"HOME", (m_dir / "home").string()};
    ScopedEnv m_prefix{"WINEPREFIX", (m_dir / "prefix").string()};
    ScopedEnv m_lang{"LANG", std::string("C")};
    ScopedEnv m_lc_all{"LC_ALL", std::nullopt};
    ScopedEnv m_lc_messages{"LC_MESSAGES", std::nullopt};
    std::unique_ptr<FtpServer> m_server;
};

// The demo server with the players' and the admin account, and a client in admin mode whose
// vorlix.ini names the admin account, running as the profile "Main".
class CliAdminServerTest : public CliServerTest {
protected:
    CliAdminServerTest() : CliServerTest(FtpMode::plain, FtpRights::player_and_admin) {
        std::ofstream(m_dir / "vorlix.ini", std::ios::app)
            << "[admin]\ncode = letmein\nuser = " << m_server->admin_user()
            << "\npassword = " << m_server->admin_password() << "\n";
        write_file(data() / "ADMIN.txt", "letmein\r\n");
    }

    // The command as the profile "Main", expected to succeed.
    CliRun ok(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--profile", "Main"});
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exit_code, 0) << ::testing::PrintToString(arguments) << "\n"
                                       << result.out << result.err;
        return result;
    }
};

}  // namespace vorlix::test
