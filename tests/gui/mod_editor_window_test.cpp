/*
 * Drives the mod editor window as a player would, with ticks, clicks, typing and closing, and
 * checks what reaches the game folder, the log, the message boxes and the neighbouring windows. A
 * test first lays out archives and data files, then opens the window on a catalog, acts on its
 * widgets and reads the result. Downloads, batches and verify runs go on after the triggering call
 * has returned, so those tests pump events with serve_until before they check. Local recorder
 * objects stand in for the other windows through pointers in the shared program context, which are
 * cleared again before the recorders go out of scope.
 */
#include "gui/mods/mod_editor_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/language_table.h"
#include "core/server_settings.h"
#include "gui/app/live_log_window.h"
#include "mod_editor_window_fixture.h"
#include "mods/batch_install.h"
#include "mods/install_engine.h"
#include "option_catalog_builder.h"
#include "scoped_env.h"
#include "window_test_context.h"

namespace vorlix::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// "Tools" is a single category, "Looks" is not.
class ModEditorWindowTest : public ModEditorWindowFixture {
protected:
    // The base set-up runs first, and the texts are then added to its state. They have to be in
    // place before open() makes the window. The three button captions are German so that a test
    // can tell stored texts from built-in English ones.
    void SetUp() override {
        ModEditorWindowFixture::SetUp();
        AppState& state = m_program.state;
        state.language_texts.messages[StoredMessage::not_compatible] = "Not compatible with";
        state.language_texts.messages[StoredMessage::save_changes_before_quit] = "Save changes?";
        state.language_texts.messages[StoredMessage::yes] = "Ja";
        state.language_texts.messages[StoredMessage::no] = "Nein";
        state.language_texts.messages[StoredMessage::abort] = "Abbrechen";
    }

    // Builds one catalog line of six comma-separated fields: record("A", "Tools") gives "Mod
    // A,A,Tools,01.01.2026,none,none". List items are looked up by the name "Mod A", while files
    // and installed() go by the id "A".
    static std::string record(const std::string& id, const std::string& category) {
        return "Mod " + id + "," + id + "," + category + ",01.01.2026,none,none";
    }

    // The window opened for profile Main on category `category`.
    void open(const TextList& catalog, const std::string& category) {
        m_program.state.mod_catalog = catalog;
        m_window = std::make_unique<gui::ModEditorWindow>(m_program.context);
        Categories categories;
        categories.keys = {"Tools", "Looks"};
        categories.single_categories = {"emptySingle", "Tools"};
        categories.columns = 2;
        // The captions differ from the keys on purpose: a click or a message has to use "Optik"
        // where the catalog line says "Looks".
        m_window->show_categories(categories, {{"Tools", "Werkzeug"}, {"Looks", "Optik"}});
        m_window->open_for_profile("Main");
        // Any category other than "Tools" ends up on "Optik", so a new category needs its own
        // caption here as well as in the lists above.
        click_caption(category == "Tools" ? "Werkzeug" : "Optik");
    }

    // Searches by the visible text, which must match exactly. A miss is recorded as a failure of
    // the running test and yields null.
    QRadioButton* caption(const QString& text) const {
        for (auto* button : m_window->findChildren<QRadioButton*>()) {
            if (button->text() == text) {
                return button;
            }
        }
        ADD_FAILURE() << "no caption " << text.toStdString();
        return nullptr;
    }
    void click_caption(const QString& text) {
        // The captions are laid out once the window has served its events.
        QCoreApplication::processEvents();
        // On the indicator: a radio button takes clicks only on its indicator and text.
        QRadioButton* button = caption(text);
        // Six pixels from the left edge at half height lands on the indicator, whatever the length
        // of the caption.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        QCoreApplication::processEvents();
    }

    // Compares whole lines, so a prefix such as "ERROR: " or "INFO: " belongs in the argument.
    bool log_has(const std::string& line) const {
        const TextList lines = m_program.state.log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Installs through the engine, without the window. Call it before open() so that the window
    // finds the mod in place and shows it ticked. The content "content <id>" makes files of
    // different mods distinguishable.
    void install(const std::string& id) {
        put_cached_archive(id, "content " + id);
        install_mod_files(context(), id);
    }
};

// Mod A is installed and B lies on the server only. Both are in the single category, so ticking B
// has to displace A at once, before the install button is pressed.
TEST_F(ModEditorWindowTest, TickingInASingleCategoryUnticksTheOtherAndRemovesItsFiles) {
    install("A");
    put_server_archive("B", "content B");
    open({record("A", "Tools"), record("B", "Tools")}, "Tools");
    ASSERT_EQ(item("Mod A")->checkState(), Qt::Checked);

    tick("Mod B");

    EXPECT_EQ(item("Mod A")->checkState(), Qt::Unchecked);
    EXPECT_EQ(item("Mod B")->checkState(), Qt::Checked);
    EXPECT_FALSE(installed("A"));
    EXPECT_FALSE(std::filesystem::exists(game() / "mods/1.0/A.wotmod"));
    // The number counts marked mods that still await installation: B is one, while A is already
    // gone.
    EXPECT_EQ(install_button()->text().toStdString(), "Install (1)");
    EXPECT_TRUE(list()->isEnabled());
}

// A list names files only: the folders that the removal leaves empty go with them (one below the
// version folder, one beside it as XVM configurations have it), the version folders and a folder
// that still holds the player's file stay.
TEST_F(ModEditorWindowTest, UntickingAModTakesTheFoldersItsRemovalEmptiedButNotTheVersionFolders) {
    put_cached_archive("X", "content X");
    write_file(data() / "FILES/X/res_mods/1.0/configs/xvm/demo/x.xc", "xc");
    write_file(data() / "FILES/X/res_mods/configs/xvm/demo/battle.xc", "battle");
    // The player's file shares the folder res_mods/1.0/configs with the mod, so that folder must
    // survive while xvm/demo below it goes.
    write_file(game() / "res_mods/1.0/configs/mine.txt", "mine");
    // Runs after the two extra files are written, so that the installation takes them along into
    // the game folder.
    install_mod_files(context(), "X");
    open({record("X", "Looks")}, "Looks");
    ASSERT_EQ(item("Mod X")->checkState(), Qt::Checked);
    select("Mod X");

    item("Mod X")->setCheckState(Qt::Unchecked);
    QCoreApplication::processEvents();

    EXPECT_FALSE(installed("X"));
    // Comparing the complete tree also catches leftovers. The folder mods/1.0 stays although it is
    // now empty, whereas res_mods/configs disappears with its last file.
    EXPECT_EQ(tree_entries(game()),
              (std::vector<std::string>{"mods", "mods/1.0", "res_mods", "res_mods/1.0",
                                        "res_mods/1.0/configs", "res_mods/1.0/configs/mine.txt"}));
}

TEST_F(ModEditorWindowTest, TickingAnIncompatibleModShowsTheMessageAndLeavesItUnticked) {
    install("A");
    put_server_archive("B", "content B");
    // The file is named after the mod being ticked and lists ids, here A. The message translates
    // that id into the name and category caption: "Mod A (Optik)".
    write_file(data() / "MEDIA/B_IncompatibleWith.txt", "A\r\n");
    open({record("A", "Looks"), record("B", "Looks")}, "Looks");
    // Has to exist before the tick, because the message appears while the tick is being handled.
    MessageBoxCloser boxes;

    tick("Mod B");

    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "Not compatible with Mod A (Optik)");
    EXPECT_EQ(item("Mod B")->checkState(), Qt::Unchecked);
    EXPECT_TRUE(installed("A"));
    // The refused tick leaves no mark behind, and the installed A does not count.
    EXPECT_EQ(install_button()->text().toStdString(), "Install (0)");
}

TEST_F(ModEditorWindowTest, SelectingAModFetchesItsMediaAndLeavesAMissingPictureEmpty) {
    // Only pictures 1 and 3 and a description, and the archive not cached yet: the loader
    // fetches it from the server after the click has returned.
    QImage picture(8, 8, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it is filled before it is encoded.
    picture.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Real JPEG data is needed: bytes that cannot be decoded would leave the pixmap null, just
    // like a missing picture.
    ASSERT_TRUE(picture.save(&buffer, "JPG"));
    const std::string bytes = jpeg.toStdString();
    // The entry names use backslashes as separators. Number 2 is left out, so the middle small
    // picture must stay empty while its neighbours are filled.
    make_zip(server_file("B_media.zip"), {{"MEDIA\\B-1.jpg", bytes},
                                          {"MEDIA\\B-3.jpg", bytes},
                                          {"MEDIA\\B_info.txt", "About B\r\n"}});
    open({record("B", "Looks")}, "Looks");

    list()->setCurrentItem(item("Mod B"));
    const auto picture_shown = [&](const char* name) {
        return !m_window->findChild<QLabel*>(name)->pixmap().isNull();
    };
    // The large picture is the signal that loading is done. The small pictures and the description
    // are checked without further waiting, so they must be in place by then.
    ASSERT_TRUE(serve_until([&] { return picture_shown("large_picture"); }));

    EXPECT_TRUE(picture_shown("small_picture_1"));
    EXPECT_FALSE(picture_shown("small_picture_2"));
    EXPECT_TRUE(picture_shown("small_picture_3"));
    // The line end of "About B\r\n" must not show up in the text field.
    EXPECT_EQ(m_window->findChild<QPlainTextEdit*>("description_memo")->toPlainText().toStdString(),
              "About B");
    EXPECT_TRUE(std::filesystem::exists(data() / "ZIP/B_media.zip"));
}

// A click on the check box of an item below the highlighted one: the list widget leaves its
// highlight where it was, and the editor must not work on another mod than the one it shows.
TEST_F(ModEditorWindowTest, UntickingAnotherItemKeepsHighlightMediaAndOptionsOnThatMod) {
    // Both mods are installed, so both start ticked and a click on the second one's check box is
    // an untick. Each has its own description, which tells whose media the window shows.
    for (const std::string id : {"A", "B"}) {
        make_zip(server_file(id + "_media.zip"), {{"MEDIA\\" + id + "_info.txt", "About " + id}});
        install(id);
    }
    // The option entry is for B alone, the mod the click will land on.
    write_file(data() / "optionenkatalog.txt",
               catalog_text("B", {{1, "SR", {{"b1", {}}, {"b2", {}}}, "0", "Size"}}));
    open({"Demo Crosshair,A,Looks,01.01.2026,none,none",
          "Sniper Crosshair,B,Looks,01.01.2026,none,none"},
         "Looks");
    const auto description = [&] {
        return m_window->findChild<QPlainTextEdit*>("description_memo")
            ->toPlainText()
            .toStdString();
    };
    // Waiting for A's text proves that the first item is highlighted after opening. Without this
    // step, B's text later on would not show that the click caused the change.
    ASSERT_TRUE(serve_until([&] { return description() == "About A"; }));

    const QRect sniper = list()->visualItemRect(item("Sniper Crosshair"));
    // A real mouse click at the left end of the row, since setCheckState would bypass the list's
    // mouse handling. The assertion after it confirms that the check box was hit and not the name
    // beside it.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                      QPoint(sniper.left() + 8, sniper.center().y()));
    ASSERT_EQ(item("Sniper Crosshair")->checkState(), Qt::Unchecked);

    EXPECT_EQ(list()->currentItem(), item("Sniper Crosshair"));
    EXPECT_EQ(m_window->editor().selected_mod(), "B");
    EXPECT_TRUE(serve_until([&] { return description() == "About B"; })) << description();
    auto* options = m_window->findChild<QAbstractButton*>("options_button");
    ASSERT_TRUE(options->isVisible());
    options->click();
    EXPECT_EQ(m_window->findChild<QLabel*>("options_title")->text().toStdString(),
              "Sniper Crosshair");
    // The mod highlighted before the click must keep its tick.
    EXPECT_EQ(item("Demo Crosshair")->checkState(), Qt::Checked);
}

// C1 and C2 are in the cache and on the server, U on the server only, so one batch goes through
// both ways of getting an archive.
TEST_F(ModEditorWindowTest, BatchOfCachedAndUncachedModsRunsToTheCompletionLines) {
    for (const std::string id : {"C1", "C2"}) {
        put_cached_archive(id, "content " + id);
        put_server_archive(id, "content " + id);
    }
    put_server_archive("U", "content U");
    open({record("C1", "Looks"), record("C2", "Looks"), record("U", "Looks")}, "Looks");
    for (const std::string name : {"Mod C1", "Mod C2", "Mod U"}) {
        tick(name);
    }
    ASSERT_EQ(install_button()->text().toStdString(), "Install (3)");

    install_button()->click();
    ASSERT_TRUE(serve_until([&] { return !m_window->batch_running(); }));
    // One more round of events lets work that is still queued when the flag clears finish before
    // the widgets are read.
    QCoreApplication::processEvents();

    // The bar's range is the number of marked mods, here 3.
    EXPECT_EQ(m_window->findChild<QProgressBar*>("batch_progress_bar")->maximum(), 3);
    for (const std::string id : {"C1", "C2", "U"}) {
        EXPECT_TRUE(installed(id)) << id;
        EXPECT_EQ(installed_content(id), "content " + id);
    }
    const TextList lines = m_program.state.log.lines();
    // Guards the index below: with fewer than two lines, size() - 2 would wrap around to a huge
    // unsigned value.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], k_batch_separator_line);
    EXPECT_EQ(lines.back(), k_batch_completed_line);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Downloading Mod:Mod U"), 1);
    EXPECT_TRUE(m_window->isEnabled());
    EXPECT_EQ(install_button()->text().toStdString(), "Install (0)");
}

// A download that failed stops the batch with a message, not only with the log's ERROR line.
TEST_F(ModEditorWindowTest, AFailedDownloadStopsTheBatchWithAMessage) {
    put_server_archive("U", "content U");
    open({record("U", "Looks")}, "Looks");
    tick("Mod U");
    // Removed only after the tick, so the mod can be marked normally and the failure falls into
    // the batch's own download.
    std::filesystem::remove(server_file("U.zip"));
    MessageBoxCloser boxes;

    install_button()->click();
    ASSERT_TRUE(serve_until([&] { return !m_window->batch_running(); }));

    ASSERT_EQ(boxes.texts().size(), 1U);
    EXPECT_THAT(boxes.texts().front(), HasSubstr("Installation stopped: Download Mod "));
    // The failed mod keeps its mark, so the message counts one of one as left over.
    EXPECT_THAT(boxes.texts().front(), HasSubstr("1 mods not installed and still marked"));
    EXPECT_FALSE(installed("U"));
    EXPECT_TRUE(m_window->isEnabled());
}

// The outside application's "open" on a desktop without xdg-open: a message and an ERROR line,
// and the editor stays usable.
TEST_F(ModEditorWindowTest, OpenWithoutXdgOpenIsShownAndLogged) {
    open({record("U", "Looks")}, "Looks");
    ExternalApps apps;
    // Names and paths are parallel lists: the entry at an index in one belongs to the same index
    // in the other.
    apps.names = {"Notes"};
    apps.paths = {"/tmp/notes.txt"};
    m_window->show_external_apps(apps);
    m_program.shell.through_platform = true;
    // Points PATH at a folder the test does not create, so no program can be found there. The
    // object has to live until the click has been handled.
    ScopedEnv path("PATH", (data() / "no_programs").string());
    MessageBoxCloser boxes;

    m_window->findChild<QPushButton*>("open_external_app_button")->click();

    const std::string failure = "cannot start xdg-open: not found in PATH";
    // Exactly one message is expected, and the log carries the same text behind "ERROR: ".
    EXPECT_THAT(boxes.texts(), ElementsAre(failure));
    EXPECT_TRUE(log_has("ERROR: " + failure));
    EXPECT_TRUE(m_window->isEnabled());
}

TEST_F(ModEditorWindowTest, VerifyReportsDeletedAndChangedFilesAndRepairPutsThemBack) {
    install("V1");
    install("V2");
    // Taken after both installs and before the damage, as the state that the repair has to
    // restore.
    const std::map<std::string, std::string> whole = snapshot_tree(game());
    open({record("V1", "Looks"), record("V2", "Looks")}, "Looks");
    auto* verify = m_window->findChild<QToolButton*>("verify_button");
    auto* repair = m_window->findChild<QToolButton*>("repair_button");
    ASSERT_NE(verify, nullptr);
    ASSERT_NE(repair, nullptr);
    // One kind of damage per mod: V1 loses a file and V2 has one edited, so the two counts can be
    // told apart in the log.
    std::filesystem::remove(game() / "mods/1.0/V1.wotmod");
    write_file(game() / "res_mods/1.0/V2.xml", "value=edited\r\n");
    // Clicks, checks that list and install button are locked as soon as the click returns, then
    // waits for the run to end. The outcome is returned because a fatal gtest assertion cannot be
    // used in a function that returns a value.
    const auto ran = [&](QToolButton* button) {
        button->click();
        EXPECT_FALSE(list()->isEnabled());
        EXPECT_FALSE(install_button()->isEnabled());
        return serve_until([&] { return !m_window->verify_running(); });
    };

    ASSERT_TRUE(ran(verify));
    EXPECT_TRUE(log_has("INFO: Verify: missing " + game().string() + "\\mods\\1.0\\V1.wotmod"));
    EXPECT_TRUE(log_has("INFO: Verify: changed " + game().string() + "\\res_mods\\1.0\\V2.xml"));
    EXPECT_TRUE(log_has("INFO: Verify: 2 of 2 Mods not whole"));
    // Verifying only reports: the deleted file must still be missing before the repair starts.
    EXPECT_FALSE(std::filesystem::exists(game() / "mods/1.0/V1.wotmod"));
    EXPECT_TRUE(list()->isEnabled());
    EXPECT_TRUE(verify->isEnabled());

    ASSERT_TRUE(ran(repair));
    // "Mod Mod V1 (V1)" is the log's own word "Mod", then the name "Mod V1" and the id in
    // brackets.
    EXPECT_TRUE(
        log_has("INFO: Repair OK: Mod Mod V1 (V1): 1 missing and 0 changed files restored"));
    EXPECT_TRUE(
        log_has("INFO: Repair OK: Mod Mod V2 (V2): 0 missing and 1 changed files restored"));
    // Equality of the whole tree shows that the contents are back and that no extra file was left
    // behind.
    EXPECT_EQ(snapshot_tree(game()), whole);
    EXPECT_EQ(m_window->findChild<QProgressBar*>("batch_progress_bar")->value(), 0);
    EXPECT_TRUE(install_button()->isEnabled());
}

TEST_F(ModEditorWindowTest, ClosingWithYesInstallsAndThenCloses) {
    put_server_archive("U", "content U");
    open({record("U", "Looks")}, "Looks");
    tick("Mod U");
    // Answers with the caption stored for "yes" in SetUp, and has to exist before close() asks its
    // question.
    QuestionAnswerer answerer("Ja");

    m_window->close();
    // Both conditions are needed: the window must be hidden, and the batch that the answer started
    // must have ended.
    ASSERT_TRUE(serve_until([&] { return !m_window->batch_running() && !m_window->isVisible(); }));

    EXPECT_EQ(answerer.asked, 1);
    EXPECT_TRUE(installed("U"));
    EXPECT_TRUE(log_has(std::string(k_batch_completed_line)));
}

// The profile window's counters as the editor leaves them.
struct CounterRecorder : gui::ProfileWindowPort {
    QWidget* profile_window_widget() override { return &widget; }
    // Keeps the last call. The optional is empty until then, so a call that never came differs
    // from counters of zero.
    void show_counters(std::size_t mods, std::size_t skins) override { counters = {mods, skins}; }
    QWidget widget;
    std::optional<std::pair<std::size_t, std::size_t>> counters;
};

TEST_F(ModEditorWindowTest, TheWindowMovesMaximisesAndTakesTheLogAlong) {
    gui::LiveLogWindow log;
    // The context holds a plain pointer to a local object. The window lives until TearDown, after
    // the local is gone, so the pointer is cleared at the end of the test.
    m_program.windows.live_log = &log;
    open({record("A", "Looks")}, "Looks");
    log.show();
    auto* picture = m_window->findChild<QLabel*>("large_picture");

    const QPoint before = m_window->pos();
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(picture, QPoint(40, 30));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(40, 30));
    // The window follows the drag by the distance moved: (40, 30) minus (10, 10) is (30, 20).
    EXPECT_EQ(m_window->pos(), before + QPoint(30, 20));

    // The same double click toggles: the first maximises, the second goes back.
    QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(m_window->isMaximized());
    QTest::mouseDClick(picture, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(m_window->isMaximized());

    m_window->showMinimized();
    EXPECT_FALSE(log.isVisible());
    m_window->showNormal();
    EXPECT_TRUE(log.isVisible());
    // QRect::bottom() is the last row inside the frame, so one more is the first row below it. A
    // frame with top 100 and height 50 has bottom 149, and the log starts at 150.
    EXPECT_EQ(log.frameGeometry().top(), m_window->frameGeometry().bottom() + 1);
    m_program.windows.live_log = nullptr;
}

TEST_F(ModEditorWindowTest, TheHiddenVolumeSliderSetsThePlayersVolume) {
    open({record("A", "Looks")}, "Looks");
    auto* volume = m_window->findChild<QSlider*>("media_volume_slider");
    ASSERT_NE(volume, nullptr);
    EXPECT_FALSE(volume->isVisible());
    EXPECT_EQ(volume->maximum(), 1000);
    EXPECT_FLOAT_EQ(m_program.sounds.media_volume(), 0.5F);
    // The slider's steps are thousandths of full volume: 250 of 1000 gives 0.25, and the initial
    // 0.5 matches position 500.
    volume->setValue(250);
    EXPECT_FLOAT_EQ(m_program.sounds.media_volume(), 0.25F);
}

// Whether the start screen's profile choice was asked to refresh.
struct RefreshRecorder : gui::StartScreenPort {
    QWidget* start_screen_widget() override { return &widget; }
    // Counts calls, so that a second refresh on the same close would be noticed.
    void rearm_profile_choice_refresh() override { ++rearmed; }
    QWidget widget;
    int rearmed = 0;
};

TEST_F(ModEditorWindowTest, ClosingSetsTheProfileWindowsCountersAndRefreshesTheChoice) {
    CounterRecorder profile_window;
    RefreshRecorder start_screen;
    m_program.windows.profile_window = &profile_window;
    m_program.windows.start_screen = &start_screen;
    install("A");
    // Two lines stand for two skins, and the mod installed above is the one mod, which gives the
    // expected pair {1, 2}.
    write_file(data() / "Fav.skin", "skin one\r\nskin two\r\n");
    open({record("A", "Looks")}, "Looks");

    // A is installed and nothing is newly marked, so close() is accepted at once and the results
    // can be checked without waiting.
    ASSERT_TRUE(m_window->close());

    EXPECT_EQ(profile_window.counters, std::make_pair(std::size_t{1}, std::size_t{2}));
    EXPECT_EQ(start_screen.rearmed, 1);
    EXPECT_TRUE(start_screen.widget.isVisible());
    m_program.windows.profile_window = nullptr;
    m_program.windows.start_screen = nullptr;
}

TEST_F(ModEditorWindowTest, TheListKeepsTheEditorsOrderAndShowsTheNamesAsHeld) {
    // The catalog is UTF-8 once read; sorted as the list box sorts: without regard to letter case.
    open({record("Zoom", "Looks"), "Gr\xC3\xBCn,G,Looks,01.01.2026,none,none",
          record("aim", "Looks")},
         "Looks");
    QStringList shown;
    for (int row = 0; row < list()->count(); ++row) {
        shown << list()->item(row)->text();
    }
    // The catalog order was Zoom, Grün, aim. A sort by byte value would put "Mod Zoom" before "Mod
    // aim", since capital letters come before small ones.
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Gr\u00FCn"), "Mod aim", "Mod Zoom"}));
}

// languages.txt is UTF-8 and server_list.txt is in the game's code page: read with the loaders
// the start-up uses, both must reach the window as the same Unicode text, not decoded twice.
TEST_F(ModEditorWindowTest, CyrillicCaptionsAndAnEightBitModNameShowAsUnicode) {
    TextList table{"Russian"};
    // Pads the name lines at the top with empty ones up to their fixed count, so that the language
    // block starts where the loader expects it.
    table.resize(k_language_name_lines);
    // The block lies between its START and ENDE lines, with the captions below their heading. The
    // "empty" line between the two captions must not become a caption of its own.
    const TextList block{"Russian-START", "//MainCat1-35", "Панели урона",
                         "empty",         "Прицелы",       "Russian-ENDE"};
    table.insert(table.end(), block.begin(), block.end());
    save_text_list(data() / "languages.txt", table);
    // The single byte FC is "ü" in the eight-bit code page but not valid UTF-8, so reading the
    // file with the wrong decoding would spoil the name.
    write_file(data() / "server_list.txt",
               join_lines({"Gr\xFCn,G,Looks,01.01.2026,none,none", record("aim", "Looks")}));

    const LanguageTexts texts =
        apply_language_by_name(load_language_table(data() / "languages.txt"), "Russian");
    m_program.state.mod_catalog =
        load_text_list(data() / "server_list.txt", m_program.state.data.code_page());
    // Repeats the steps of open() by hand, because the captions here come from the loaded table
    // and not from fixed pairs.
    m_window = std::make_unique<gui::ModEditorWindow>(m_program.context);
    Categories categories;
    categories.keys = {"Tools", "Looks"};
    categories.columns = 2;
    m_window->show_categories(categories,
                              pair_category_captions(categories.keys, texts.category_captions));
    m_window->open_for_profile("Main");
    QCoreApplication::processEvents();

    const std::vector<std::pair<const char*, QString>> captions{
        {"category_caption_0", QString::fromUtf8("Панели урона")},
        {"category_caption_1", QString::fromUtf8("Прицелы")},
    };
    for (const auto& [name, text] : captions) {
        auto* button = m_window->findChild<QRadioButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), text) << name;
    }
    // Both records are in "Looks", the second key, which is paired with the second caption.
    click_caption(QString::fromUtf8("Прицелы"));
    QStringList shown;
    for (int row = 0; row < list()->count(); ++row) {
        shown << list()->item(row)->text();
    }
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Gr\u00FCn"), "Mod aim"}));
}

// The profile window's list as the editor selects in it.
struct ProfileListRecorder : gui::ProfileWindowPort {
    QWidget* profile_window_widget() override { return &widget; }
    // Records the selected index. An empty value means that no selection was passed or that the
    // call never came.
    void show_profiles(std::optional<std::size_t> selected) override { shown = selected; }
    QWidget widget;
    std::optional<std::size_t> shown;
};

TEST_F(ModEditorWindowTest, ANewProfileNamedInTheFieldBecomesCurrentAndSelected) {
    ProfileListRecorder profile_window;
    m_program.windows.profile_window = &profile_window;
    put_server_archive("A", "content A");
    open({record("A", "Looks")}, "Looks");
    auto* field = m_window->findChild<QLineEdit*>("profile_name_edit");
    // The name of an existing profile cannot be edited. Opening the entry "New profile" is what
    // enables the field.
    EXPECT_FALSE(field->isEnabled());

    m_window->open_for_profile("New profile");
    ASSERT_TRUE(field->isEnabled());
    // Emptied first, so that the typed keys make up the whole name.
    field->clear();
    QTest::keyClicks(field, "Fresh");
    // The name becomes current while it is typed, before any mod is ticked.
    EXPECT_EQ(m_program.state.current_profile, "Fresh");
    tick("Mod A");

    // The new name goes in ahead of the "New profile" entry, which stays last. That puts "Fresh"
    // at index 1, the selection expected next.
    EXPECT_EQ(m_program.state.profiles, (TextList{"Main", "Fresh", "New profile"}));
    EXPECT_EQ(profile_window.shown, 1u);
    m_program.windows.profile_window = nullptr;
}

TEST_F(ModEditorWindowTest, ReopeningKeepsTheChosenCategory) {
    open({record("A", "Looks"), record("T", "Tools")}, "Looks");
    click_caption("Werkzeug");
    // Fatal, because item(0) of an empty list is null and the next line would dereference it.
    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(list()->item(0)->text(), "Mod T");

    ASSERT_TRUE(m_window->close());
    // Closing hides the window but the object lives on. It is reopened without show_categories, so
    // the captions and the chosen category have to come from the window itself.
    m_window->open_for_profile("Main");

    EXPECT_TRUE(caption("Werkzeug")->isChecked());
    ASSERT_EQ(list()->count(), 1);
    EXPECT_EQ(list()->item(0)->text(), "Mod T");
}

}  // namespace
}  // namespace vorlix::test
