#include "gui/support/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/settings/language_change.h"
#include "language_table_builder.h"
#include "scoped_env.h"
#include "server_settings_builder.h"
#include "temp_dir.h"
#include "window_test_context.h"

namespace vorlix::gui {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Every line gets the ending, the last one too, and an empty list gives an empty text. The tests
// compare whole files with it, so a missing final line end counts as a difference.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// A stand-in for the mod editor, which does not exist yet: what its groups and drop-down show.
class ModEditorStandIn : public QWidget, public ModEditorPort {
public:
    QWidget* mod_editor_widget() override { return this; }
    // Clears before it fills, so `captions` holds just the latest call. Two sets of entries in it
    // would therefore have come in a single call, not from two calls added up.
    void show_categories(const Categories&, const std::vector<CategoryItem>& items) override {
        captions.clear();
        for (const CategoryItem& item : items) {
            captions.push_back(item.caption);
        }
    }
    void show_external_apps(const ExternalApps& shown) override { apps = shown; }

    std::vector<std::string> captions;
    ExternalApps apps;
};

// A bare widget is enough here: the restart test looks only at whether it is still visible after a
// save.
class StandInStartScreen : public QWidget, public StartScreenPort {
public:
    QWidget* start_screen_widget() override { return this; }
};

// The profile window's list as far as the settings window reads it: the highlighted entry.
class StandInProfileWindow : public QWidget, public ProfileWindowPort {
public:
    QWidget* profile_window_widget() override { return this; }
    // The index is handed out as set, with no check against the profile list; nullopt stands for
    // no highlighted entry.
    std::optional<std::size_t> selected_entry() const override { return highlighted; }

    std::optional<std::size_t> highlighted;
};

class SettingsWindowTest : public ::testing::Test {
protected:
    SettingsWindowTest() {
        fs::create_directories(game());
        m_parts.state.local_settings = default_local_settings({});
        // Index 0 is a real profile. Index 1, the last entry, is the one for a new profile, and a
        // save with it highlighted writes "none".
        m_parts.state.profiles = {"Main", "neues profil"};
        m_parts.windows.settings_window = &m_window;
        m_parts.windows.mod_editor = &m_mod_editor;
        m_parts.windows.profile_window = &m_profile_window;
    }

    fs::path game() const { return m_dir / "World_of_Tanks"; }
    fs::path data_file(std::string_view name) const { return m_parts.state.data.path(name); }

    template <typename W>
    W* control(const char* name) {
        // A fatal ASSERT cannot be used in a function that returns a value, so a wrong name is
        // reported here with its text and null is returned. Most callers use the result at once,
        // so a renamed control has to be renamed in these tests too.
        W* found = m_window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Changes the text of the field and nothing else; the folder reaches the state when a save
    // accepts it. The folder need not exist, which the refusal test relies on.
    void set_directory(const fs::path& folder) {
        control<QLineEdit>("game_directory_edit")->setText(QString::fromStdString(folder.string()));
    }
    void show_languages(const std::vector<std::string>& names, const std::string& selected) {
        LanguageShown shown;
        shown.languages = names;
        shown.selected = selected;
        m_window.show_language(shown);
    }
    void click_save() { control<QPushButton>("save_button")->click(); }

    test::TempDir m_dir;
    // Members are built in this order: the folder first, then the context whose data folder lies
    // inside it, then the window that takes the context. Moving the window above the context would
    // hand it an object not yet built.
    test::WindowTestContext m_parts{m_dir / "data"};
    SettingsWindow m_window{m_parts.context};
    ModEditorStandIn m_mod_editor;
    StandInProfileWindow m_profile_window;
    // Lives as long as the fixture, so it is in place before any click can open a message. Texts
    // add up over a whole test, which is why one comparison at the end can cover several clicks.
    test::MessageBoxCloser m_messages;
};

TEST_F(SettingsWindowTest, SaveWritesTheTwelveLinesOfTheControls) {
    struct Case {
        const char* name;
        bool change_everything;
        std::vector<std::string> lines;
    };
    const std::string dir = game().string();
    const Case cases[] = {
        {"designed states, nothing selected",
         false,
         {"English", "none", dir, "OPEN Log", "0", "1", "AutoLanguage", "PlaySound",
          "NOTforcewindow", "1", "YesAutoSixth", "YesNews"}},
        {"every control changed",
         true,
         {"German", "Main", dir, "No Log", "1", "0", "NoAutoLanguage", "NoSound", "forcewindow",
          "0", "NoAutoSixth", "NoNews"}},
    };
    // Both cases use the same window, and the second starts from what the first saved. Each
    // control is therefore set in every pass instead of relying on its initial state.
    for (const Case& c : cases) {
        show_languages({"German", "English"}, c.change_everything ? "German" : "");
        m_profile_window.highlighted =
            c.change_everything ? std::optional<std::size_t>(0) : std::nullopt;
        set_directory(game());
        control<QCheckBox>("log_open_box")->setChecked(!c.change_everything);
        control<QComboBox>("client_box")->setCurrentIndex(c.change_everything ? 1 : 0);
        control<QSlider>("option_mode_slider")->setValue(c.change_everything ? 0 : 1);
        control<QCheckBox>("auto_language_box")->setChecked(!c.change_everything);
        control<QCheckBox>("sound_effects_box")->setChecked(!c.change_everything);
        control<QCheckBox>("force_display_mode_box")->setChecked(c.change_everything);
        control<QComboBox>("display_mode_box")->setCurrentIndex(c.change_everything ? 0 : 1);
        control<QCheckBox>("auto_sixth_sense_box")->setChecked(!c.change_everything);
        control<QCheckBox>("news_at_start_box")->setChecked(!c.change_everything);
        // The window has to be visible before the save, or the later check that it is hidden would
        // pass without the save having closed it.
        m_window.show_on_first_tab();

        click_save();
        EXPECT_EQ(test::read_file(data_file("settings_local.txt")), crlf(c.lines)) << c.name;
        EXPECT_EQ(m_parts.state.local_settings, c.lines) << c.name;
        EXPECT_EQ(m_parts.state.game_directory, dir) << c.name;
        EXPECT_FALSE(m_window.isVisible()) << c.name;
    }
    EXPECT_THAT(m_messages.texts(), ::testing::IsEmpty());
}

// Line 1 names the profile the list highlights, whatever the run holds as its current profile.
TEST_F(SettingsWindowTest, LineOneIsTheProfileListsHighlightedEntry) {
    struct Case {
        std::optional<std::size_t> highlighted;
        const char* line;
    };
    const Case cases[] = {{std::nullopt, "none"}, {1, "none"}, {0, "Main"}};
    // A name that is in no expected line: if the save took the current profile instead of the
    // highlighted entry, all three cases would fail.
    m_parts.state.current_profile = "Other";
    for (const Case& c : cases) {
        m_profile_window.highlighted = c.highlighted;
        set_directory(game());
        click_save();
        EXPECT_EQ(m_parts.state.local_settings[local_settings_line::k_profile], c.line)
            << (c.highlighted ? std::to_string(*c.highlighted) : "nothing");
    }
    // The last pass of the loop saved "Main", so "none" here shows that a missing profile window
    // resets the line and does not keep the earlier value.
    m_parts.windows.profile_window = nullptr;
    click_save();
    EXPECT_EQ(m_parts.state.local_settings[local_settings_line::k_profile], "none");
}

// The other windows read the controls when they act: a change counts before "Save".
TEST_F(SettingsWindowTest, LaunchSettingsAreTheControlsAsTheyAreNow) {
    TextList& saved_lines = m_parts.state.local_settings;
    // Makes every index used below valid before it is written. The saved values are the opposite
    // of the controls set afterwards, for example client "0" against index 1, so each field tells
    // its source.
    saved_lines.resize(local_settings_line::k_saved_count);
    saved_lines[local_settings_line::k_client] = "0";
    saved_lines[local_settings_line::k_sound] = "PlaySound";
    saved_lines[local_settings_line::k_force_display] = "NOTforcewindow";
    saved_lines[local_settings_line::k_display_mode] = "1";
    saved_lines[local_settings_line::k_auto_sixth_sense] = "YesAutoSixth";
    control<QComboBox>("client_box")->setCurrentIndex(1);
    control<QCheckBox>("sound_effects_box")->setChecked(false);
    control<QCheckBox>("force_display_mode_box")->setChecked(true);
    control<QComboBox>("display_mode_box")->setCurrentIndex(0);
    control<QCheckBox>("auto_sixth_sense_box")->setChecked(false);

    const GameLaunchSettings shown = shown_launch_settings(m_parts.context);
    EXPECT_EQ(shown.client_index, k_client_win64);
    EXPECT_FALSE(shown.sound_effects);
    EXPECT_TRUE(shown.force_display_mode);
    EXPECT_EQ(shown.display_mode, k_display_windowed);
    EXPECT_FALSE(shown.auto_sixth_sense);

    // Without the window, the saved settings.
    m_parts.windows.settings_window = nullptr;
    // Nothing was saved in between and the controls still hold their changed values; clearing the
    // pointer alone switches the source to the saved lines.
    const GameLaunchSettings saved = shown_launch_settings(m_parts.context);
    EXPECT_EQ(saved.client_index, k_client_win32);
    EXPECT_TRUE(saved.sound_effects);
    EXPECT_FALSE(saved.force_display_mode);
    EXPECT_EQ(saved.display_mode, k_display_full_screen);
    EXPECT_TRUE(saved.auto_sixth_sense);
}

TEST_F(SettingsWindowTest, InvalidDirectoryIsRefusedAndNothingIsWritten) {
    test::write_file(data_file("settings_local.txt"), "as before\r\n");
    const TextList before = m_parts.state.local_settings;
    set_directory(m_dir / "missing");
    // The ticked box and the restart flag would each leave a trace if the save went on past the
    // folder check: a marker file and a second message. Exactly one message and no marker show
    // that it stops first.
    control<QCheckBox>("tls_box")->setChecked(true);
    m_parts.state.flags.restart_needed = true;
    m_window.show_on_first_tab();

    click_save();
    EXPECT_THAT(m_messages.texts(), ElementsAre("Not valid WoT Directory"));
    EXPECT_EQ(test::read_file(data_file("settings_local.txt")), "as before\r\n");
    EXPECT_FALSE(fs::exists(data_file("NEW_CONNECTION.txt")));
    EXPECT_EQ(m_parts.state.local_settings, before);
    EXPECT_TRUE(m_window.isVisible());
}

TEST_F(SettingsWindowTest, TlsBoxWritesOrRemovesTheMarkerOnSave) {
    // A copy, not a reference, because the save replaces the lines in the state and the marker is
    // compared with the old ones.
    const TextList before = m_parts.state.local_settings;
    set_directory(game());
    m_window.tick_tls_box();
    click_save();
    // The marker holds the settings as they were before this save.
    EXPECT_EQ(test::read_file(data_file("NEW_CONNECTION.txt")), crlf(before));

    control<QCheckBox>("tls_box")->setChecked(false);
    click_save();
    EXPECT_FALSE(fs::exists(data_file("NEW_CONNECTION.txt")));
}

TEST_F(SettingsWindowTest, SaveWhileRestartIsNeededEndsTheProgram) {
    StandInStartScreen screen;
    m_parts.windows.start_screen = &screen;
    screen.show();
    m_parts.state.flags.restart_needed = true;
    set_directory(game());
    m_window.show_game_directory_prompt();
    EXPECT_EQ(control<QTabWidget>("settings_tabs")->currentIndex(), 0);

    click_save();
    EXPECT_THAT(m_messages.texts(), ElementsAre("vorlix restart is needed"));
    // The restart flag does not hold back the save: the settings are on disk although the program
    // is ending. The end is seen here as both windows being closed.
    EXPECT_TRUE(fs::exists(data_file("settings_local.txt")));
    EXPECT_FALSE(screen.isVisible());
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(SettingsWindowTest, LanguageChangeLeavesOneSetOfCategoryEntries) {
    const auto block = [](const std::string& language, const std::string& save,
                          const std::string& tab, const std::string& window,
                          const std::string& category) {
        // Texts follow their key line. The category key is followed by one line for each slot, so
        // " B" belongs to the third slot and "empty" fills the second.
        return test::language_block(
            language, {"//save_Button", save, "//UserOptionTab1", tab, "//WindowsMode", window,
                       "//MainCat1-35", category + " A", "empty", category + " B"});
    };
    const TextList table = test::language_table(
        {"German", "English"}, {block("German", "speichern", "Allgemein", "Fenster", "Kat"),
                                block("English", "save", "General", "Window", "Cat")});
    AppState& state = m_parts.state;
    state.language_table = table;
    // The second slot is "empty" here as well as in the language blocks. It gets no entry in the
    // mod editor, so three slots give the two captions expected below.
    state.server_settings = test::ServerSettingsBuilder().categories({"a", "empty", "b"}).lines();
    m_window.show_language(language_shown(state));
    control<QTabWidget>("settings_tabs")->setCurrentIndex(2);
    m_window.show();
    // The clicks below aim at an item's visible rectangle, so the list has to be laid out on
    // screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));

    auto* languages = control<QListWidget>("language_list");
    // English comes twice on purpose: choosing the language already in use must also replace the
    // category entries and not add a second set.
    for (const char* language : {"German", "English", "English"}) {
        // Looked up again in every pass, since a change refills the list and item pointers from
        // the pass before would no longer be valid.
        const QList<QListWidgetItem*> item =
            languages->findItems(QString::fromLatin1(language), Qt::MatchExactly);
        ASSERT_EQ(item.size(), 1) << language;
        QTest::mouseClick(languages->viewport(), Qt::LeftButton, {},
                          languages->visualItemRect(item.front()).center());
        EXPECT_EQ(state.local_settings[local_settings_line::k_language], language);
    }
    EXPECT_THAT(m_mod_editor.captions, ElementsAre("Cat A", "Cat B"));
    // The state keeps a caption list of fixed length, whatever number of categories the mod editor
    // is given.
    EXPECT_EQ(state.language_texts.category_captions.size(), k_category_caption_count);
    EXPECT_EQ(state.language, "English");
    EXPECT_EQ(control<QPushButton>("save_button")->text(), "save");
    EXPECT_EQ(control<QTabWidget>("settings_tabs")->tabText(0), "General");
    EXPECT_EQ(control<QComboBox>("display_mode_box")->itemText(0), "Window");
    // The list is filled again by the change and keeps the chosen language selected.
    ASSERT_EQ(languages->selectedItems().size(), 1);
    EXPECT_EQ(languages->selectedItems().front()->text(), "English");
    // The display settings come back from the settings held in memory.
    EXPECT_EQ(control<QComboBox>("display_mode_box")->currentIndex(), 1);
}

TEST_F(SettingsWindowTest, BetaBoxWritesAndRemovesItsMarkerOnEveryClick) {
    auto* beta = control<QCheckBox>("beta_mode_box");
    // click() acts as a user does and emits the clicked signal, which setChecked() does not. The
    // marker follows each click at once, with no save.
    beta->click();
    EXPECT_EQ(test::read_file(data_file("BetaUpdate.txt")), "BetaGen\r\n");
    beta->click();
    EXPECT_FALSE(fs::exists(data_file("BetaUpdate.txt")));
}

TEST_F(SettingsWindowTest, ExternalAppsLoadAddAndDelete) {
    // Names and paths alternate. Three lines give two names and one path, the uneven case the
    // counts below start from.
    test::write_file(data_file("3rdparty.txt"), "Notes\r\n/apps/notes.exe\r\nOdd\r\n");
    // Showing the local settings is what loads the app file, so the file has to be written before
    // this call.
    m_window.show_local_settings(LocalSettingsView{});
    auto* names = control<QListWidget>("external_app_names_list");
    auto* paths = control<QListWidget>("external_app_paths_list");
    EXPECT_EQ(names->count(), 2);
    EXPECT_EQ(paths->count(), 1);
    EXPECT_THAT(m_mod_editor.apps.names, ElementsAre("Notes", "Odd"));

    control<QLineEdit>("new_app_name_edit")->setText("Calc");
    control<QLineEdit>("new_app_path_edit")->setText("/apps/calc.exe");
    control<QPushButton>("add_app_button")->click();
    // The name that had no path gets an empty one, so that the new pair stays a pair.
    EXPECT_EQ(test::read_file(data_file("3rdparty.txt")),
              "Notes\r\n/apps/notes.exe\r\nOdd\r\n\r\nCalc\r\n/apps/calc.exe\r\n");
    // Three paths for three names: the notes path, the empty one filled in for "Odd", and the new
    // one.
    EXPECT_EQ(paths->count(), 3);

    names->clearSelection();
    m_window.delete_selected_external_app();
    EXPECT_EQ(names->count(), 3) << "no selection, nothing deleted";

    while (names->count() > 0) {
        // Deleting works on the selection, so the first row is selected afresh in each pass until
        // names and paths run out together.
        names->setCurrentRow(0);
        m_window.delete_selected_external_app();
    }
    EXPECT_EQ(test::read_file(data_file("3rdparty.txt")), "");
    EXPECT_EQ(paths->count(), 0);
    EXPECT_THAT(m_mod_editor.apps.names, ::testing::IsEmpty());
}

// A locale without a language here is named, so the box is never empty.
TEST_F(SettingsWindowTest, ShowSystemLanguageNamesTheLanguageOrTheLocale) {
    for (const char* locale : {"de_DE.UTF-8", "sw_KE.UTF-8"}) {
        // Set anew for each pass and restored at its end, so the locale is read at the click and
        // not once at start-up. LC_ALL is used because it overrides LANG and the other locale
        // variables.
        test::ScopedEnv lc_all("LC_ALL", std::string(locale));
        control<QPushButton>("show_system_language_button")->click();
    }
    EXPECT_THAT(m_messages.texts(),
                ElementsAre("Deutsch (Deutschland)",
                            "No system language is known for the locale: sw_KE.UTF-8"));
}

}  // namespace
}  // namespace vorlix::gui
