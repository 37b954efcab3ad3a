#include "app/admin/admin_access.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/shell_port.h"
#include "core/text_list.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "server_settings_builder.h"
#include "temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

class RecordingShell : public ShellPort {
public:
    void open(const std::string& link_or_file) override { opened.push_back(link_or_file); }
    void run(const fs::path& executable) override {
        opened.push_back("run " + executable.string());
    }
    std::vector<std::string> opened;
};

class AdminAccessTest : public ::testing::Test {
protected:
    AdminAccessTest() : m_state(AppConfig{}, m_temp.path() / "data") {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_state.mode.admin = true;
        m_state.mode.base_dir = std::string("/access-") + info->name();
        fs::create_directories(m_server->root() / m_state.mode.base_dir.substr(1));
        net::FtpSettings& main = m_state.connections.main.settings();
        test::use_server(main, *m_server);
        m_state.config.admin = {"1234", m_server->admin_user(), m_server->admin_password()};
        m_settings.line(0, "Vorlix 2.2.3a").line(2, "Vorlix 2.2.4 BETA");
        m_settings.save(server_path("settings_server.txt"));
        m_state.server_settings = m_settings.lines();
    }

    fs::path server_path(const std::string& name) const {
        return m_server->root() / m_state.mode.base_dir.substr(1) / name;
    }

    std::shared_ptr<test::FtpServer> m_server =
        test::shared_ftp_server(test::FtpMode::plain, test::FtpRights::player_and_admin);
    test::TempDir m_temp;
    AppState m_state;
    test::ServerSettingsBuilder m_settings;
};

TEST_F(AdminAccessTest, NothingAdminIsReachableOutsideAdminMode) {
    m_state.mode.admin = false;
    EXPECT_FALSE(admin_reachable(m_state));
    try {
        open_admin_session(m_state);
        ADD_FAILURE() << "no refusal";
    } catch (const AdminRefused& refused) {
        EXPECT_EQ(refused.what(), std::string(k_no_admin_mode_refusal));
    }
}

TEST_F(AdminAccessTest, TheChangelogLineBecomesTheSettingsHeldInMemory) {
    ASSERT_TRUE(admin_reachable(m_state));
    const std::unique_ptr<AdminSession> session = open_admin_session(m_state);
    m_settings.line(0, "Vorlix 2.2.4").save(server_path("settings_server.txt"));
    add_changelog_line(m_state, *session, "02.01.2026 - New Mod: A");
    EXPECT_EQ(m_state.server_settings, load_text_list(server_path("settings_server.txt")));
    EXPECT_EQ(m_state.server_settings.back(), "//END-MOD-CHANGES");
    // The newer version another admin published still stops the next save.
    EXPECT_THROW(session->save_server_settings(m_state.server_settings,
                                               m_state.data.path("settings_server.txt")),
                 AdminRefused);
    EXPECT_THROW(open_admin_session(m_state)->require_started_version(), AdminRefused);
}

TEST_F(AdminAccessTest, APreparedFolderIsEmptyAndShownInTheFileManager) {
    const fs::path folder = admin_work_folder(m_state) / "FILES" / "12";
    test::write_file(folder / "mods" / "left.txt", "x");
    RecordingShell shell;
    open_prepared_folder(shell, folder);
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(shell.opened, std::vector<std::string>{folder.string()});
    EXPECT_EQ(admin_work_folder(m_state), m_state.data.folder() / "Admin");
}

}  // namespace
}  // namespace vorlix
