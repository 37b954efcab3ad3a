#include "app/startup_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ftp_server.h"
#include "recording_startup_view.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::NoShell;
using test::RecordingStartupView;

class StartupSequenceTest : public ::testing::Test {
protected:
    StartupSequenceTest() {
        fs::copy(VORLIX_DEMO_SERVER_DIR, m_server.root(), fs::copy_options::recursive);
        test::write_file(game() / "win32" / "WorldOfTanks.exe", "game");
        m_config.server.host = "127.0.0.1";
        m_config.server.port = m_server.port();
        m_config.server.user = m_server.user();
        m_config.server.password = m_server.password();
        m_config.admin.code = "letmein";
    }

    fs::path data() const { return m_dir / "data"; }
    fs::path game() const { return m_dir / "game"; }
    fs::path server_file(const std::string& name) const {
        return m_server.root() / "QenMod4/VorlixNEW" / name;
    }

    StartupResult start(bool game_running = false) {
        m_state = std::make_unique<AppState>(m_config, data());
        const StartupEnvironment environment{
            m_shell, m_dir / "vorlix", {game()}, "", [game_running](std::string_view name) {
                return game_running && name == "WorldOfTanks.exe";
            }};
        StartupHooks hooks;
        return run_startup_sequence(*m_state, m_view, environment, hooks);
    }

    test::TempDir m_dir;
    test::FtpServer m_server{test::FtpMode::plain};
    AppConfig m_config;
    NoShell m_shell;
    RecordingStartupView m_view;
    std::unique_ptr<AppState> m_state;
};

TEST_F(StartupSequenceTest, FirstRunGoesThroughEveryStep) {
    ASSERT_EQ(start(), StartupResult::completed) << ::testing::PrintToString(m_view.lines);
    EXPECT_EQ(m_view.steps,
              (std::vector<std::string>{"first-run", "server-settings", "language", "display",
                                        "categories", "finish", "keep-alive"}));
    ASSERT_EQ(m_view.lines.size(), 1u);
    EXPECT_TRUE(m_view.lines[0].starts_with("INFO: Start Vorlix 2.2.3a - "));
    EXPECT_EQ(m_state->game_version, "1.24.0.1");
    EXPECT_EQ(m_view.language.selected, "English");
    EXPECT_EQ(m_view.language.texts.captions.at("//PlayVanilla"), "Play Vanilla");
    ASSERT_EQ(m_view.items.size(), 5u);
    EXPECT_EQ(m_view.items[3].key, "Sounds");
    EXPECT_EQ(test::read_file(data() / "updaterstring.txt"), "Vorlix is updating...\r\n");
}

TEST_F(StartupSequenceTest, AdminModeSkipsTheGateAndMarksTheFirstLine) {
    test::write_file(data() / "ADMIN.txt", "letmein\r\n");
    test::write_file(server_file("blocked_server.txt"), "YES\r\nYES\r\nMaintenance\r\n");
    ASSERT_EQ(start(), StartupResult::completed);
    EXPECT_TRUE(m_view.took("admin"));
    EXPECT_FALSE(m_view.took("blocked"));
    EXPECT_TRUE(m_view.lines[0].ends_with(" ADMIN MODE"));
    EXPECT_TRUE(fs::is_directory(data() / "Admin"));
}

TEST_F(StartupSequenceTest, ClosedGateShowsTheBlockAndEnds) {
    test::write_file(server_file("blocked_server.txt"), "YES\r\nNO\r\nBack soon\r\n");
    EXPECT_EQ(start(), StartupResult::ended_early);
    EXPECT_EQ(m_view.blocked_message, (TextList{"Back soon"}));
    EXPECT_TRUE(m_view.took("lock"));
    EXPECT_TRUE(m_view.took("keep-alive"));
    EXPECT_FALSE(m_view.took("finish"));
}

TEST_F(StartupSequenceTest, RunningGameEndsBeforeTheGameFolderIsTouched) {
    EXPECT_EQ(start(/*game_running=*/true), StartupResult::ended_early);
    EXPECT_EQ(m_view.messages, (std::vector<std::string>{"Close World of Tanks first"}));
    EXPECT_TRUE(m_view.took("close"));
    EXPECT_FALSE(m_view.took("server-settings"));
    EXPECT_FALSE(fs::exists(game() / "mods"));
}

TEST_F(StartupSequenceTest, DamagedLocalSettingsAreLoggedAndTheStartGoesOn) {
    test::write_file(data() / "settings_local.txt",
                     "English\r\nProfil_None\r\n" + game().string() + "\r\n");
    ASSERT_EQ(start(), StartupResult::completed);
    ASSERT_GE(m_view.lines.size(), 2u);
    EXPECT_TRUE(m_view.lines[1].starts_with("ERROR: Loading Local Settings (")) << m_view.lines[1];
    EXPECT_EQ(m_state->game_directory, game().string());
}

TEST_F(StartupSequenceTest, NewVersionOnTheServerHandsOverToTheUpdater) {
    TextList settings = load_text_list(server_file("settings_server.txt"));
    settings[0] = "Vorlix 2.2.4";
    save_text_list(server_file("settings_server.txt"), settings);
    EXPECT_EQ(start(), StartupResult::ended_early);
    EXPECT_NE(std::find(m_view.lines.begin(), m_view.lines.end(),
                        "INFO: Vorlix.exe Update available! fromVorlix 2.2.3a to: Vorlix 2.2.4"),
              m_view.lines.end());
    EXPECT_EQ(m_shell.runs, 0) << "no publisher key: nothing is run";
    EXPECT_TRUE(fs::exists(data() / "ExePlace.txt"));
}

}  // namespace
}  // namespace vorlix
