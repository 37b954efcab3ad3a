#pragma once

#include "app/app_state.h"
#include "app/support/bug_report_actions.h"
#include "app/support/uninstall_actions.h"
#include "core/codec.h"
#include "core/text_list.h"

#include <gtest/gtest.h>

#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "scoped_env.h"
#include "temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vorlix::test {

// Records the support window's and the uninstaller's steps.
class RecordingSupportView : public BugReportView, public UninstallView {
public:
    void show_message(const std::string& text) override { steps.push_back("message " + text); }
    void drop_down_categories() override { steps.push_back("drop down"); }
    void thank_reporter() override { steps.push_back("thank"); }
    void clear_report_form() override { steps.push_back("clear"); }
    void end_program() override { steps.push_back("end"); }
    std::vector<std::string> steps;
};

inline constexpr std::string_view k_test_password = "pw-Zq81;#secret";

// An AppState over a data folder, a game folder inside a Wine prefix and a server folder of its
// own on an FTP server of `mode`, holding BugReport/TicketCount.txt and UNINSTALL_STAT.txt.
class SupportServerTest : public ::testing::TestWithParam<FtpMode> {
protected:
    SupportServerTest() : m_server(shared_ftp_server(GetParam())) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : m_folder) {
            c = c == '/' ? '_' : c;
        }
        write_file(server_path("BugReport/TicketCount.txt"), "41\r\n");
        write_file(server_path("UNINSTALL_STAT.txt"),
                   utf8_to_utf16le_with_bom("START - 01.12.2026\r\n"));
        std::filesystem::create_directories(data());
        std::filesystem::create_directories(game() / "mods/1.0");
        m_state = make_state(data());
    }

    std::unique_ptr<AppState> make_state(const std::filesystem::path& data_folder) {
        AppConfig config;
        config.server.password = std::string(k_test_password);
        auto state = std::make_unique<AppState>(config, data_folder);
        use_server(state->connections.main.settings(), *m_server);
        state->connections.main.connect();
        state->connections.main.change_dir("/" + m_folder);
        state->game_directory = game().string();
        state->game_version = "1.0";
        state->current_profile = "Main";
        return state;
    }

    std::filesystem::path server_path(std::string_view name) const {
        return m_server->root() / m_folder / name;
    }
    std::filesystem::path data() const { return m_temp / "roaming/Vorlix_New"; }
    std::filesystem::path prefix() const { return m_temp / "prefix"; }
    std::filesystem::path game() const { return prefix() / "drive_c/Games/WoT"; }
    LocalSettingsValues settings() const {
        LocalSettingsValues values;
        values.game_directory = game().string();
        return values;
    }
    // A server text file in UTF-16 with its byte-order mark, as UTF-8 lines.
    TextList server_utf16_lines(std::string_view name) const {
        const std::string bytes = read_file(server_path(name));
        EXPECT_TRUE(has_utf16le_bom(bytes)) << name;
        return split_lines(utf16le_to_utf8(bytes));
    }

    std::shared_ptr<FtpServer> m_server;
    std::string m_folder;
    TempDir m_temp;
    ScopedEnv m_home{"HOME", (m_temp / "home").string()};
    ScopedEnv m_wine{"WINEPREFIX", (m_temp / "prefix").string()};
    std::unique_ptr<AppState> m_state;
    RecordingSupportView m_view;
};

}  // namespace vorlix::test
