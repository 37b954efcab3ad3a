/*
 * Runs the settings actions against an AppState whose data folder is a temporary one, and checks
 * both what they leave behind and what they show. The view turns each call into a short text in
 * one shared list, so a single comparison covers which calls came, in which order and with which
 * key value. State, files on disk and that list are checked side by side, because an action has to
 * keep them in step. The last test needs none of this, as it only maps one path text to another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/settings/language_change.h"
#include "app/settings/settings_save.h"
#include "language_table_builder.h"
#include "server_settings_builder.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// What the settings actions showed, in order.
class RecordingSettingsView : public SettingsSaveView, public LanguageChangeView {
public:
    void show_settings_apps(const ExternalApps& apps) override {
        // Only the number of names is recorded, so a test that cares about the names or paths has
        // to read the file or the state.
        calls.push_back("settings apps " + std::to_string(apps.names.size()));
    }
    void show_editor_apps(const ExternalApps& apps) override {
        calls.push_back("editor apps " + std::to_string(apps.names.size()));
    }
    void show_message(const std::string& text) override { calls.push_back("message " + text); }
    void end_program_for_restart(const std::string& message) override {
        calls.push_back("end " + message);
    }
    void show_categories(const Categories&, const std::vector<CategoryItem>& items) override {
        // An empty item list is recorded as the bare word "categories", which is how a test
        // recognises a cleared list.
        std::string line = "categories";
        for (const CategoryItem& item : items) {
            line += " " + item.caption;
        }
        calls.push_back(line);
    }
    void show_language(const LanguageShown& language) override {
        calls.push_back("language " + language.selected);
    }
    void show_display_settings(const DisplaySettingsView& display) override {
        calls.push_back("display " + std::to_string(display.display_mode));
    }

    std::vector<std::string> calls;
};

class SettingsActionsTest : public ::testing::Test {
protected:
    // The game folder has to exist on disk, since a save refuses a directory that is missing. The
    // local settings start from the defaults because tests index that list by fixed line
    // positions.
    SettingsActionsTest() : m_state(AppConfig{}, m_dir / "data") {
        fs::create_directories(m_dir / "data");
        fs::create_directories(game());
        m_state.local_settings = default_local_settings({});
    }

    fs::path game() const { return m_dir / "World_of_Tanks"; }
    fs::path data_file(std::string_view name) const { return m_state.data.path(name); }

    LocalSettingsValues values_for(const fs::path& directory) const {
        LocalSettingsValues values;
        values.game_directory = directory.string();
        return values;
    }

    // Must stay declared before m_state: members are initialised in this order and m_state's
    // initialiser already uses the folder's path. It is also destroyed after m_state for the same
    // reason.
    test::TempDir m_dir;
    AppState m_state;
    RecordingSettingsView m_view;
};

TEST_F(SettingsActionsTest, SaveRefusesAMissingGameDirectoryAndWritesNothing) {
    const TextList before = m_state.local_settings;
    EXPECT_FALSE(save_settings(m_state, values_for(m_dir / "nowhere"), m_view));
    // The editor box is refreshed even when the save is refused, and before the message appears.
    EXPECT_THAT(m_view.calls, ElementsAre("editor apps 0", "message Not valid WoT Directory"));
    EXPECT_FALSE(fs::exists(data_file("settings_local.txt")));
    EXPECT_EQ(m_state.local_settings, before);
    EXPECT_EQ(m_state.game_directory, "none");
}

TEST_F(SettingsActionsTest, SaveWritesTheSettingsAndEndsARunThatHadNoGameDirectory) {
    // The restart flag alone decides the last call here. Without it the save finishes with the
    // editor box; with it the program is ended with the restart message, after the settings were
    // written in both rounds.
    for (const bool restart_needed : {false, true}) {
        m_view.calls.clear();
        m_state.flags.restart_needed = restart_needed;
        EXPECT_TRUE(save_settings(m_state, values_for(game()), m_view));
        EXPECT_EQ(m_state.game_directory, game().string());
        EXPECT_EQ(m_state.local_settings[local_settings_line::k_game_directory], game().string());
        EXPECT_EQ(load_text_list(data_file("settings_local.txt")), m_state.local_settings);
        EXPECT_EQ(m_view.calls.back(),
                  restart_needed ? "end vorlix restart is needed" : "editor apps 0");
    }
}

TEST_F(SettingsActionsTest, BetaModeWritesAndRemovesItsMarker) {
    switch_beta_mode(m_state, true, m_view);
    EXPECT_EQ(test::read_file(data_file("BetaUpdate.txt")), "BetaGen\r\n");
    switch_beta_mode(m_state, false, m_view);
    EXPECT_FALSE(fs::exists(data_file("BetaUpdate.txt")));
    // Switching off a mode that is already off must cope with the marker being gone.
    switch_beta_mode(m_state, false, m_view);
    EXPECT_TRUE(m_view.calls.empty());
}

TEST_F(SettingsActionsTest, ExternalAppsKeepPairsAndHideTheEditorBoxWhenEmpty) {
    // Names and paths alternate line by line, and "Odd" is a last name without a path. It still
    // counts, hence 2 apps from 3 lines.
    test::write_file(data_file("3rdparty.txt"), "Notes\r\n/apps/notes.exe\r\nOdd\r\n");
    load_external_apps_list(m_state, m_view);
    EXPECT_THAT(m_view.calls, ElementsAre("settings apps 2", "editor apps 2"));

    EXPECT_FALSE(add_external_app(m_state, "  ", "/apps/x.exe", m_view));
    EXPECT_TRUE(add_external_app(m_state, " Calc ", "/apps/calc.exe\t", m_view));
    // Saving gives "Odd" an empty path line, which keeps the new pair aligned: without it "Calc"
    // would be read as the path of "Odd". The new name and path are stored without their
    // surrounding blanks and tab.
    EXPECT_EQ(test::read_file(data_file("3rdparty.txt")),
              "Notes\r\n/apps/notes.exe\r\nOdd\r\n\r\nCalc\r\n/apps/calc.exe\r\n");

    // With 3 names, index 7 is out of range and must leave the list alone.
    remove_external_app(m_state, 7, m_view);
    EXPECT_EQ(m_state.external_apps.names.size(), 3U);
    // Index 0 is removed each time, as the rest move up: 3 rounds empty the list. The file then
    // remains, with no content.
    while (!m_state.external_apps.names.empty()) {
        remove_external_app(m_state, 0, m_view);
    }
    EXPECT_EQ(test::read_file(data_file("3rdparty.txt")), "");
    EXPECT_EQ(m_view.calls.back(), "editor apps 0");
}

TEST_F(SettingsActionsTest, LanguageChangeRenamesTheCategoriesAndReshowsTheDisplaySettings) {
    const auto block = [](const std::string& language, const std::string& category) {
        // The "empty" entry sits in the same place as the "empty" server category set below, so
        // the two lists match by position and that slot yields no item.
        return test::language_block(language,
                                    {"//MainCat1-35", category + " A", "empty", category + " B"});
    };
    const TextList table = test::language_table({"German", "English"},
                                                {block("German", "Kat"), block("English", "Cat")});
    m_state.language_table = table;
    m_state.server_settings = test::ServerSettingsBuilder().categories({"a", "empty", "b"}).lines();

    change_program_language(m_state, "German", m_view);
    // The list is first cleared, then the language is shown, and only then do the renamed
    // categories arrive: the slots a, empty, b become "Kat A" and "Kat B".
    EXPECT_THAT(m_view.calls, ElementsAre("categories", "language German", "categories Kat A Kat B",
                                          "display 1"));
    EXPECT_EQ(m_state.language, "German");
    EXPECT_EQ(m_state.local_settings[local_settings_line::k_language], "German");

    // Server settings without categories end the change there: the display settings stay.
    m_view.calls.clear();
    m_state.server_settings.clear();
    change_program_language(m_state, "English", m_view);
    EXPECT_THAT(m_view.calls, ElementsAre("categories", "language English"));
}

TEST(GameDirectoryFromChosenFolder, CutsTheGameSubfolders) {
    struct Case {
        const char* chosen;
        const char* expected;
    };
    // Either kind of slash may precede the sub-folder, and a path without one comes back
    // unchanged.
    const Case cases[] = {
        {"/games/World_of_Tanks/win64", "/games/World_of_Tanks"},
        {"/games/World_of_Tanks/mods", "/games/World_of_Tanks"},
        {"/games/World_of_Tanks/res_mods", "/games/World_of_Tanks"},
        {"C:\\Games\\World_of_Tanks_EU\\win32", "C:\\Games\\World_of_Tanks_EU"},
        {"/games/World_of_Tanks", "/games/World_of_Tanks"},
        // Case-sensitive, and on the text alone.
        {"/games/WoT/Mods", "/games/WoT/Mods"},
        {"/home/modsgames/WoT", "/homegames/WoT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game_directory_from_chosen_folder(c.chosen), c.expected) << c.chosen;
    }
}

}  // namespace
}  // namespace vorlix
