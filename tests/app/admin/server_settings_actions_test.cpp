#include "app/admin/server_settings_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "admin_server_fixture.h"
#include "core/sections.h"
#include "core/server_settings.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
namespace line = server_settings_line;

class ServerSettingsActionsTest : public test::AdminServerTest {
protected:
    // The index of a field in the tab's order.
    static std::size_t field(std::size_t settings_line) {
        const auto& fields = admin::server_settings_fields();
        for (std::size_t index = 0; index < fields.size(); ++index) {
            if (fields[index].line == settings_line) {
                return index;
            }
        }
        throw std::logic_error("no field");
    }

    // Another admin publishes a new program version after this one started.
    void publish_elsewhere(const std::string& caption) {
        TextList newer = server_settings();
        newer[line::k_released_caption] = caption;
        save_text_list(base() / "settings_server.txt", newer);
    }
};

TEST_F(ServerSettingsActionsTest, TheFieldsAndTheTicketCountReachTheServerAndTheNextClient) {
    ServerSettingsTabContent tab = load_server_settings_tab(m_admin);
    tab.fields[field(line::k_newest_donation)] =
        "Gro\xC3\x9F"
        "e Spende";
    tab.fields[field(line::k_discord_link)] = "https://example.org/discord";

    ASSERT_TRUE(save_server_settings_tab(m_admin, m_view, tab.fields, "7", false));

    EXPECT_THAT(m_view.messages, ElementsAre("OK"));
    const TextList saved = server_settings();
    EXPECT_EQ(saved[line::k_newest_donation],
              "Gro\xDF"
              "e Spende");
    EXPECT_EQ(m_admin.server_settings, saved);
    EXPECT_THAT(
        load_marked_text_list(base() / "BugReport/TicketCount.txt", CodePage::windows_1252()),
        ElementsAre("7"));
    const auto client = start_client("client");
    ASSERT_EQ(m_client_result, StartupResult::completed);
    ASSERT_TRUE(client->server.has_value());
    EXPECT_EQ(client->server->admin_fields.discord_link, "https://example.org/discord");
    EXPECT_EQ(client->server->admin_fields.bug_report_count, "7");
}

TEST_F(ServerSettingsActionsTest, ANewerProgramVersionStopsTheSaveUnlessTheAdminPublishesOne) {
    const ServerSettingsTabContent tab = load_server_settings_tab(m_admin);
    publish_elsewhere("Vorlix 9.9.9");
    const TextList before = server_settings();

    EXPECT_FALSE(save_server_settings_tab(m_admin, m_view, tab.fields, "1", false));
    EXPECT_THAT(m_view.messages, ElementsAre("Please restart vx first! (version change)"));
    EXPECT_EQ(server_settings(), before);

    ServerSettingsTabContent publishing = tab;
    publishing.fields[field(line::k_released_caption)] = "Vorlix 3.0";
    ASSERT_TRUE(save_server_settings_tab(m_admin, m_view, publishing.fields, "1", true));
    EXPECT_EQ(server_settings()[line::k_released_caption], "Vorlix 3.0");

    EXPECT_FALSE(save_grey_tab(m_admin, m_view, load_server_settings_tab(m_admin).grey_lists));
    EXPECT_EQ(m_view.messages.back(), "Please restart vx first! (version change)");
}

TEST_F(ServerSettingsActionsTest, ValuesNoClientCouldReadBackAreRefusedBeforeAnythingIsSent) {
    const TextList before = server_settings();
    ServerSettingsTabContent broken = load_server_settings_tab(m_admin);
    broken.fields[field(line::k_homepage_link)] = "two\nlines";
    admin::GreyTabValues marker = broken.grey_lists;
    marker[0].push_back("//END-MOD-CHANGES");
    const ServerSettingsTabContent tab = load_server_settings_tab(m_admin);

    EXPECT_FALSE(save_server_settings_tab(m_admin, m_view, broken.fields, "1", false));
    EXPECT_FALSE(save_server_settings_tab(m_admin, m_view, tab.fields, "seven", false));
    EXPECT_FALSE(save_grey_tab(m_admin, m_view, marker));

    EXPECT_EQ(m_view.messages.size(), 3u);
    EXPECT_EQ(server_settings(), before);
}

TEST_F(ServerSettingsActionsTest, TheGreyTabRebuildsItsSectionsAndAClientUsesThem) {
    ServerSettingsTabContent tab = load_server_settings_tab(m_admin);
    TextList without_backup = server_settings();
    remove_block(without_backup, server_section::k_backup_config.start,
                 server_section::k_backup_config.end);
    save_text_list(base() / "settings_server.txt", without_backup);
    tab.grey_lists[3] = {"mods\\configs\\xvm", "", "res_mods\\configs"};
    tab.grey_lists[4] = {"513"};

    ASSERT_TRUE(save_grey_tab(m_admin, m_view, tab.grey_lists));

    const TextList saved = server_settings();
    EXPECT_EQ(std::vector<std::string>(saved.begin(), saved.begin() + 95),
              std::vector<std::string>(without_backup.begin(), without_backup.begin() + 95));
    const ServerSections sections = parse_server_sections(saved);
    EXPECT_THAT(sections.backup_config, ElementsAre("mods\\configs\\xvm", "res_mods\\configs"));
    EXPECT_THAT(sections.skin_conflict_mods, ElementsAre("513"));
    EXPECT_EQ(saved.back(), "//END-modskin-delete");
    const auto client = start_client("client");
    ASSERT_EQ(m_client_result, StartupResult::completed);
    EXPECT_THAT(client->server->sections.backup_config,
                ElementsAre("mods\\configs\\xvm", "res_mods\\configs"));
}

TEST_F(ServerSettingsActionsTest, TheReplayAndTheProgramGoUpWithTheSignatureBesideIt) {
    test::write_file(m_dir / "test.wotreplay", "replay");
    test::write_file(m_dir / "build/Vorlix2.exe", "program");
    test::write_file(m_dir / "build/Vorlix2.exe.sig", "signature");
    ASSERT_TRUE(upload_server_replay(m_admin, m_view, m_dir / "test.wotreplay"));
    ASSERT_TRUE(upload_program(m_admin, m_view, ProgramChannel::beta, m_dir / "build/Vorlix2.exe"));
    EXPECT_EQ(test::read_file(base() / "server.wotreplay"), "replay");
    EXPECT_EQ(test::read_file(base() / "EXE/Beta/Vorlix2.exe"), "program");
    EXPECT_EQ(test::read_file(base() / "EXE/Beta/Vorlix2.exe.sig"), "signature");
    EXPECT_THAT(m_view.messages, ElementsAre("ok", "ok BETA"));
    const std::optional<std::string> digest = read_exe_digest(m_dir / "test.wotreplay", m_view);
    ASSERT_TRUE(digest.has_value());
    EXPECT_EQ(digest->size(), 32u);
}

}  // namespace
}  // namespace vorlix
