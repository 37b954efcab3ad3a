#include "app/admin/cats_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "core/server_settings.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "recording_startup_view.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class RecordingCatsView : public AdminCatsView {
public:
    void log(const std::string& line) override { logs.push_back(line); }
    void show_message(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> logs;
    std::vector<std::string> messages;
};

// An administrator's state logged in to a server with the demo content, and clients that start
// against the same server afterwards.
class CatsActionsTest : public ::testing::Test {
protected:
    explicit CatsActionsTest(test::FtpFaults faults = {}) : m_server(test::FtpMode::plain, faults) {
        fs::copy(VORLIX_DEMO_SERVER_DIR, m_server.root(), fs::copy_options::recursive);
        test::write_file(m_dir / "game/win32/WorldOfTanks.exe", "game");
        m_config.server.host = "127.0.0.1";
        m_config.server.port = m_server.port();
        m_config.server.user = m_server.user();
        m_config.server.password = m_server.password();
        m_admin.mode.admin = true;
        test::use_server(m_admin.connections.main.settings(), m_server);
        m_admin.connections.main.connect();
        m_admin.connections.main.change_dir("/QenMod4/VorlixNEW");
        m_admin.server_settings = server_copy();
    }

    TextList server_copy() const {
        return load_text_list(m_server.root() / "QenMod4/VorlixNEW/settings_server.txt");
    }

    // A client's next start, in a data folder of its own.
    std::unique_ptr<AppState> start_client(const std::string& name) {
        auto client = std::make_unique<AppState>(m_config, m_dir / name);
        const StartupEnvironment environment{
            m_shell, m_dir / "vorlix", {m_dir / "game"}, "", [](std::string_view) {
                return false;
            }};
        StartupHooks hooks;
        m_client_result = run_startup_sequence(*client, m_client_view, environment, hooks);
        return client;
    }

    test::TempDir m_dir;
    test::FtpServer m_server;
    AppConfig m_config;
    AppState m_admin{AppConfig{}, m_dir / "admin"};
    RecordingCatsView m_view;
    test::NoShell m_shell;
    test::RecordingStartupView m_client_view;
    StartupResult m_client_result = StartupResult::ended_early;
};

TEST_F(CatsActionsTest, ACategoriesChangeIsSeenByAClientAtItsNextStart) {
    CatsTabContent tab = load_cats_tab(m_admin);
    tab.categories.main = {"Sound", "Crosshairs", "Minimap"};
    tab.categories.single = {"Crosshairs"};
    tab.categories.columns = "3";

    ASSERT_TRUE(save_categories(m_admin, main_connection_target(m_admin), tab.categories, m_view));

    EXPECT_THAT(m_view.messages, ElementsAre("ok"));
    const TextList saved = server_copy();
    EXPECT_EQ(saved[7], "empty");
    EXPECT_EQ(saved[38], "empty");
    EXPECT_EQ(saved[41], "emptySingle");
    EXPECT_EQ(saved[77], "3");
    EXPECT_EQ(m_admin.server_settings, saved);
    const auto client = start_client("client");
    EXPECT_EQ(m_client_result, StartupResult::completed);
    const Categories seen = load_categories(client->server_settings);
    EXPECT_THAT(seen.keys, ElementsAre("Sound", "Crosshairs", "Minimap"));
    EXPECT_EQ(seen.single_categories[0], "Crosshairs");
    EXPECT_EQ(seen.columns, 3);
}

TEST_F(CatsActionsTest, ADisabledModsChangeIsSeenByAClientAndKeepsAnotherAdminsEdit) {
    // Another administrator saved since this one started: the save starts from the server's copy.
    TextList newer = server_copy();
    newer[81] = "https://example.org/newer";
    save_text_list(m_server.root() / "QenMod4/VorlixNEW/settings_server.txt", newer);

    ASSERT_TRUE(
        save_disabled_mods(m_admin, main_connection_target(m_admin), {"513", "", "514"}, m_view));

    EXPECT_THAT(m_view.messages, ElementsAre("ok"));
    EXPECT_EQ(server_copy()[81], "https://example.org/newer");
    const auto client = start_client("client");
    EXPECT_EQ(m_client_result, StartupResult::completed);
    ASSERT_TRUE(client->server.has_value());
    EXPECT_THAT(client->server->sections.disabled_mods, ElementsAre("513", "514"));
}

TEST_F(CatsActionsTest, EntriesNoClientCouldReadBackAreRefusedAndNothingIsSent) {
    const TextList before = server_copy();
    const AdminTarget target = main_connection_target(m_admin);
    admin::CategoryEdit bad_columns{{"Sound"}, {}, "two"};
    admin::CategoryEdit comma_key{{"Sound,Music"}, {}, "2"};
    std::vector<std::string> xvm_names;
    const std::vector<std::pair<std::string, std::function<bool()>>> cases = {
        {"columns", [&] { return save_categories(m_admin, target, bad_columns, m_view); }},
        {"comma", [&] { return save_categories(m_admin, target, comma_key, m_view); }},
        {"marker",
         [&] { return save_disabled_mods(m_admin, target, {"//END-DISABLED-MODS"}, m_view); }},
        {"xvm folder",
         [&] {
             test::write_file(m_dir / "x.cfg", "x");
             return save_xvm_option_files(m_admin, target, xvm_names, m_dir / "x.cfg", m_view);
         }},
        {"multiuse", [&] { return save_multiuse(m_admin, {"..\\..\\evil.txt"}, m_view); }},
    };
    for (const auto& [name, save] : cases) {
        m_view.messages.clear();
        EXPECT_FALSE(save()) << name;
        EXPECT_EQ(m_view.messages.size(), 1u) << name;
    }
    EXPECT_EQ(server_copy(), before);
}

TEST_F(CatsActionsTest, OutsideAdminModeNothingIsSaved) {
    m_admin.mode.admin = false;
    const TextList before = server_copy();
    EXPECT_FALSE(save_disabled_mods(m_admin, main_connection_target(m_admin), {"513"}, m_view));
    EXPECT_FALSE(save_multiuse(m_admin, {"res_mods\\a.xml"}, m_view));
    EXPECT_THAT(m_view.messages, ElementsAre("the admin form works in admin mode only",
                                             "the admin form works in admin mode only"));
    EXPECT_EQ(server_copy(), before);
}

TEST_F(CatsActionsTest, TheTargetsOwnCheckRunsBeforeAnythingIsSent) {
    const TextList before = server_copy();
    const AdminTarget guarded{m_admin.connections.main,
                              [] { return std::optional<std::string>("version changed"); }};
    EXPECT_FALSE(save_disabled_mods(m_admin, guarded, {"513"}, m_view));
    EXPECT_THAT(m_view.messages, ElementsAre("version changed"));
    EXPECT_EQ(server_copy(), before);
}

TEST_F(CatsActionsTest, AnXvmFileGoesUpUnderItsNameAndIsListedOnce) {
    test::write_file(m_dir / "xvm_colors.txt", "colours");
    std::vector<std::string> names{"xvm_base.txt"};
    const AdminTarget target = main_connection_target(m_admin);
    ASSERT_TRUE(save_xvm_option_files(m_admin, target, names, m_dir / "xvm_colors.txt", m_view));
    ASSERT_TRUE(save_xvm_option_files(m_admin, target, names, m_dir / "xvm_colors.txt", m_view));
    EXPECT_THAT(names, ElementsAre("xvm_base.txt", "xvm_colors.txt"));
    EXPECT_EQ(test::read_file(m_server.root() / "QenMod4/VorlixNEW/xvm_colors.txt"), "colours");
    EXPECT_THAT(parse_server_sections(server_copy()).xvm_files,
                ElementsAre("xvm_base.txt", "xvm_colors.txt"));
}

TEST_F(CatsActionsTest, TheMultiUseListIsKeptForTheNextOpening) {
    ASSERT_TRUE(save_multiuse(m_admin, {"res_mods\\1.0\\gui\\a.xml", ""}, m_view));
    EXPECT_THAT(load_cats_tab(m_admin).multiuse, ElementsAre("res_mods\\1.0\\gui\\a.xml", ""));
}

class CatsCutUploadTest : public CatsActionsTest {
protected:
    // Any upload larger than the demo's settings is cut, so a client's start uploads nothing cut.
    CatsCutUploadTest()
        : CatsActionsTest(test::FtpFaults{
              .drop_upload_after = static_cast<std::int64_t>(fs::file_size(
                  fs::path(VORLIX_DEMO_SERVER_DIR) / "QenMod4/VorlixNEW/settings_server.txt"))}) {}
};

TEST_F(CatsCutUploadTest, ACutUploadLeavesTheOldSettingsWholeAndAClientStillStarts) {
    const TextList before = server_copy();
    std::vector<std::string> many;
    for (int id = 1000; id < 1400; ++id) {
        many.push_back(std::to_string(id));
    }

    EXPECT_FALSE(save_disabled_mods(m_admin, main_connection_target(m_admin), many, m_view));

    ASSERT_EQ(m_view.logs.size(), 1u);
    EXPECT_EQ(m_view.logs[0].rfind("ERROR: ", 0), 0u);
    EXPECT_EQ(server_copy(), before);
    const auto client = start_client("client");
    EXPECT_EQ(m_client_result, StartupResult::completed);
    EXPECT_EQ(client->server_settings, before);
}

}  // namespace
}  // namespace vorlix
