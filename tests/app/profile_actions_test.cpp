#include "app/profiles/profile_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/text_list.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "net/keep_alive.h"
#include "quiet_session_view.h"
#include "server_settings_builder.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;

// Every step the actions show, as a line; background work and hand-overs run inline.
class RecordingProfileView : public ProfileView, public SoundPlayer {
public:
    void run_in_background(std::function<void()> work) override { work(); }
    void run_on_ui_thread(const std::function<void()>& step) override { step(); }
    std::optional<std::size_t> selected_entry() override { return selected; }
    void show_message(const std::string& text) override { record("message " + text); }
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override {
        record("ask " + question.message);
        return answer;
    }
    void play_sound(const std::filesystem::path& sound) override {
        record("sound " + sound.filename().string());
    }
    std::optional<std::filesystem::path> choose_import_file() override { return std::nullopt; }
    std::optional<std::filesystem::path> choose_export_file(const std::string&) override {
        return std::nullopt;
    }
    void select_entry(std::optional<std::size_t> index) override {
        selected = index;
        record("select " + (index ? std::to_string(*index) : std::string("none")));
    }
    void refresh_profile_list() override { record("refresh_profile_list"); }
    void show_profile_counters(std::size_t mods, std::size_t skins) override {
        record("counters " + std::to_string(mods) + " " + std::to_string(skins));
    }
    void disable_profile_window() override { record("disable_profile_window"); }
    void enable_profile_window() override { record("enable_profile_window"); }
    void enable_profile_windows(bool enabled) override {
        record(std::string("enable_profile_windows ") + (enabled ? "true" : "false"));
    }
    void show_rename_dialog(const std::string& name) override { record("rename_dialog " + name); }
    void show_import_dialog(const ProfileImportDialog&) override { record("import_dialog"); }
    void close_import_dialog() override { record("close_import_dialog"); }
    void show_rename_mode() override { record("rename_mode"); }
    void hide_start_screen() override { record("hide_start_screen"); }
    void rearm_profile_choice_refresh() override { record("rearm"); }
    void clear_profile_choice_selection() override { record("clear_profile_choice"); }
    void show_profile_choice(const std::vector<std::string>& items,
                             std::optional<std::size_t>) override {
        record("profile_choice " + std::to_string(items.size()));
    }
    void enable_start_screen() override { record("enable_start_screen"); }
    void edit_profile() override { record("edit_profile"); }
    void edit_new_profile() override { record("edit_new_profile"); }
    void start_profile_name_marker() override { record("profile_name_marker"); }
    void open_skin_section() override { record("skin_section"); }
    void set_progress_maximum(std::int64_t) override {}
    void begin_switch() override { record("begin_switch"); }
    void end_selection_progress() override { record("end_selection_progress"); }
    void begin_worker_progress(std::size_t maximum) override {
        record("begin_worker_progress " + std::to_string(maximum));
    }
    void advance_progress(std::size_t) override {}
    void finish_switch(std::size_t mods, std::size_t skins) override {
        record("finish_switch " + std::to_string(mods) + " " + std::to_string(skins));
    }
    void reset_progress() override { record("reset_progress"); }
    void play(const std::filesystem::path&) override {}

    std::optional<std::size_t> selected;
    DialogAnswer answer = DialogAnswer::yes;
    std::vector<std::string> calls;

private:
    void record(std::string call) { calls.push_back(std::move(call)); }
};

// The profile actions over a state of the test's own: a local data folder and a game folder in
// one temporary folder, the main connection in a folder of this test on the shared plain FTP
// server. Mod <id> is a server archive that brings mods\1.0\<id>.wotmod.
class ProfileActionsTest : public ::testing::Test {
protected:
    ProfileActionsTest() {
        m_state.data.create_folders();
        fs::create_directories(game() / "mods/1.0");
        fs::create_directories(game() / "res_mods/1.0");
        test::write_file(data() / "optionenkatalog.txt", "");
        m_state.game_directory = game().string();
        m_state.server_settings = test::ServerSettingsBuilder().line(1, "1.0").lines();
        m_state.local_settings = TextList(12, "x");
        m_state.profiles = {"neues profil"};
        connect();
    }

    fs::path data() const { return m_root.path() / "data"; }
    fs::path game() const { return m_root.path() / "game"; }

    void connect() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::string("app.") + info->test_suite_name() + "." + info->name();
        fs::remove_all(m_server->root() / m_folder);
        fs::create_directories(m_server->root() / m_folder);
        net::FtpConnection& main = m_state.connections.main;
        test::use_server(main.settings(), *m_server);
        main.connect();
        main.change_dir(m_folder);
    }

    void put_server_mod(const std::string& id) {
        test::make_zip(m_server->root() / m_folder / (id + ".zip"),
                       {{"FILES\\" + id + "\\mods\\1.0\\" + id + ".wotmod", "content " + id}});
        TextList lines = m_state.mod_catalog.lines();
        lines.push_back("Mod " + id + "," + id + ",Tools,01.01.2026,none,none");
        m_state.mod_catalog = std::move(lines);
    }

    // A listed profile whose installed-files lists name mods to fetch at its switch.
    void give_profile(const std::string& name, const std::vector<std::string>& ids) {
        TextList& profiles = m_state.profiles;
        profiles.insert(profiles.end() - 1, name);
        for (const std::string& id : ids) {
            test::write_file(data() / "inf_active" / name / (id + ".txt"), "");
        }
    }

    std::vector<std::string> game_files() const {
        std::vector<std::string> files;
        for (const std::string& entry : test::tree_entries(game())) {
            if (!fs::is_directory(game() / entry)) {
                files.push_back(entry);
            }
        }
        return files;
    }

    bool logged(const std::string& line) const {
        const TextList lines = m_state.log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    test::TempDir m_root;
    AppState m_state{AppConfig{}, data()};
    std::shared_ptr<test::FtpServer> m_server = test::shared_ftp_server(test::FtpMode::plain);
    std::string m_folder;
    test::QuietSession m_session;
    net::KeepAlive m_keep_alive{m_state.connections.main, m_root.path() / "NOOP.txt", m_session};
    RecordingProfileView m_view;
    bool m_game_running = false;
    ProfileActions m_actions{
        m_state,
        ProfilePorts{m_keep_alive, m_view, [this](std::string_view) { return m_game_running; }, {}},
        m_view};
};

// A front end may name any entry: only the profile in the game decides what a rename makes
// current and what a delete takes out of the game.
TEST_F(ProfileActionsTest, RenameAndDeleteOfAnEntryNotInTheGameLeaveTheGameToTheCurrentProfile) {
    put_server_mod("512");
    give_profile("Delta", {"512"});
    give_profile("Alpha", {"512"});
    m_actions.switch_to_entry(*m_actions.find_profile("Alpha"));
    ASSERT_EQ(m_state.current_profile, "Alpha");
    const std::vector<std::string> alpha = game_files();
    ASSERT_THAT(alpha, Contains("mods/1.0/512.wotmod"));

    EXPECT_TRUE(m_actions.rename_profile(m_actions.find_profile("Delta"), "Omega"));
    EXPECT_EQ(m_state.current_profile, "Alpha");
    EXPECT_EQ(m_state.local_settings[1], "Alpha");
    EXPECT_EQ(m_actions.current_entry(), m_actions.find_profile("Alpha"));

    EXPECT_TRUE(m_actions.delete_profile(m_actions.find_profile("Omega")));
    EXPECT_TRUE(logged("INFO: Profile Deleted: Omega"));
    EXPECT_EQ(game_files(), alpha);
    EXPECT_TRUE(fs::exists(data() / "inf_active/Alpha/512.txt"));
    EXPECT_FALSE(fs::exists(data() / "inf_active/Omega"));
    EXPECT_EQ(m_state.profiles, (TextList{"Alpha", "neues profil"}));
}

TEST_F(ProfileActionsTest, RenameOfTheCurrentProfileKeepsItCurrentUnderItsNewName) {
    put_server_mod("512");
    give_profile("Alpha", {"512"});
    m_actions.switch_to_entry(0);
    EXPECT_THAT(m_view.calls, Contains("select 0"));

    m_actions.begin_rename(m_view.selected);
    EXPECT_THAT(m_view.calls, Contains("rename_dialog Alpha"));
    EXPECT_TRUE(m_actions.rename_profile(m_view.selected, "Beta"));
    EXPECT_EQ(m_state.current_profile, "Beta");
    EXPECT_EQ(m_state.local_settings[1], "Beta");
    EXPECT_TRUE(logged("INFO: Profile Rename OK: Beta"));

    // Deleting the profile in the game takes its files out.
    EXPECT_TRUE(m_actions.delete_profile(0));
    EXPECT_THAT(game_files(), ::testing::Not(Contains("mods/1.0/512.wotmod")));
}

TEST_F(ProfileActionsTest, TheNewProfileEntryIsTheVanillaGame) {
    put_server_mod("512");
    give_profile("Alpha", {"512"});
    m_actions.switch_to_entry(0);
    m_actions.switch_to_new_profile_entry();
    EXPECT_EQ(game_files(), std::vector<std::string>{});
    EXPECT_EQ(m_state.current_profile, "neues profil");
    EXPECT_EQ(m_state.local_settings[1], "none");
    EXPECT_EQ(m_view.selected, 1U);
}

// A switch refused while the game runs moves neither the current profile nor the highlight.
TEST_F(ProfileActionsTest, ASwitchWhileTheGameRunsLeavesTheHighlightOnTheCurrentProfile) {
    give_profile("Alpha", {});
    give_profile("Beta", {});
    m_actions.switch_to_entry(0);
    m_game_running = true;
    m_view.calls.clear();
    m_actions.switch_to_entry(1);
    EXPECT_EQ(m_state.current_profile, "Alpha");
    EXPECT_EQ(m_view.selected, 0U);
    EXPECT_THAT(m_view.calls, Contains("message Close World of Tanks first (WorldOfTanks.exe)"));
}

TEST_F(ProfileActionsTest, CopyAndExportWithoutACurrentProfileDoNothing) {
    give_profile("Alpha", {"512"});
    EXPECT_FALSE(m_actions.copy_profile(0));
    EXPECT_FALSE(m_actions.export_profile(0));
    EXPECT_EQ(m_state.profiles, (TextList{"Alpha", "neues profil"}));
    EXPECT_FALSE(fs::exists(data() / "inf_active/_COPY"));
    EXPECT_TRUE(m_view.calls.empty());
}

// The preset's archive is fetched in the background with the windows disabled; a failed
// transfer gives them back, shows its error and imports nothing.
TEST_F(ProfileActionsTest, APresetWhoseArchiveCannotBeFetchedGivesTheWindowsBack) {
    m_actions.play_preset(k_light_preset);
    ASSERT_GE(m_view.calls.size(), 3U);
    EXPECT_EQ(m_view.calls[0], "enable_profile_windows false");
    EXPECT_EQ(m_view.calls[1], "enable_profile_windows true");
    EXPECT_TRUE(m_view.calls[2].starts_with("message ")) << m_view.calls[2];
    EXPECT_TRUE(m_actions.failed());
    EXPECT_FALSE(m_actions.busy());
    EXPECT_EQ(m_state.profiles, (TextList{"neues profil"}));
}

}  // namespace
}  // namespace vorlix
