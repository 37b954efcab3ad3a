#include "profiles/start_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/local_settings.h"
#include "game_tree.h"
#include "platform/error.h"
#include "profile_fixture.h"
#include "profiles/profile_transfer.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// The windows as the GUI wires them: a switch runs select_profile and, for a real profile, the
// worker (here on the calling thread); the end steps run the import's finish and the game start.
class ScreenViews : public StartScreenView, public ProfileImportView, public ProfileSwitchView {
public:
    std::function<ProfileSwitchSetup&()> switch_setup;
    std::function<ProfileImportSetup&()> import_setup;
    StartScreen* screen = nullptr;

    std::optional<std::size_t> selected;
    std::optional<std::string> current;
    std::vector<std::string> choice_items;
    std::optional<std::size_t> chosen;
    std::vector<std::string> calls;

    ProfileSelection selection(std::optional<std::string> chosen_profile = std::nullopt) const {
        return {selected, current, std::move(chosen_profile)};
    }

    // Shared by the three views.
    void show_message(const std::string& text) override { calls.push_back("message " + text); }
    void select_entry(std::optional<std::size_t> index) override {
        selected = index;
        calls.push_back("select " + (index ? std::to_string(*index) : std::string("none")));
    }
    void set_profile_name(const std::string& name) override { current = name; }
    void edit_profile() override { calls.push_back("edit_profile"); }
    void start_game() override {
        calls.push_back("start_game");
        screen->play_game();
    }
    void rearm_profile_choice_refresh() override {}

    // StartScreenView and ProfileStoreView.
    void start_profile_name_marker() override { calls.push_back("marker"); }
    void open_skin_section() override { calls.push_back("skin_section"); }
    void show_profile_choice(const std::vector<std::string>& items,
                             std::optional<std::size_t> chosen_index) override {
        choice_items = items;
        chosen = chosen_index;
    }
    void run_profile_switching(const std::string& profile) override {
        calls.push_back("switching " + profile);
        profile_switching(switch_setup(), profile, *this);
    }
    void hide_start_screen() override { calls.push_back("hide_start_screen"); }
    void edit_new_profile() override { calls.push_back("edit_new_profile"); }
    void switch_to_selected() override {
        calls.push_back("switch_to_selected");
        if (const std::optional<std::string> profile =
                vorlix::select_profile(switch_setup(), selected, *this)) {
            run_profile_switching(*profile);
        }
    }
    void clear_profile_choice_selection() override { chosen.reset(); }

    // ProfileImportView.
    std::optional<fs::path> choose_import_file() override { return std::nullopt; }
    void show_import_dialog(const ProfileImportDialog&) override {}
    void close_import_dialog() override {}
    void show_rename_mode() override {}
    void enable_profile_window() override {}
    void reset_progress() override {}

    // ProfileSwitchView.
    void set_progress_maximum(std::int64_t) override {}
    void play_sound(const fs::path&) override {}
    void begin_switch() override {}
    void show_profile_counters(std::size_t, std::size_t) override {}
    void end_selection_progress() override {}
    void enable_start_screen() override {}
    void begin_worker_progress(std::size_t) override {}
    void advance_progress(std::size_t) override {}
    void finish_switch(std::size_t, std::size_t) override {}
    void finish_profile_import(bool switched) override {
        if (switched) {
            vorlix::finish_profile_import(import_setup(), *this);
        } else {
            finish_unswitched_profile_import(import_setup(), *this);
        }
    }
    void run_on_ui_thread(const std::function<void()>& step) override { step(); }
};

class StartScreenTest : public test::ProfileTest {
protected:
    StartScreenTest() {
        m_tree.add_executable("win32/WorldOfTanks.exe");
        m_views.switch_setup = [this]() -> ProfileSwitchSetup& { return m_switch; };
        m_views.import_setup = [this]() -> ProfileImportSetup& { return m_import; };
        m_views.screen = &m_screen;
        profiles = {"neues profil"};
    }

    // presets2/<file> on the server: a profile archive with one installed-files list per mod,
    // and the mods themselves.
    void put_preset(const PresetProfile& preset, const std::vector<std::string>& ids) {
        std::vector<test::ZipTestEntry> entries{{"TEMPimpOPT\\options.txt", "options\r\n"}};
        for (const std::string& id : ids) {
            entries.push_back({"TEMPimpINF\\" + id + ".txt", ""});
            put_server_mod(id, "content of " + id);
        }
        fs::create_directories(server_file("presets2"));
        test::make_zip(server_file(std::string(preset.server_file)), entries);
    }

    std::size_t count_of(const std::string& name) const {
        return static_cast<std::size_t>(std::count(profiles.begin(), profiles.end(), name));
    }

    test::GameTree m_tree{game()};
    test::TempDir m_roaming;
    test::CountingRunner m_runner;
    test::RecordingSounds m_sounds;
    ProfileSwitchSetup m_switch = switch_setup();
    ProfileStoreEnvironment m_store = store_environment();
    ProfileImportDialog m_dialog;
    ProfileImportSetup m_import{m_store, m_switch, m_dialog};
    StartScreenSetup m_setup{m_import, m_roaming.path(), m_runner, m_sounds};
    ScreenViews m_views;
    StartScreen m_screen{m_setup, m_views, m_views, m_views};
};

TEST_F(StartScreenTest, PlayVanillaKeepsOnlyTheVersionFoldersAndStartsTheGame) {
    server_settings = test::ServerSettingsBuilder().line(1, "1.0").line(90, "2.0").lines();
    give_profile("Main", {});
    test::write_file(game() / "mods/1.0/a.wotmod", "a");
    test::write_file(game() / "mods/configs/x.json", "x");
    test::write_file(game() / "res_mods/1.0/b.xml", "b");
    test::write_file(game() / "replays/keep.wotreplay", "r");
    m_views.selected = index_of("Main");
    m_views.current = "Main";

    m_screen.play_vanilla();

    std::vector<std::string> mod_folders;
    for (const std::string& entry : test::tree_entries(game())) {
        if (entry.starts_with("mods") || entry.starts_with("res_mods")) {
            mod_folders.push_back(entry);
        }
    }
    EXPECT_THAT(mod_folders, ElementsAre("mods", "mods/1.0", "mods/2.0", "res_mods", "res_mods/1.0",
                                         "res_mods/2.0"));
    EXPECT_TRUE(fs::exists(game() / "replays/keep.wotreplay"));
    EXPECT_EQ(local_settings[1], "none");
    EXPECT_EQ(load_text_list(data() / "settings_local.txt")[1], "none");
    EXPECT_EQ(m_views.selected, profiles.size() - 1);
    EXPECT_EQ(m_views.current, "neues profil");
    // Through the view, which the GUI runs on a worker.
    EXPECT_THAT(m_views.calls, Contains("start_game"));
    const std::vector<test::RecordedStart> starts = m_tree.wait_for_starts(1);
    ASSERT_EQ(starts.size(), 1U);
    EXPECT_EQ(starts[0].executable, game() / "win32/WorldOfTanks.exe");
    EXPECT_THAT(m_sounds.played, ElementsAre("gamestart.wav"));
}

TEST_F(StartScreenTest, RunningGameStopsEveryTile) {
    connect();
    put_preset(k_light_preset, {"m1"});
    put_preset(k_normal_preset, {"m2"});
    give_profile("Main", {});
    give_profile("Other", {});
    test::write_file(game() / "mods/1.0/a.wotmod", "a");
    test::write_file(data() / "user_profiles.txt", "Main\r\nOther\r\nneues profil\r\n");
    m_views.selected = index_of("Main");
    m_views.current = "Main";
    flags.play_after = true;  // left by an earlier tile; a refused tile must not touch it
    game_running = true;

    const std::vector<std::string> game_before = test::tree_entries(game());
    const std::vector<std::string> data_before = test::tree_entries(data());
    const TextList profiles_before = profiles;
    const std::pair<const char*, std::function<void()>> tiles[] = {
        {"Play Vanilla", [&] { m_screen.play_vanilla(); }},
        {"Play Light", [&] { m_screen.play_preset(k_light_preset, m_views.selection()); }},
        {"Play Normal", [&] { m_screen.play_preset(k_normal_preset, m_views.selection()); }},
        {"light custom config",
         [&] { m_screen.create_custom_config(k_light_preset, m_views.selection()); }},
        {"normal custom config",
         [&] { m_screen.create_custom_config(k_normal_preset, m_views.selection()); }},
        {"Play Custom", [&] { m_screen.play_custom(m_views.selection("Other")); }},
        {"Play Custom, current", [&] { m_screen.play_custom(m_views.selection("Main")); }},
        {"Edit Custom", [&] { m_screen.edit_custom(m_views.selection("Other")); }},
        {"Edit Custom, no choice", [&] { m_screen.edit_custom(m_views.selection()); }},
        {"Skin Section", [&] { m_screen.skin_section(m_views.selection()); }},
        {"choose profile", [&] { m_screen.choose_profile(m_views.selection("Other")); }},
    };
    for (const auto& [name, click] : tiles) {
        SCOPED_TRACE(name);
        m_views.calls.clear();
        click();
        EXPECT_THAT(m_views.calls,
                    ElementsAre("message Close World of Tanks first (WorldOfTanks.exe)"));
        EXPECT_EQ(test::tree_entries(game()), game_before);
        EXPECT_EQ(test::tree_entries(data()), data_before);
        EXPECT_EQ(profiles, profiles_before);
        EXPECT_EQ(m_views.selected, index_of("Main"));
        EXPECT_EQ(m_views.current, "Main");
        EXPECT_TRUE(flags.play_after);
        EXPECT_FALSE(flags.edit_after);
    }
    EXPECT_EQ(m_runner.runs, 0U);
    EXPECT_EQ(m_transfers.transfers, 0);
}

TEST_F(StartScreenTest, ProfileChoiceNeverListsThePresetsOrTheNewProfileEntry) {
    EXPECT_THAT(profile_choice_items({"A", "VX_Minimal", "B", "VX_Standart", "VX_Minimal",
                                      "VX_Standart_Custom", "neues profil"}),
                ElementsAre("A", "B", "VX_Standart_Custom"));
    // A hand-edited last line is the new-profile entry, whatever its text.
    EXPECT_THAT(profile_choice_items({"A", "VX_Minimal"}), ElementsAre("A"));
    EXPECT_THAT(profile_choice_items({"neues profil"}), IsEmpty());
    EXPECT_THAT(profile_choice_items({}), IsEmpty());

    test::write_file(data() / "user_profiles.txt",
                     "A\r\nVX_Minimal\r\n\r\nB\r\nVX_Standart\r\nneues profil\r\n");
    m_screen.refresh_profile_choice(std::string("B"));
    EXPECT_THAT(m_views.choice_items, ElementsAre("A", "B"));
    EXPECT_EQ(m_views.chosen, 1U);
    m_screen.refresh_profile_choice(std::string("VX_Minimal"));
    EXPECT_FALSE(m_views.chosen);

    fs::remove(data() / "user_profiles.txt");
    m_screen.refresh_profile_choice(std::string("B"));
    EXPECT_THAT(m_views.choice_items, IsEmpty());
    EXPECT_FALSE(m_views.chosen);
}

TEST_F(StartScreenTest, PlayLightRebuildsThePresetFromTheServerEachTimeAndStartsTheGame) {
    connect();
    put_preset(k_light_preset, {"m1"});
    m_screen.play_preset(k_light_preset, m_views.selection());

    EXPECT_EQ(count_of("VX_Minimal"), 1U);
    EXPECT_EQ(m_views.current, "VX_Minimal");
    EXPECT_EQ(m_views.selected, index_of("VX_Minimal"));
    EXPECT_EQ(test::read_file(game() / "mods/1.0/m1.wotmod"), "content of m1");
    EXPECT_FALSE(flags.play_after);
    EXPECT_EQ(m_runner.runs, 1U);

    // The server's preset changes: the old profile goes, the new archive is fetched again.
    put_preset(k_light_preset, {"m2"});
    m_screen.play_preset(k_light_preset, m_views.selection());

    EXPECT_EQ(count_of("VX_Minimal"), 1U);
    EXPECT_EQ(test::tree_entries(data() / "inf_active/VX_Minimal"),
              (std::vector<std::string>{"m2.txt"}));
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/m1.wotmod"));
    EXPECT_EQ(test::read_file(game() / "mods/1.0/m2.wotmod"), "content of m2");
    EXPECT_EQ(m_runner.runs, 2U);
    EXPECT_EQ(m_tree.wait_for_starts(2).size(), 2U);
}

TEST_F(StartScreenTest, CustomConfigDeletesThePresetAndLeavesTheCustomProfileCurrent) {
    connect();
    put_preset(k_normal_preset, {"m1"});
    m_screen.play_preset(k_normal_preset, m_views.selection());
    ASSERT_EQ(count_of("VX_Standart"), 1U);
    const std::size_t runs = m_runner.runs;

    m_screen.create_custom_config(k_normal_preset, m_views.selection());

    EXPECT_EQ(count_of("VX_Standart"), 0U);
    EXPECT_EQ(count_of("VX_Standart_Custom"), 1U);
    EXPECT_EQ(m_views.selected, index_of("VX_Standart_Custom"));
    EXPECT_EQ(m_views.current, "VX_Standart_Custom");
    EXPECT_EQ(test::read_file(data() / "OPT/VX_Standart_Custom.txt"), "options\r\n");
    EXPECT_EQ(m_runner.runs, runs);  // no game start
    EXPECT_THAT(m_views.calls, Contains("message Import OK"));
}

TEST_F(StartScreenTest, FailedPresetDownloadLeavesNoPlayFlagBehind) {
    connect();
    EXPECT_THROW(m_screen.play_preset(k_light_preset, m_views.selection()), Error);
    EXPECT_FALSE(flags.play_after);
    EXPECT_EQ(m_runner.runs, 0U);
}

TEST_F(StartScreenTest, PlayCustomStartsAtOnceForTheCurrentProfileElseAfterASwitch) {
    connect();
    put_server_mod("m1", "content of m1");
    give_profile("Main", {});
    give_profile("Other", {"m1"});
    m_views.selected = index_of("Main");
    m_views.current = "Main";

    m_screen.play_custom(m_views.selection("Main"));
    EXPECT_THAT(m_views.calls, ElementsAre("start_game"));
    EXPECT_EQ(m_runner.runs, 1U);

    m_screen.play_custom(m_views.selection());  // nothing chosen
    EXPECT_EQ(m_runner.runs, 1U);

    m_screen.play_custom(m_views.selection("Other"));
    EXPECT_THAT(m_views.calls, Contains("switching Other"));
    EXPECT_EQ(m_views.current, "Other");
    EXPECT_EQ(test::read_file(game() / "mods/1.0/m1.wotmod"), "content of m1");
    EXPECT_FALSE(flags.play_after);
    EXPECT_EQ(m_runner.runs, 2U);
    EXPECT_EQ(m_tree.wait_for_starts(2).size(), 2U);
}

// A switch that never starts its worker (here the local settings cannot be saved) has no end
// steps: the tile's flag must not wait for the next ordinary click on the profile list.
TEST_F(StartScreenTest, FailedSwitchOfPlayOrEditCustomLeavesNoFlagForTheNextSwitch) {
    connect();
    give_profile("Main", {});
    give_profile("Other", {});
    struct Case {
        const char* tile;
        std::function<void()> click;
    };
    const Case cases[] = {
        {"Play Custom", [&] { m_screen.play_custom(m_views.selection("Other")); }},
        {"Edit Custom", [&] { m_screen.edit_custom(m_views.selection("Other")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        // No entry highlighted: Edit Custom switches only when the highlight is not current.
        m_views.selected.reset();
        m_views.current = "Main";
        fs::remove_all(data() / "settings_local.txt");
        test::write_file(data() / "settings_local.txt" / "blocked", "a folder in the way");
        m_views.calls.clear();

        c.click();
        EXPECT_THAT(m_views.calls, Not(Contains("switching Other")));
        // Nothing opens, so the start screen stays.
        EXPECT_THAT(m_views.calls, Not(Contains("hide_start_screen")));
        EXPECT_FALSE(flags.play_after);
        EXPECT_FALSE(flags.edit_after);

        // The next click on the list switches and does nothing else.
        fs::remove_all(data() / "settings_local.txt");
        m_views.calls.clear();
        if (const std::optional<std::string> profile =
                select_profile(m_switch, index_of("Main"), m_views)) {
            m_views.run_profile_switching(*profile);
        }
        EXPECT_THAT(m_views.calls, Contains("switching Main"));
        EXPECT_THAT(m_views.calls, Not(Contains("start_game")));
        EXPECT_THAT(m_views.calls, Not(Contains("edit_profile")));
    }
    const TextList log = m_log.lines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.starts_with("ERROR: Switch Profile (");
                            }),
              2);
    EXPECT_EQ(m_runner.runs, 0U);
}

TEST_F(StartScreenTest, EditCustomOpensTheEditorAfterASwitchOnlyWhenNeeded) {
    connect();
    give_profile("Main", {});
    give_profile("Other", {});
    m_views.selected = index_of("Main");
    m_views.current = "Main";

    m_screen.edit_custom(m_views.selection("Main"));
    EXPECT_THAT(m_views.calls, ElementsAre("hide_start_screen", "edit_profile"));
    EXPECT_FALSE(flags.edit_after);

    // The switch's end opens the editor.
    m_views.calls.clear();
    m_views.selected.reset();
    m_screen.edit_custom(m_views.selection("Other"));
    EXPECT_EQ(m_views.current, "Other");
    EXPECT_THAT(m_views.calls, Contains("edit_profile"));
    EXPECT_FALSE(flags.edit_after);

    // No choice: a new profile; no worker runs, so the flag waits for the next real switch.
    m_views.calls.clear();
    m_screen.edit_custom(m_views.selection());
    EXPECT_EQ(m_views.selected, profiles.size() - 1);
    EXPECT_THAT(m_views.calls, ElementsAre("hide_start_screen", "select 2", "switch_to_selected",
                                           "edit_profile", "marker"));
    EXPECT_TRUE(flags.edit_after);

    // Choosing a profile clears the flags and switches.
    flags.play_after = true;
    m_screen.choose_profile(m_views.selection("Main"));
    EXPECT_EQ(m_views.current, "Main");
    EXPECT_FALSE(flags.play_after);
    EXPECT_EQ(m_runner.runs, 0U);
}

}  // namespace
}  // namespace vorlix
