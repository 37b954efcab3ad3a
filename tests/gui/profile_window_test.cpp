/*
 * Triggers the profile window's menu entries, list clicks and dialogs on a running controller,
 * then compares the window, the shared state in m_context and the files in the data and game
 * folders. A test gives its profiles and files first, calls finish_startup() and acts after that.
 * Message boxes and file dialogs block, so the object that answers them has to exist before the
 * action that opens them. Switches, imports and exports finish later on a worker, and the tests
 * wait until the controller is no longer busy. The last part measures whether the captions fit in
 * several languages.
 */
#include "gui/profiles/profile_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/language_table.h"
#include "gui/app/picture_tile.h"
#include "gui/mods/mod_editor_window.h"
#include "gui/profiles/rename_profile_dialog.h"
#include "gui/profiles/replay_window.h"
#include "profile_windows_fixture.h"
#include "zip_builder.h"

namespace vorlix::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ProfileWindowTest : public ProfileWindowsTest {
protected:
    // One dialog serves both renaming and importing; which of its two buttons is visible tells the
    // mode.
    gui::RenameProfileDialog& dialog() { return *m_profile_window.rename_dialog(); }

    // Makes a row the current profile without a real switch: highlight and state are set together,
    // but no mod files move and nothing is saved. The row must be a valid index into the profiles.
    void select(std::size_t row) {
        m_profile_window.show_profiles(row);
        m_context.state.current_profile = m_context.state.profiles[row];
    }

    // An archive as another player's export writes it.
    fs::path archive(bool with_favourites) {
        const fs::path file = m_root.path() / "shared.VX2C";
        std::vector<ZipTestEntry> entries{{"TEMPimpOPT\\options.txt", "//MOD_ID:512_BEGIN\r\n"}};
        // The favourites entry is what makes the import dialog offer its skins box, so both
        // archive forms are needed to see it shown and hidden.
        if (with_favourites) {
            entries.push_back({"TEMPimpOPT\\Fav.skin", "Some Skin\r\n"});
        }
        make_zip(file, entries);
        return file;
    }
};

TEST_F(ProfileWindowTest, IsTheProfileWindowOfItsSize) {
    EXPECT_EQ(m_profile_window.objectName(), "profile_window");
    EXPECT_EQ(m_profile_window.size(), QSize(560, 393));
    EXPECT_EQ(dialog().objectName(), "rename_profile_dialog");
    EXPECT_EQ(dialog().windowTitle(), "Rename Profile");
    EXPECT_EQ(m_profile_window.replay_window()->objectName(), "replay_window");
    QStringList items;
    for (const QAction* action : m_profile_window.profile_menu()->actions()) {
        // Separators become "-", so one comparison covers the texts, their order and their
        // grouping. The import and export actions are not on this level, although menu_action()
        // finds them by text.
        items.push_back(action->isSeparator() ? "-" : action->text());
    }
    EXPECT_EQ(items, QStringList({"Play a Replay Video for Test", "-", "Add a new Profile", "-",
                                  "Delete selected Profile", "-", "Rename selected Profile", "-",
                                  "Create a copy of selected Profile", "-", "Import / Export"}));
}

TEST_F(ProfileWindowTest, AddSelectsTheNewProfileEntryAndOpensTheEditor) {
    give_profile("Alpha");
    write_file(game() / "mods/1.0/old.wotmod", "mod");
    // The list file names the installed mod by its path below the game folder. That is how the
    // switch away from Alpha knows which file to take out of the game, as checked below.
    write_file(data() / "inf_active/Alpha/old.txt", "\\mods\\1.0\\old.wotmod\r\n");
    finish_startup("Alpha");
    int editor_opened = 0;
    QObject::connect(&m_controller, &gui::ProfileController::new_profile_edit_requested,
                     [&] { ++editor_opened; });
    menu_action("Add a new Profile")->trigger();
    EXPECT_EQ(editor_opened, 1);
    EXPECT_FALSE(m_start_screen.isVisible());
    // With one profile given, the new-profile entry stands behind it at index 1. Its stored name
    // is "neues profil".
    EXPECT_EQ(m_profile_window.selected_entry(), 1u);
    EXPECT_EQ(m_context.state.current_profile, "neues profil");
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/old.wotmod"));
    // The new-profile entry is no profile to come back to, so the settings hold "none" instead of
    // its name.
    EXPECT_EQ(m_context.state.local_settings[local_settings_line::k_profile], "none");
}

TEST_F(ProfileWindowTest, TheEditorOpensForTheSelectedEntryAndAddAsksForAName) {
    give_profile("Alpha");
    finish_startup("Alpha");
    gui::ModEditorWindow editor(m_context.context);
    // From here on the editor window reacts to the controller's requests; without the connection
    // the button and the menu entry would leave it closed.
    editor.connect_profile_controller(m_controller);
    auto* field = editor.findChild<QLineEdit*>("profile_name_edit");

    m_profile_window.findChild<QPushButton*>("edit_profile_button")->click();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(field->text(), "Alpha");
    // An existing profile's name is shown but locked, since renaming has its own dialog. Adding a
    // profile empties the same field and unlocks it.
    EXPECT_FALSE(field->isEnabled());

    menu_action("Add a new Profile")->trigger();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->isEnabled());
    EXPECT_TRUE(editor.findChild<QLabel*>("profile_name_marker")->isVisible());
}

TEST_F(ProfileWindowTest, RenameThroughTheDialog) {
    give_profile("Alpha");
    give_profile("Beta");
    finish_startup("Alpha");
    select(0);
    menu_action("Rename selected Profile")->trigger();
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().name_field()->text(), "Alpha");
    EXPECT_TRUE(dialog().rename_button()->isVisible());
    EXPECT_FALSE(dialog().import_button()->isVisible());

    // A name in use is refused and the dialog stays.
    {
        // The refusal opens a modal box inside the click, so the closer must already be there or
        // mouseClick would not return.
        MessageBoxCloser boxes;
        dialog().name_field()->setText("Beta");
        QTest::mouseClick(dialog().rename_button(), Qt::LeftButton);
        EXPECT_EQ(boxes.texts().size(), 1u);
        EXPECT_TRUE(dialog().isVisible());
    }
    dialog().name_field()->setText("Gamma");
    QTest::mouseClick(dialog().rename_button(), Qt::LeftButton);
    EXPECT_FALSE(dialog().isVisible());
    // The renamed profile keeps its place: Gamma sorts behind Beta but stays first, and the
    // new-profile entry stays last.
    EXPECT_THAT(m_context.state.profiles, ElementsAre("Gamma", "Beta", "neues profil"));
    EXPECT_EQ(m_profile_window.findChild<QListWidget*>("profile_list")->item(0)->text(), "Gamma");
    EXPECT_TRUE(fs::is_directory(data() / "inf_active/Gamma"));
    EXPECT_FALSE(fs::exists(data() / "inf_active/Alpha"));
    EXPECT_THAT(load_text_list(data() / "user_profiles.txt"),
                ElementsAre("Gamma", "Beta", "neues profil"));
    EXPECT_TRUE(logged("INFO: Profile Rename OK: Gamma"));
}

// user_profiles.txt keeps the Windows program's 8-bit code page: the window must show its names
// as Unicode and a rename must write the code page's bytes, or the Windows program reads
// another name.
TEST_F(ProfileWindowTest, EightBitProfileNamesShowAsUnicodeAndRenamesStoreTheCodePage) {
    const fs::path list_file = data() / "user_profiles.txt";
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows:
    // the "e" would become part of it. The byte \x81 has no character of its own in Windows-1252
    // and still has to survive loading and saving.
    write_file(list_file, join_lines({"Gr\xFCn",
                                      "Stra\xDF"
                                      "e caf\xE9 \x81",
                                      "neues profil"}));
    // The folder on disk carries the name in UTF-8, while the list file holds it as single bytes.
    // The two forms must meet in the same profile.
    fs::create_directories(data() / "inf_active/Gr\xC3\xBCn");
    // The file was written by hand, so the state is loaded from it again before the startup looks
    // for the profile.
    m_context.state.profiles = load_profile_list(m_context.state.data);
    finish_startup("Gr\xC3\xBCn");
    auto* list = child<QListWidget>(m_profile_window, "profile_list");
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) {
        shown << list->item(row)->text();
    }
    EXPECT_EQ(shown,
              (QStringList{QString::fromUtf8("Gr\u00FCn"),
                           QString::fromUtf8("Stra\u00DFe caf\u00E9 \u0081"), "neues profil"}));

    struct Rename {
        const char* name;
        std::string stored;  // empty: refused, the file stays as it was
    };
    // The renames run one after another on row 0, each starting from the name the last accepted
    // one left. The euro sign is one byte, \x80, in the code page although its Unicode number is
    // far above 255, so a plain test for values below 256 would refuse it wrongly. The Cyrillic
    // and the Chinese characters have no byte there at all.
    const std::vector<Rename> renames{
        {"M\u00FC\u00DFig \u00E9", "M\xFC\xDFig \xE9"},
        {"\u041F\u0430\u043D\u0435\u043B\u0438 \u0443\u0440\u043E\u043D\u0430", ""},
        {"Preis 5\u20AC", "Preis 5\x80"},
        {"\u540D\u524D", ""},
    };
    for (const Rename& rename : renames) {
        const QString name = QString::fromUtf8(rename.name);
        // Comparing the raw bytes shows that a refused name leaves the file as it was, not merely
        // that the list reads the same.
        const std::string before = read_file(list_file);
        select(0);
        menu_action("Rename selected Profile")->trigger();
        ASSERT_TRUE(dialog().isVisible());
        MessageBoxCloser boxes;
        dialog().name_field()->setText(name);
        QTest::mouseClick(dialog().rename_button(), Qt::LeftButton);
        if (rename.stored.empty()) {
            ASSERT_EQ(boxes.texts().size(), 1u) << rename.name;
            EXPECT_THAT(boxes.texts()[0],
                        ::testing::HasSubstr("cannot be stored in the code page"));
            EXPECT_EQ(read_file(list_file), before) << rename.name;
            EXPECT_NE(list->item(0)->text(), name);
            // A refused rename keeps the dialog open; it is hidden here so that the next round
            // opens it afresh with the current name.
            dialog().hide();
            continue;
        }
        EXPECT_TRUE(boxes.texts().empty()) << rename.name;
        EXPECT_FALSE(dialog().isVisible()) << rename.name;
        EXPECT_EQ(split_lines(read_file(list_file)).at(0), rename.stored) << rename.name;
        EXPECT_EQ(list->item(0)->text(), name);
        // The folder takes the UTF-8 name even though the list file stores the code page's bytes.
        EXPECT_TRUE(fs::is_directory(data() / "inf_active" / rename.name)) << rename.name;
    }
    // Saving writes the neighbours too. After two accepted renames the second name must still have
    // its original bytes, \x81 included.
    EXPECT_EQ(split_lines(read_file(list_file)).at(1),
              "Stra\xDF"
              "e caf\xE9 \x81");
}

// One misclick in the menu must not cost a profile: the question names it, "No" keeps it, and
// after "Yes" the local settings no longer name it.
TEST_F(ProfileWindowTest, DeleteAsksFirstThenRemovesTheSelectedProfile) {
    give_profile("Alpha");
    give_profile("Beta");
    write_file(data() / "OPT/Beta.txt", "options");
    finish_startup("Beta");
    m_context.state.local_settings[local_settings_line::k_profile] = "Beta";
    {
        // This answerer ends with its block, before the one that says "Yes" is made, so the two
        // never compete for the same question.
        QuestionAnswerer no("No");
        m_profile_window.show_profiles(1u);
        menu_action("Delete selected Profile")->trigger();
        ASSERT_EQ(no.asked, 1);
        EXPECT_THAT(no.questions.front(), HasSubstr("\"Beta\""));
        EXPECT_THAT(m_context.state.profiles, ElementsAre("Alpha", "Beta", "neues profil"));
        EXPECT_TRUE(fs::exists(data() / "OPT/Beta.txt"));
        EXPECT_FALSE(logged("INFO: Profile Deleted: Beta"));
    }
    QuestionAnswerer yes("Yes");
    m_profile_window.show_profiles(1u);
    menu_action("Delete selected Profile")->trigger();
    EXPECT_EQ(yes.asked, 1);
    EXPECT_THAT(m_context.state.profiles, ElementsAre("Alpha", "neues profil"));
    // Read from disk again: the reset must have been saved, or the next start would look for a
    // profile that is gone.
    EXPECT_EQ(load_local_settings_list(m_context.state.data)[local_settings_line::k_profile],
              "none");
    EXPECT_EQ(m_profile_window.findChild<QListWidget*>("profile_list")->count(), 2);
    EXPECT_FALSE(fs::exists(data() / "inf_active/Beta"));
    EXPECT_FALSE(fs::exists(data() / "OPT/Beta.txt"));
    // The highlight is not passed on to a neighbour. A second delete right after the first
    // therefore has no profile to act on.
    EXPECT_EQ(m_profile_window.selected_entry(), std::nullopt);
    EXPECT_TRUE(logged("INFO: Profile Deleted: Beta"));
    // The new-profile entry is never deleted, nor asked about.
    m_profile_window.show_profiles(1u);
    // After the deletion index 1 is the new-profile entry. The answerer would still say "Yes", so
    // the unchanged count of 1 proves that no question came up.
    menu_action("Delete selected Profile")->trigger();
    EXPECT_EQ(yes.asked, 1);
    EXPECT_THAT(m_context.state.profiles, ElementsAre("Alpha", "neues profil"));
}

// ---- the highlighted entry is the profile in the game ----

class ProfileListTest : public ProfileWindowTest {
protected:
    // The setup sits in the constructor, where gtest's ASSERT macros cannot be used, hence EXPECT.
    // The clicks aim at item rectangles, so the window has to be on screen and laid out before a
    // test begins.
    ProfileListTest() {
        give_profile("Alpha");
        give_profile("Beta");
        finish_startup("Alpha");
        m_profile_window.show_profiles(0u);
        m_profile_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_profile_window));
    }

    QListWidget* list() { return m_profile_window.findChild<QListWidget*>("profile_list"); }
    // The rectangle is in the viewport's coordinates, which is why the mouse events go to the
    // viewport and not to the list itself.
    QPoint centre_of(int row) { return list()->visualItemRect(list()->item(row)).center(); }

    // A right-click as the desktop delivers it: the press, then the request for the menu.
    void right_click(int row) {
        // QTest sends just the press and the release; the context menu request normally comes from
        // the platform and has to be sent separately.
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, centre_of(row));
        QContextMenuEvent request(QContextMenuEvent::Mouse, centre_of(row),
                                  list()->viewport()->mapToGlobal(centre_of(row)));
        QApplication::sendEvent(list()->viewport(), &request);
        EXPECT_TRUE(m_profile_window.profile_menu()->isVisible());
        // An open popup menu would catch the input of the steps that follow.
        m_profile_window.profile_menu()->hide();
    }

    void wait_for_switch() {
        // Both conditions count: clicks on the list have no effect while it is disabled, so an
        // idle controller alone does not make it ready for the next step.
        ASSERT_TRUE(serve_until([&] { return !m_controller.busy() && list()->isEnabled(); }));
    }
};

// Whatever the player does to the list short of a switch, the menu's operations act on the
// profile in the game: the highlight stays on it.
TEST_F(ProfileListTest, OnlyASwitchMovesTheHighlight) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a right-click on another entry", [this] { right_click(1); }},
        {"an arrow key",
         [this] {
             // Key events move the list's current item, first from row 0 to row 1 and then to the
             // last row. Highlight and profile must not follow that move.
             list()->setFocus();
             QTest::keyClick(list(), Qt::Key_Down);
             QTest::keyClick(list(), Qt::Key_End);
         }},
        {"a click refused while the game runs",
         [this] {
             MessageBoxCloser boxes;
             // The flag makes the controller see a running game. It is set back right after the
             // click, or the copy at the end of the test would run under it too.
             m_game_running = true;
             QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, centre_of(1));
             m_game_running = false;
             EXPECT_THAT(boxes.texts(),
                         ElementsAre("Close World of Tanks first (WorldOfTanks.exe)"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(m_profile_window.selected_entry(), 0u);
        EXPECT_EQ(m_context.state.current_profile, "Alpha");
        // The rename dialog serves as a probe: the name it proposes is the profile the menu would
        // act on. Hiding it leaves that profile unrenamed.
        menu_action("Rename selected Profile")->trigger();
        EXPECT_EQ(dialog().name_field()->text(), "Alpha");
        dialog().hide();
    }
    // The copy comes from Alpha even after all the cases above. It is placed behind Beta and
    // before the new-profile entry, thus at index 2, and becomes the current profile by a real
    // switch.
    menu_action("Create a copy of selected Profile")->trigger();
    wait_for_switch();
    EXPECT_THAT(m_context.state.profiles,
                ElementsAre("Alpha", "Beta", "Alpha_COPY", "neues profil"));
    EXPECT_TRUE(logged("INFO: Profile COPY OK: Alpha_COPY"));
    EXPECT_EQ(m_profile_window.selected_entry(), 2u);
    EXPECT_EQ(m_context.state.current_profile, "Alpha_COPY");
}

// A click, or the keyboard's focus moved to an entry and Enter, switches and highlights it.
TEST_F(ProfileListTest, AClickOrEnterSwitchesToTheEntry) {
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, centre_of(1));
    wait_for_switch();
    EXPECT_EQ(m_profile_window.selected_entry(), 1u);
    EXPECT_EQ(m_context.state.current_profile, "Beta");
    // A completed switch is also written to the settings file, so the next start finds Beta.
    EXPECT_EQ(load_text_list(data() / "settings_local.txt")[local_settings_line::k_profile],
              "Beta");

    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(m_profile_window.selected_entry(), 1u) << "the focus moves, the highlight stays";
    // The Up key has moved the focus from row 1 to row 0; Enter then switches to the focused row,
    // not to the highlighted one.
    QTest::keyClick(list(), Qt::Key_Return);
    wait_for_switch();
    EXPECT_EQ(m_profile_window.selected_entry(), 0u);
    EXPECT_EQ(m_context.state.current_profile, "Alpha");
    const TextList lines = m_context.state.log.lines();
    // The logged line goes on after the name, so only its start is compared. The space at the end
    // keeps a longer name such as "Alpha_COPY" from matching.
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.starts_with("INFO: Profile loading finished: Alpha ");
    }));
}

// The open dialog, the rename dialog in import mode, then the switch to the imported profile on
// its worker; "Import OK" comes when the switch has ended.
TEST_F(ProfileWindowTest, ImportThroughTheDialogs) {
    give_profile("Alpha");
    finish_startup("Alpha");
    m_profile_window.show();
    {
        // The answerer has to live through the trigger, which opens the file dialog and returns
        // once it is answered. The import itself waits for the name in the next dialog.
        FileDialogAnswer answer(archive(true));
        menu_action("Import Profile")->trigger();
        EXPECT_EQ(answer.answered(), 1);
    }
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_TRUE(dialog().import_button()->isVisible());
    EXPECT_FALSE(dialog().rename_button()->isVisible());
    EXPECT_TRUE(dialog().skins_box()->isVisible());
    // The archive brings favourites, but taking them over is the player's choice, so the box
    // starts unticked. The missing Fav.skin at the end depends on this.
    EXPECT_FALSE(dialog().skins_box()->isChecked());
    // The profile window stays locked while the import waits for its name, so no other operation
    // can start over the extracted files.
    EXPECT_FALSE(m_profile_window.isEnabled());

    MessageBoxCloser boxes;
    dialog().name_field()->setText("Imported");
    QTest::mouseClick(dialog().import_button(), Qt::LeftButton);
    // The box alone is not enough to wait for: the controller must be idle too before the windows
    // and the state can be compared.
    ASSERT_TRUE(serve_until([&] { return !boxes.texts().empty() && !m_controller.busy(); }));
    EXPECT_THAT(boxes.texts(), ElementsAre("Import OK"));
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(m_profile_window.isEnabled());
    EXPECT_TRUE(m_start_screen.isEnabled());
    EXPECT_THAT(m_context.state.profiles, ElementsAre("Alpha", "Imported", "neues profil"));
    EXPECT_EQ(m_context.state.current_profile, "Imported");
    // The archive's options.txt becomes the new profile's own file under OPT with its content
    // unchanged.
    EXPECT_EQ(read_file(data() / "OPT/Imported.txt"), "//MOD_ID:512_BEGIN\r\n");
    EXPECT_FALSE(fs::exists(data() / "Fav.skin")) << "the box was not ticked";
    EXPECT_FALSE(fs::exists(data() / "TEMPimpOPT"));
    EXPECT_TRUE(logged("INFO: Profile Import OK: Imported"));
    const TextList lines = m_context.state.log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("INFO: Profile loading finished: Imported ");
    }));
}

TEST_F(ProfileWindowTest, ClosingTheImportDialogUndoesTheExtraction) {
    give_profile("Alpha");
    finish_startup("Alpha");
    m_profile_window.show();
    {
        FileDialogAnswer answer(archive(false));
        menu_action("Import Profile")->trigger();
    }
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_FALSE(dialog().skins_box()->isVisible());
    // The archive is unpacked before the name is asked for, so closing the dialog finds a folder
    // it has to remove.
    ASSERT_TRUE(fs::exists(data() / "TEMPimpOPT"));
    dialog().close();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(m_profile_window.isEnabled());
    EXPECT_FALSE(fs::exists(data() / "TEMPimpOPT"));
    EXPECT_THAT(m_context.state.profiles, ElementsAre("Alpha", "neues profil"));
}

// The save dialog proposes the profile's name and opens in the player's home, later in the folder
// the last archive went to, never in the program's working folder.
TEST_F(ProfileWindowTest, ExportWritesTheArchiveOnAWorker) {
    give_profile("Alpha");
    write_file(data() / "inf_active/Alpha/512.txt", "\\mods\\1.0\\a.wotmod\r\n");
    finish_startup("Alpha");
    const fs::path target = m_root.path() / "exports" / "mine.VX2C";
    fs::create_directories(target.parent_path());
    FileDialogAnswer answer(target);
    // The second run checks the remembered folder: the first proposal opens in the home folder,
    // the second where the first archive went. It also exports onto a file that already exists.
    for (int run = 0; run < 2; ++run) {
        select(0);
        // The space at the end belongs to the action's text and is needed to find it.
        menu_action("Export Profile ")->trigger();
        ASSERT_TRUE(serve_until([&] { return !m_controller.busy(); }));
    }
    EXPECT_TRUE(fs::exists(target));
    EXPECT_TRUE(logged("INFO: Profile Export OK: " + target.string()));
    EXPECT_TRUE(m_profile_window.isEnabled());
    // One answerer serves both runs and collects what each dialog proposed, in order.
    EXPECT_THAT(answer.folders(),
                ElementsAre(QDir::homePath().toStdString(), target.parent_path().string()));
    EXPECT_THAT(answer.proposed_names(), ElementsAre("Alpha.VX2C", "Alpha.VX2C"));
}

// ---- no text is cut off, in English and in German ----

struct Language {
    const char* name;
    std::map<std::string, std::string, std::less<>> captions;
};

// Long forms of the German captions, longer than the demo's, so that the sizes keep room.
const Language k_german{"German",
                        {{"//PlayVanilla", "Vanilla spielen (ohne Mods)"},
                         {"//PlayLight", "Mit wenigen Mods spielen"},
                         {"//PlayStandard", "Mit Standard-Mods spielen"},
                         {"//SkinSection", "Skin-Bereich"},
                         {"//PlayCustom", "Eigenes Profil spielen"},
                         {"//EditCustom", "Eigenes Profil bearbeiten"},
                         {"//createacustomprofileofthis", "Eigenes Profil aus diesem erstellen"},
                         {"//Settings", "Einstellungen"},
                         {"//ChangeLog", "Änderungen"},
                         {"//BugReportButton", "Fehlerbericht"},
                         {"//DonateButton", "Spenden"},
                         {"//NewestDonator", "Neueste Spende"},
                         {"//BiggestDonator", " Größter Spender"},
                         {"//addAnewProfile", "Ein neues Profil hinzufügen"},
                         {"//DeleteSelectedProfile", "Gewähltes Profil löschen"},
                         {"//RenameProfile", "Gewähltes Profil umbenennen"},
                         {"//CopyOfProfile", "Kopie des gewählten Profils erstellen"},
                         {"//Import / Export", "Import / Export"},
                         {"//ExportSingle", "Profil exportieren"},
                         {"//ImportSingle", "Profil importieren"},
                         {"//EditProfile", "Profil bearbeiten"},
                         {"//PlayGame", "Spiel starten"},
                         {"//PlayReplayButton", "Replay abspielen"}}};

// The demo languages' block for `language`, where the demo has one.
std::map<std::string, std::string, std::less<>> demo_captions(const std::string& language) {
    const fs::path file = fs::path(VORLIX_DEMO_SERVER_DIR) / "QenMod4/VorlixNEW/languages.txt";
    // Without the demo's file the map is empty, and the test then measures the built-in captions
    // again instead of failing.
    if (!fs::exists(file)) {
        return {};
    }
    return apply_language_by_name(load_language_table(file), language).captions;
}

// Every label and button shows its whole text in its current font, and bold where the mouse
// makes it bold.
void expect_texts_fit(const QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // Pictures and empty labels have no text to cut off, and a wrapping label breaks its text
        // over lines, so its one-line width says nothing.
        if (label->text().isEmpty() || !label->pixmap().isNull() || label->wordWrap()) {
            continue;
        }
        QFont bold = label->font();
        bold.setBold(true);
        // Labels directly inside a CaptionPanel turn bold under the mouse, and bold text is
        // usually wider. They are measured in bold here, as the size hint knows just the present
        // font.
        const bool hover_bold = qobject_cast<const gui::CaptionPanel*>(label->parentWidget());
        const int needed =
            hover_bold ? QFontMetrics(bold).horizontalAdvance(label->text()) + 2 * label->margin()
                       : label->sizeHint().width();
        EXPECT_LE(needed, label->contentsRect().width() + label->contentsMargins().left() +
                              label->contentsMargins().right())
            << window.objectName().toStdString() << " " << label->objectName().toStdString() << ": "
            << label->text().toStdString();
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) {
            continue;
        }
        // A push button's size hint is never below the style's minimum width; what must fit
        // is the text within the style sheet's padding and border (and a drop-down's arrow).
        int needed = button->sizeHint().width();
        // The text needs 13 pixels on each side, so a text 100 pixels wide asks for a button of at
        // least 126.
        if (qobject_cast<const QPushButton*>(button) != nullptr) {
            needed = button->fontMetrics().horizontalAdvance(button->text()) + 2 * 13;
        } else if (const auto* tool = qobject_cast<const QToolButton*>(button);
                   tool != nullptr && tool->menu() != nullptr) {
            // A tool button with a menu needs 20 pixels more for its arrow: the same 100 pixels of
            // text then ask for 146.
            needed = button->fontMetrics().horizontalAdvance(button->text()) + 2 * 13 + 20;
        }
        EXPECT_LE(needed, button->width())
            << window.objectName().toStdString() << " " << button->objectName().toStdString()
            << ": " << button->text().toStdString();
    }
}

TEST_F(ProfileWindowTest, NoTextIsCutOffInEnglishOrGerman) {
    give_profile("Alpha");
    finish_startup("Alpha");
    m_profile_window.show();
    // The dialog and the replay window are shown as well, because a window that was never shown
    // may not have its final layout, and the widths measured would mean nothing.
    dialog().show_import(true, false);
    m_profile_window.replay_window()->show();
    // An empty caption map leaves the built-in texts in place, so the first round measures the
    // design itself. The long German forms come last and ask for more room than the demo's.
    std::vector<Language> languages{{"designed", {}},
                                    {"English demo", demo_captions("English")},
                                    {"German demo", demo_captions("German")},
                                    k_german};
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        LanguageShown shown;
        shown.texts.captions = language.captions;
        shown.languages = {"German", "English"};
        shown.selected = "German";
        shown.mods_counter = "Mods: 0";
        shown.skins_counter = "Skins: 0";
        m_start_screen.show_language(shown);
        // The rename dialog and the replay window get no call of their own; they are measured
        // after the profile window has taken the language.
        m_profile_window.show_language(shown);
        // New texts can leave layout requests in the event queue. They have to be handled before
        // the measuring, or the old widths would be compared with the new texts.
        QCoreApplication::processEvents();
        for (const QWidget* window : std::initializer_list<const QWidget*>{
                 &m_start_screen, &m_profile_window, &dialog(), m_profile_window.replay_window()}) {
            expect_texts_fit(*window);
        }
    }
}

}  // namespace
}  // namespace vorlix::test
