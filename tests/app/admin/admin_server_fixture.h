#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "admin/admin_view.h"
#include "app/app_state.h"
#include "app/startup_sequence.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "recording_startup_view.h"
#include "temp_dir.h"

namespace vorlix::test {

struct RecordingAdminView : AdminView {
    void log(const std::string& line) override { logs.push_back(line); }
    void show_message(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> logs;
    std::vector<std::string> messages;
};

// An administrator's state on a server with the demo content, where the players' account writes
// only what every player may (bug reports, the uninstall statistic) and the admin account the
// rest; and clients that start against the same server afterwards.
class AdminServerTest : public ::testing::Test {
protected:
    AdminServerTest() : m_server(FtpMode::plain, FtpFaults{}, FtpRights::player_and_admin) {
        std::filesystem::copy(VORLIX_DEMO_SERVER_DIR, m_server.root(),
                              std::filesystem::copy_options::recursive);
        write_file(m_dir / "game/win32/WorldOfTanks.exe", "game");
        m_config.server.host = "127.0.0.1";
        m_config.server.port = m_server.port();
        m_config.server.user = m_server.user();
        m_config.server.password = m_server.password();
        m_admin.mode.admin = true;
        m_admin.mode.base_dir = "/QenMod4/VorlixNEW";
        m_admin.config.admin = {"letmein", m_server.admin_user(), m_server.admin_password()};
        use_server(m_admin.connections.main.settings(), m_server);
        m_admin.server_settings = server_settings();
        std::filesystem::create_directories(m_admin.data.folder());
    }

    std::filesystem::path base() const { return m_server.root() / "QenMod4/VorlixNEW"; }
    TextList server_settings() const { return load_text_list(base() / "settings_server.txt"); }

    // A client's next start, in a data folder of its own. A beta tester's client has run before
    // (a first run has no beta box ticked, which removes the marker) and has BetaUpdate.txt.
    std::unique_ptr<AppState> start_client(const std::string& name, bool beta = false) {
        if (beta) {
            start_client(name);
            write_file(m_dir / name / "BetaUpdate.txt", "");
        }
        auto client = std::make_unique<AppState>(m_config, m_dir / name);
        const StartupEnvironment environment{
            m_shell, m_dir / "vorlix", {m_dir / "game"}, "", [](std::string_view) {
                return false;
            }};
        StartupHooks hooks;
        m_client_view = RecordingStartupView{};
        m_client_result = run_startup_sequence(*client, m_client_view, environment, hooks);
        return client;
    }

    TempDir m_dir;
    FtpServer m_server;
    AppConfig m_config;
    AppState m_admin{AppConfig{}, m_dir / "admin"};
    RecordingAdminView m_view;
    NoShell m_shell;
    RecordingStartupView m_client_view;
    StartupResult m_client_result = StartupResult::ended_early;
};

}  // namespace vorlix::test
