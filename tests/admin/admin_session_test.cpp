#include "admin/admin_session.h"

#include <gtest/gtest.h>

#include "core/codec.h"
#include "core/text_list.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "server_settings_builder.h"
#include "temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

const std::string k_released = "Vorlix 2.2.3a";
const std::string k_beta = "Vorlix 2.2.4 BETA";
const std::string k_backup_user = "vorlix-backup";

class AdminSessionTest : public ::testing::Test {
protected:
    AdminSessionTest() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_base = std::string("/base-") + info->name();
        fs::create_directories(server_path(""));
        test::use_server(m_main, *m_server);
        server_settings(k_released, k_beta).save(server_path("settings_server.txt"));
    }

    static test::ServerSettingsBuilder server_settings(const std::string& released,
                                                       const std::string& beta) {
        test::ServerSettingsBuilder builder;
        builder.line(0, released).line(2, beta);
        return builder;
    }

    fs::path server_path(const std::string& name) const {
        return m_server->root() / m_base.substr(1) / name;
    }

    AdminSessionSetup setup(AdminAccount account) const {
        return {m_main,
                m_base,
                std::move(account),
                k_backup_user,
                m_temp.path() / "Admin",
                {k_released, k_beta},
                CodePage::windows_1252()};
    }
    AdminAccount admin_account() const {
        return {m_server->admin_user(), m_server->admin_password()};
    }

    std::shared_ptr<test::FtpServer> m_server =
        test::shared_ftp_server(test::FtpMode::plain, test::FtpRights::player_and_admin);
    std::string m_base;
    net::FtpSettings m_main;
    test::TempDir m_temp;
};

TEST_F(AdminSessionTest, ThePlayersAccountWritesOnlyWhereEveryClientMust) {
    struct Case {
        std::string server_name;
        bool player_may_write;
    };
    // The same places in any base folder: the released server's, the test server's.
    const Case cases[] = {
        {"server_list.txt", false},
        {"settings_server.txt", false},
        {"Skins/skin.zip", false},
        {"BugReport/1.txt", true},
        {"UserSkin/1.wotmod", true},
        {"UNINSTALL_STAT.txt", true},
        {"QenMod4/VorlixNEW/server_list.txt", false},
        {"QenMod4/VorlixNEW/BugReport/2.txt", true},
        {"QenMod4/VorlixNEW_TESTSERVER/UNINSTALL_STAT.txt", true},
    };
    const fs::path local = m_temp.path() / "upload.txt";
    test::write_file(local, "bytes");
    for (const char* folder : {"Skins", "BugReport", "UserSkin", "QenMod4/VorlixNEW/BugReport",
                               "QenMod4/VorlixNEW_TESTSERVER"}) {
        fs::create_directories(m_server->root() / folder);
    }
    net::FtpConnection player(m_main);
    player.connect();
    net::FtpSettings admin_settings = m_main;
    admin_settings.user = m_server->admin_user();
    admin_settings.password = m_server->admin_password();
    net::FtpConnection admin(admin_settings);
    admin.connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server_name);
        if (c.player_may_write) {
            EXPECT_NO_THROW(player.put(local, c.server_name));
        } else {
            EXPECT_THROW(player.put(local, c.server_name), Error);
            EXPECT_FALSE(fs::exists(m_server->root() / c.server_name));
        }
        EXPECT_NO_THROW(admin.put(local, c.server_name));
        EXPECT_EQ(test::read_file(m_server->root() / c.server_name), "bytes");
    }
    // A bug report claims its ticket number with a folder.
    EXPECT_NO_THROW(player.make_dir("QenMod4/VorlixNEW/BugReport/Tickets"));
    EXPECT_THROW(player.make_dir("QenMod4/VorlixNEW/news"), Error);
}

TEST_F(AdminSessionTest, RefusesBeforeReachingTheServer) {
    struct Case {
        const char* name;
        AdminAccount account;
        std::string main_user;
        std::string_view message;
    };
    const Case cases[] = {
        {"no admin account", {}, m_server->user(), k_no_admin_account_refusal},
        {"no admin password",
         {m_server->admin_user(), ""},
         m_server->user(),
         k_no_admin_account_refusal},
        {"backup server", admin_account(), k_backup_user, k_backup_server_refusal},
    };
    const std::string before = test::read_file(server_path("settings_server.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_main.user = c.main_user;
        try {
            AdminSession session(setup(c.account));
            ADD_FAILURE() << "no refusal";
        } catch (const AdminRefused& refused) {
            EXPECT_EQ(refused.what(), std::string(c.message));
        }
    }
    EXPECT_EQ(test::read_file(server_path("settings_server.txt")), before);
    EXPECT_FALSE(fs::exists(m_temp.path() / "Admin"));
}

TEST_F(AdminSessionTest, SavesTheServerSettingsInPlace) {
    AdminSession session(setup(admin_account()));
    TextList settings = server_settings(k_released, k_beta).lines();
    settings[83] = "4711";
    const fs::path local = m_temp.path() / "settings_server.txt";
    session.save_server_settings(settings, local);
    EXPECT_EQ(load_text_list(server_path("settings_server.txt")), settings);
    EXPECT_EQ(std::distance(fs::directory_iterator(server_path("")), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(m_temp.path() / "Admin" / "tempserversetttingsforversion.txt"));
}

TEST_F(AdminSessionTest, VersionGuardRefusesOnceTheServerNamesAnotherVersion) {
    struct Case {
        std::string released;
        std::string beta;
    };
    const Case cases[] = {{"Vorlix 2.2.4", k_beta}, {k_released, "Vorlix 2.2.5 BETA"}};
    AdminSession session(setup(admin_account()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.released + " / " + c.beta);
        server_settings(c.released, c.beta).save(server_path("settings_server.txt"));
        const std::string before = test::read_file(server_path("settings_server.txt"));
        TextList settings = server_settings(k_released, k_beta).lines();
        try {
            session.save_server_settings(settings, m_temp.path() / "settings_server.txt");
            ADD_FAILURE() << "no refusal";
        } catch (const AdminRefused& refused) {
            EXPECT_EQ(refused.what(), std::string(k_version_change_refusal));
        }
        EXPECT_EQ(test::read_file(server_path("settings_server.txt")), before);
    }
}

TEST_F(AdminSessionTest, ChangelogLineGoesAtTheEndOfTheNewestSettings) {
    server_settings("Vorlix 2.2.4", k_beta)
        .section("MOD-CHANGES", {"01.01.2026 - New Mod: A"})
        .section("DISABLED-MODS", {"7"})
        .save(server_path("settings_server.txt"));
    AdminSession session(setup(admin_account()));
    const TextList newest = session.append_changelog_line("02.01.2026 - Deleted Mod: Ä");
    const TextList on_server = load_text_list(server_path("settings_server.txt"));
    EXPECT_EQ(on_server, newest);
    EXPECT_EQ(on_server[0], "Vorlix 2.2.4");
    const TextList tail(on_server.end() - 4, on_server.end());
    EXPECT_EQ(tail, (TextList{"//START-MOD-CHANGES", "01.01.2026 - New Mod: A",
                              "02.01.2026 - Deleted Mod: \xC4", "//END-MOD-CHANGES"}));
    EXPECT_FALSE(fs::exists(m_temp.path() / "Admin" / "settings_serverTEMPaddlogg.txt"));
}

TEST(AdminWorkFolder, PrepareEmptiesAndRemoveDeletes) {
    test::TempDir temp;
    const fs::path folder = temp.path() / "Admin" / "FILES" / "12";
    prepare_work_folder(folder);
    EXPECT_TRUE(fs::is_directory(folder));
    test::write_file(folder / "mods" / "old.txt", "x");
    prepare_work_folder(folder);
    EXPECT_TRUE(fs::is_empty(folder));
    remove_work_folder(folder);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_NO_THROW(remove_work_folder(folder));
}

}  // namespace
}  // namespace vorlix
