/*
 * Drives the start screen with synthetic clicks and keys, then checks its widgets, the files in
 * the game and data folders, the log and the recorded game starts. Profiles are given before
 * finish_startup, which takes the current profile's name, or nullopt for none. A tile's work may
 * outlast the click, so tests wait with serve_until or wait_for_starts before they read results.
 * Expected message boxes are collected by a MessageBoxCloser that has to exist before the click.
 */
#include "gui/app/start_screen.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/app/picture_tile.h"
#include "profile_windows_fixture.h"

namespace vorlix::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

class StartScreenTest : public ProfileWindowsTest {
protected:
    gui::PictureTile* tile(const char* name) {
        return child<gui::PictureTile>(m_start_screen, name);
    }

    // With no position given, QTest clicks the centre of the widget and sends the events to it
    // directly, so the handler has run when this returns.
    void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
};

TEST_F(StartScreenTest, IsTheMainWindowOfItsSize) {
    EXPECT_EQ(m_start_screen.objectName(), "start_screen");
    EXPECT_EQ(m_start_screen.windowTitle(), "Vorlix 2.2.3a");
    EXPECT_EQ(m_start_screen.size(), QSize(741, 618));
    EXPECT_FALSE(m_start_screen.isEnabled()) << "the start-up enables it";
}

TEST_F(StartScreenTest, DraggingTheBackgroundMovesTheWindowAndTheLog) {
    // A disabled widget drops mouse events, so the start-up has to be finished before the drag.
    finish_startup(std::nullopt);
    m_log_window.show();
    const QPoint before = m_start_screen.pos();
    // Positions are relative to the window: the pointer goes from (300, 300) to (340, 320), which
    // makes the expected shift (40, 20). The release uses the same local point after the window
    // has moved and must not shift it again.
    QTest::mousePress(&m_start_screen, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(&m_start_screen, QPoint(340, 320));
    QTest::mouseRelease(&m_start_screen, Qt::LeftButton, {}, QPoint(340, 320));
    EXPECT_EQ(m_start_screen.pos(), before + QPoint(40, 20));
    EXPECT_EQ(m_log_window.frameGeometry().left(), m_start_screen.frameGeometry().left());
}

// Without a frame of its own the window brings the buttons that minimise and close it.
TEST_F(StartScreenTest, ItsOwnButtonsMinimiseAndCloseIt) {
    finish_startup(std::nullopt);
    m_start_screen.show();
    click(child<QPushButton>(m_start_screen, "minimise_button"));
    EXPECT_TRUE(m_start_screen.isMinimized());
    // A minimised window still counts as visible in Qt, so the isVisible() check below tells
    // closing from minimising.
    m_start_screen.showNormal();
    click(child<QPushButton>(m_start_screen, "close_button"));
    EXPECT_FALSE(m_start_screen.isVisible());
}

// Every way of playing, editing or switching refuses while the game runs, and changes nothing.
TEST_F(StartScreenTest, EveryTileRefusesWhileTheGameRuns) {
    give_profile("Alpha");
    give_profile("Beta");
    write_file(game() / "mods/1.0/kept.wotmod", "mod");
    finish_startup("Alpha");
    m_game_running = true;
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases{
        {"vanilla", [&] { click(tile("vanilla_tile")); }},
        {"light", [&] { click(tile("light_tile")); }},
        {"normal", [&] { click(tile("normal_tile")); }},
        {"skins", [&] { click(tile("skins_tile")); }},
        {"custom", [&] { click(tile("custom_tile")); }},
        {"edit", [&] { click(tile("edit_custom_tile")); }},
        {"light custom config",
         [&] { m_start_screen.findChild<QMenu*>("light_menu")->actions().front()->trigger(); }},
        {"normal custom config",
         [&] { m_start_screen.findChild<QMenu*>("normal_menu")->actions().front()->trigger(); }},
        {"profile choice",
         [&] {
             auto* choice = child<QComboBox>(m_start_screen, "profile_choice");
             // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
             // user, so the test emits it by hand.
             choice->setCurrentIndex(1);
             emit choice->activated(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new closer for each case keeps the texts apart, so ElementsAre below also proves that
        // the refusal comes as exactly one message.
        MessageBoxCloser boxes;
        c.act();
        ASSERT_TRUE(serve_until([&] { return !boxes.texts().empty(); }));
        EXPECT_THAT(boxes.texts(), ElementsAre("Close World of Tanks first (WorldOfTanks.exe)"));
        EXPECT_TRUE(m_start_screen.isVisible());
        EXPECT_TRUE(fs::exists(game() / "mods/1.0/kept.wotmod"));
        // The last case has already moved the combo box to Beta, yet the current profile must stay
        // Alpha.
        EXPECT_EQ(m_context.state.current_profile, "Alpha");
        EXPECT_THAT(m_context.state.profiles, ElementsAre("Alpha", "Beta", "neues profil"));
        // A refused click must leave no play_after behind, the same state that a completed switch
        // and start leaves.
        EXPECT_FALSE(m_controller.actions().flags().play_after);
    }
    // Checked after the loop, so a start caused by one of the cases shows up here.
    EXPECT_THAT(starts(), IsEmpty());
}

// The keyboard reaches the tiles in column order and plays the focused one with Enter.
TEST_F(StartScreenTest, VanillaPlaysFromTheKeyboardAndStartsTheGame) {
    give_profile("Alpha");
    write_file(game() / "mods/1.0/old.wotmod", "mod");
    // The list records the file as Alpha's, with its path relative to the game folder. An unlisted
    // file would be moved to the "unmanaged" folder instead, as the first-start test below shows.
    write_file(data() / "inf_active/Alpha/old.txt", "\\mods\\1.0\\old.wotmod\r\n");
    finish_startup("Alpha");
    m_start_screen.activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the key
    // events below need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_start_screen));
    tile("vanilla_tile")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), tile("light_tile"));
    // Tab has moved the focus to the light tile, so it is set back before Enter.
    tile("vanilla_tile")->setFocus();
    QTest::keyClick(tile("vanilla_tile"), Qt::Key_Return);
    ASSERT_TRUE(wait_for_starts(1));
    // A recorded start holds the resolved folder path, so the expected one is made canonical too.
    // The entry ends with the bar, with nothing after it.
    const fs::path folder = fs::canonical(game() / "win64");
    EXPECT_THAT(starts(), ElementsAre(folder.string() + "|"));
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/old.wotmod"));
    EXPECT_TRUE(fs::is_directory(game() / "res_mods/1.0"));
    // Playing vanilla is stored under two names: the settings line says "none" while the state's
    // current profile is "neues profil".
    EXPECT_EQ(m_context.state.local_settings[local_settings_line::k_profile], "none");
    EXPECT_EQ(m_context.state.current_profile, "neues profil");
    // Entries count from 0: with Alpha as the one given profile, "neues profil" follows it as
    // entry 1.
    EXPECT_EQ(m_profile_window.selected_entry(), 1u);
}

// On a first start nothing is chosen: "Edit Custom" empties the game's mod folders for the
// vanilla game. What the player put there by hand goes into a dated folder of the data folder,
// and only the first such move is a message.
TEST_F(StartScreenTest, EditCustomOnAFirstStartKeepsTheFilesThePlayerPutThereAndSaysWhereOnce) {
    write_file(game() / "mods/1.0/my_manual_mod.wotmod", "mine");
    write_file(game() / "res_mods/1.0/gui/mine.xml", "xml");
    finish_startup(std::nullopt);
    // Lives to the end of the test, so its texts cover both moves and the last check can count
    // them together.
    MessageBoxCloser closer;
    click(tile("edit_custom_tile"));
    // The end of the work and the message are separate events, so both are awaited before the
    // folders are read.
    ASSERT_TRUE(serve_until([&] { return !m_controller.busy() && !closer.texts().empty(); }));

    // Reads the folder anew on each call, once after each move. The iterator throws if "unmanaged"
    // does not exist, so the first move has to be over.
    const auto dated_folders = [this] {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(data() / "unmanaged")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    };
    const std::vector<std::string> dated = dated_folders();
    ASSERT_EQ(dated.size(), 1U);
    EXPECT_THAT(dated.front(), MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{4}"));
    // Below the dated folder the files keep their paths relative to the game folder, so mods and
    // res_mods stay apart.
    const fs::path moved = data() / "unmanaged" / dated.front();
    EXPECT_EQ(read_file(moved / "mods/1.0/my_manual_mod.wotmod"), "mine");
    EXPECT_EQ(read_file(moved / "res_mods/1.0/gui/mine.xml"), "xml");
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/my_manual_mod.wotmod"));
    EXPECT_TRUE(logged("INFO: Delete mods and res_mods directory"));
    EXPECT_TRUE(logged("INFO: Files that no Vorlix list records were moved to " + moved.string()));
    ASSERT_EQ(closer.texts().size(), 1U);
    EXPECT_THAT(closer.texts().front(), HasSubstr(moved.string()));

    // A second unlisted file gives the vanilla tile something to move.
    write_file(game() / "mods/1.0/another.wotmod", "more");
    m_start_screen.show();
    click(tile("vanilla_tile"));
    ASSERT_TRUE(wait_for_starts(1));
    // The folder name carries no seconds, so two moves within the same minute must still end in
    // two folders.
    EXPECT_EQ(dated_folders().size(), 2U);
    EXPECT_EQ(closer.texts().size(), 1U) << "told once";
}

// The game start (preferences.xml, the digests of the client's .exe files, the runner) must not
// hold up the main thread: the tile returns with the start still on its worker.
TEST_F(StartScreenTest, PlayCustomOnTheCurrentProfileAndPlayVanillaStartOnAWorker) {
    give_profile("Alpha");
    finish_startup("Alpha");
    ASSERT_EQ(m_start_screen.chosen_profile(), "Alpha");
    click(tile("custom_tile"));
    // No events are processed between the click and this check, so busy() shows that the tile
    // returned before the start was over.
    EXPECT_TRUE(m_controller.busy());
    ASSERT_TRUE(wait_for_starts(1));
    // The chosen profile is already the current one, so the game starts without a profile switch
    // and without its log line.
    EXPECT_FALSE(logged("INFO: Loading Profile: Alpha"));

    click(tile("vanilla_tile"));
    EXPECT_TRUE(m_controller.busy());
    // The count includes the first start, so 2 means one more since the click.
    ASSERT_TRUE(wait_for_starts(2));
    EXPECT_EQ(m_context.state.current_profile, "neues profil");
}

// Without a profile to play the tile says why instead of doing nothing.
TEST_F(StartScreenTest, PlayCustomWithoutAProfileSaysWhy) {
    finish_startup(std::nullopt);
    ASSERT_EQ(m_start_screen.chosen_profile(), std::nullopt);
    MessageBoxCloser boxes;
    click(tile("custom_tile"));
    ASSERT_TRUE(serve_until([&] { return !boxes.texts().empty(); }));
    EXPECT_THAT(boxes.texts(), ElementsAre("Please choose a profile below first."));
    // The refusal comes before any work begins: no worker is left running and the screen stays
    // usable.
    EXPECT_FALSE(m_controller.busy());
    EXPECT_THAT(starts(), IsEmpty());
    EXPECT_TRUE(m_start_screen.isEnabled());
}

// Another chosen profile: the switch runs on its worker, and its end starts the game.
TEST_F(StartScreenTest, PlayCustomSwitchesToTheChosenProfileThenStarts) {
    give_profile("Alpha");
    give_profile("Beta");
    finish_startup("Alpha");
    auto* choice = child<QComboBox>(m_start_screen, "profile_choice");
    ASSERT_EQ(choice->count(), 2);
    // This changes the selection without emitting activated, so the switch to Beta comes from the
    // custom tile, which reads the chosen entry.
    choice->setCurrentIndex(1);
    click(tile("custom_tile"));
    ASSERT_TRUE(wait_for_starts(1));
    // The game starts after the switch, so once a start is recorded the new profile can be read
    // without a further wait.
    EXPECT_EQ(m_context.state.current_profile, "Beta");
    EXPECT_EQ(m_context.state.local_settings[local_settings_line::k_profile], "Beta");
    EXPECT_TRUE(m_start_screen.isEnabled());
    EXPECT_FALSE(m_controller.actions().flags().play_after);
}

TEST_F(StartScreenTest, ProfileChoiceHidesPresetsAndTheNewProfileEntry) {
    m_context.state.profiles = {"VX_Minimal", "Alpha", "VX_Standart", "Beta", "neues profil"};
    // The state and the file get the same list, so the result does not depend on which of them is
    // read.
    save_text_list(data() / "user_profiles.txt", m_context.state.profiles);
    finish_startup("Beta");
    auto* choice = child<QComboBox>(m_start_screen, "profile_choice");
    // Five entries shrink to two in their old order, so a combo box index is not an index into the
    // profiles: Beta is 1 here but 3 in the list.
    ASSERT_EQ(choice->count(), 2);
    EXPECT_EQ(choice->itemText(0), "Alpha");
    EXPECT_EQ(choice->itemText(1), "Beta");
    EXPECT_EQ(m_start_screen.chosen_profile(), "Beta");
}

TEST_F(StartScreenTest, TilesHighlightUnderTheMouseUnlessTheServerLocksThem) {
    finish_startup(std::nullopt);
    // Called after the start-up, which enables the screen; the lock then takes single controls
    // away again.
    m_start_screen.lock_start_screen();
    struct Case {
        const char* tile;
        // Expected state while locked: the vanilla and skins tiles still react, the other four do
        // not.
        bool highlighted_when_locked;
    };
    for (const Case c :
         {Case{"vanilla_tile", true}, Case{"light_tile", false}, Case{"normal_tile", false},
          Case{"custom_tile", false}, Case{"edit_custom_tile", false}, Case{"skins_tile", true}}) {
        SCOPED_TRACE(c.tile);
        gui::PictureTile* picture = tile(c.tile);
        // The event is sent by hand, so the test does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(picture, &enter);
        EXPECT_EQ(picture->highlighted(), c.highlighted_when_locked);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(picture, &leave);
        EXPECT_FALSE(picture->highlighted());
    }
    EXPECT_FALSE(child<QComboBox>(m_start_screen, "profile_choice")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(m_start_screen, "options_button")->isEnabled());
}

// The live log stays docked below the start screen while it moves, also at the screen's top.
TEST_F(StartScreenTest, LiveLogFollowsTheMovingWindow) {
    finish_startup(std::nullopt);
    m_log_window.show();
    struct Case {
        QPoint to;
        QPoint log;
    };
    // The window is 618 high, so at y = 40 the log sits at 658. At y = -20 plain docking would
    // give 598, but the log is placed as if the window's top were at 0, which gives 618.
    for (const Case c : {Case{{120, 40}, {120, 40 + 618}}, Case{{30, -20}, {30, 618}}}) {
        m_start_screen.move(c.to);
        // Lets pending move events reach the windows before the log's position is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(m_log_window.pos(), c.log);
    }
}

}  // namespace
}  // namespace vorlix::test
