/*
 * Runs the whole program with one questionable file in the game folder and checks the warning
 * window, the progress bars and the file cleaner. The fixture places that file before the
 * start-up, whose result decides whether the warning image shows. Deleting, transferring and
 * cleaning go on after the call that begins them, so each test serves events until the work
 * reports its end and only then reads widgets, files and log.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "demo_program_setup.h"
#include "gui/app/program.h"
#include "gui/app/window_ports.h"
#include "gui/support/file_cleaner_tab.h"
#include "gui/support/questionable_files_window.h"
#include "window_test_context.h"

namespace vorlix::gui {
namespace {

namespace fs = std::filesystem;
using test::serve_until;

// Stops at the first window with the name. If that one is of another type, qobject_cast gives
// null, so a caller sees the same result as for no window at all.
template <typename W>
W* top_level(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name) {
            return qobject_cast<W*>(widget);
        }
    }
    return nullptr;
}

// The whole program after a start-up against a server with the demo content, whose server
// settings name mods/1.24.0.1/cheat_aimbot.wotmod as questionable.
class SupportWindowsTest : public ::testing::Test, protected test::DemoProgramSetup {
protected:
    SupportWindowsTest() {
        // Has to exist before start(), so that the start-up can find it and show the warning.
        test::write_file(game() / "mods/1.24.0.1/cheat_aimbot.wotmod", "cheat");
        m_program = std::make_unique<Program>(m_config, data());
        m_program->start();
        EXPECT_TRUE(serve_until([&] { return m_program->startup_result().has_value(); }));
    }

    QWidget& start_screen() { return *m_program->windows().start_screen->start_screen_widget(); }

    // Declared before m_program and so destroyed after it: message boxes are still handled while
    // the program shuts down.
    test::MessageBoxCloser m_messages;
    std::unique_ptr<Program> m_program;
};

TEST_F(SupportWindowsTest, TheWarningImageOpensTheWindowWhoseLastDeletionHidesIt) {
    auto* warning = start_screen().findChild<QLabel*>("questionable_files_warning");
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(warning->isVisible());
    QTest::mouseClick(warning, Qt::LeftButton);

    auto* window = top_level<QuestionableFilesWindow>("questionable_files_window");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Questionable Files !?");
    auto* list = window->findChild<QListWidget*>("questionable_files_list");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "mods/1.24.0.1/cheat_aimbot.wotmod");

    // The button deletes the selected entry, so a row has to be current before the click.
    list->setCurrentRow(0);
    QTest::mouseClick(window->findChild<QPushButton*>("delete_questionable_file_button"),
                      Qt::LeftButton);
    ASSERT_TRUE(serve_until([&] { return !window->deleting(); }));

    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(warning->isVisible());
    EXPECT_FALSE(fs::exists(game() / "mods/1.24.0.1/cheat_aimbot.wotmod"));
    // Only the file goes; its folder stays even though nothing else was put there.
    EXPECT_TRUE(fs::exists(game() / "mods/1.24.0.1"));
    EXPECT_TRUE(m_messages.texts().empty()) << m_messages.texts().front();
}

// Both second progress bars follow a real transfer over the main connection and drop back to 0
// at its end. The background skin update and media work use that connection too: the test's
// transfer waits for them, one transfer at a time as the connection expects.
TEST_F(SupportWindowsTest, MainConnectionTransfersMoveBothSecondProgressBars) {
    m_program->wait_for_background_work();
    // 3 * 1024 * 1024 + 17 is 3145745 bytes. The odd size leaves a partial last block for any
    // block size that is a power of two above 1, so the bar reaches the full size only if that
    // rest is counted too.
    const std::string content(3 * 1024 * 1024 + 17, 'x');
    test::write_file(m_server.root() / "QenMod4/VorlixNEW/big.zip", content);
    const int size = static_cast<int>(content.size());
    // Both bars share one object name, so each is looked up from its own window.
    std::vector<QProgressBar*> bars{
        start_screen().findChild<QProgressBar*>("download_progress_bar"),
        m_program->windows().mod_editor->mod_editor_widget()->findChild<QProgressBar*>(
            "download_progress_bar")};
    // Sized once before the connections are made, as the lambdas below refer to its elements by
    // index.
    std::vector<std::vector<int>> values(bars.size());
    // Ends the connections below before `values` goes.
    const QObject listening;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        ASSERT_NE(bars[bar], nullptr);
        // QProgressBar ignores a value above its maximum, so the range has to cover the whole
        // file.
        bars[bar]->setMaximum(size);
        QObject::connect(bars[bar], &QProgressBar::valueChanged, &listening,
                         [&values, bar](int value) { values[bar].push_back(value); });
    }

    std::atomic<bool> done = false;
    // get() runs on a thread of its own so that this one can go on serving the events that move
    // the bars.
    std::thread transfer([&] {
        m_program->state().connections.main.get("big.zip", m_dir / "big.zip");
        done = true;
    });
    const bool finished = serve_until([&] { return done.load(); });
    // The join comes before the assertion: a failed ASSERT returns at once, and destroying a
    // thread that is still joinable ends the process.
    transfer.join();
    ASSERT_TRUE(finished);
    // The end of get() does not mean that the bars have caught up, so their drop to 0 is awaited
    // separately.
    ASSERT_TRUE(serve_until([&] {
        return !values[0].empty() && values[0].back() == 0 && !values[1].empty() &&
               values[1].back() == 0;
    }));

    for (const std::vector<int>& seen : values) {
        // At least two changes are due: one to the full size and one back to 0. valueChanged is
        // not emitted for a repeated value.
        EXPECT_GE(seen.size(), 2u);
        EXPECT_NE(std::find(seen.begin(), seen.end(), size), seen.end())
            << ::testing::PrintToString(seen);
        EXPECT_EQ(seen.back(), 0);
    }
}

TEST_F(SupportWindowsTest, CleanNowEmptiesTheTickedFolderAndGivesTheTabBack) {
    test::write_file(game() / "screenshots/shot.jpg", "jpg");
    QWidget* settings = m_program->windows().settings_window->settings_window_widget();
    auto* tab = settings->findChild<FileCleanerTab*>("file_cleaner_tab");
    ASSERT_NE(tab, nullptr);
    auto* box = tab->findChild<QCheckBox*>("clean_screenshots_box");
    box->setChecked(true);
    tab->clean_now();
    // While the cleaning runs the settings cannot be saved; the same button is enabled again at
    // the end.
    EXPECT_FALSE(settings->findChild<QPushButton*>("save_button")->isEnabled());
    ASSERT_TRUE(serve_until([&] { return !tab->cleaning(); }));

    // The folder itself must survive, as is_empty throws for a path that does not exist.
    EXPECT_TRUE(fs::is_empty(game() / "screenshots"));
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"OK"});
    // The tick is removed after the cleaning, so the folder has to be chosen again for the next
    // one.
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_TRUE(settings->findChild<QPushButton*>("save_button")->isEnabled());
    const TextList lines = m_program->state().log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO: Screenshots cleaning... ok"),
              lines.end());
}

}  // namespace
}  // namespace vorlix::gui
