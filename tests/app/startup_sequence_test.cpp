#include "app/startup_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ftp_server.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// Records every user-interface step of the start-up by name, and the log.
struct RecordingStartupView : StartupView {
    void log(const std::string& line) override { lines.push_back(line); }
    void replace_log_line(std::size_t index, const std::string& text) override {
        lines.at(index) = text;
    }
    void show_message(const std::string& text) override { messages.push_back(text); }
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override {
        messages.push_back(question.message);
        return DialogAnswer::no;
    }
    void close_start_screen() override { steps.push_back("close"); }
    void show_log() override {}
    void hide_connecting_panel() override {}
    void lock_start_screen() override { steps.push_back("lock"); }
    void start_keep_alive() override { steps.push_back("keep-alive"); }
    void enable_start_screen() override { steps.push_back("enable"); }
    void show_blocked_window(const TextList& message, const std::optional<fs::path>&) override {
        blocked_message = message;
        steps.push_back("blocked");
    }
    void enable_admin_ui() override { steps.push_back("admin"); }
    void show_test_server_label() override { steps.push_back("test-server"); }
    void tick_tls_box() override { steps.push_back("tls"); }
    void show_local_settings(const LocalSettingsView&) override { steps.push_back("settings"); }
    void show_first_run_settings(const std::string&) override { steps.push_back("first-run"); }
    void show_server_settings(const ServerSettingsOutcome&) override {
        steps.push_back("server-settings");
    }
    void ask_for_game_directory() override { steps.push_back("ask-game-dir"); }
    void show_language(const LanguageShown& shown) override {
        language = shown;
        steps.push_back("language");
    }
    void show_display_settings(const DisplaySettingsView&) override { steps.push_back("display"); }
    void show_categories(const Categories&, const std::vector<CategoryItem>& shown) override {
        items = shown;
        steps.push_back("categories");
    }
    void finish_startup_ui(bool) override { steps.push_back("finish"); }
    std::size_t begin_update_search(const std::string& line, std::size_t) override {
        lines.push_back(line);
        return lines.size() - 1;
    }
    void step_update_search(std::size_t, const std::string&, std::size_t) override {}
    void set_search_maximum(std::size_t) override {}
    void set_search_position(std::size_t) override {}
    void set_download_maximum(std::int64_t) override {}

    bool took(const std::string& step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }

    std::vector<std::string> lines;
    std::vector<std::string> messages;
    std::vector<std::string> steps;
    TextList blocked_message;
    LanguageShown language;
    std::vector<CategoryItem> items;
};

struct NoShell : ShellPort {
    void open(const std::string&) override {}
    void run(const fs::path&) override { ++runs; }
    int runs = 0;
};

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
