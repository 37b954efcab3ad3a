/*
 * Drives the whole desktop program to check where its windows stand after being hidden and shown
 * again. The fixture starts the program, serves events until the start-up has completed, and only
 * then picks up the start screen, the mod editor and the log. The tests then move, close and
 * reopen windows and compare frame positions, with the log expected directly under whichever
 * window is showing.
 */
#include "gui/widgets/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "demo_program_setup.h"
#include "gui/app/live_log_window.h"
#include "gui/app/program.h"
#include "gui/app/window_ports.h"
#include "window_test_context.h"

namespace vorlix::gui {
namespace {

using test::serve_until;

// The desktop program on the demo content after its start-up, with the log open below the start
// screen.
class WindowPlacementTest : public ::testing::Test, protected test::DemoProgramSetup {
protected:
    void SetUp() override {
        m_program.start();
        ASSERT_TRUE(serve_until([&] { return m_program.startup_result().has_value(); }));
        ASSERT_EQ(*m_program.startup_result(), StartupResult::completed);
        m_screen = m_program.windows().start_screen->start_screen_widget();
        m_editor = m_program.windows().mod_editor->mod_editor_widget();
        m_log = m_program.windows().live_log;
    }

    void expect_log_docked_below(const QWidget& window) const {
        const QRect frame = window.frameGeometry();
        // QRect::bottom() is the last row inside the frame: a top of 100 and a height of 50 give
        // 149, so the log starts at 150.
        EXPECT_EQ(m_log->frameGeometry().topLeft(), QPoint(frame.left(), frame.bottom() + 1));
        EXPECT_EQ(m_log->width(), frame.width());
    }

    // Declared before the program, so it already closes message boxes while the program is
    // constructed and outlives it.
    test::MessageBoxCloser m_messages;
    Program m_program{m_config, data()};
    QWidget* m_screen = nullptr;
    QWidget* m_editor = nullptr;
    LiveLogWindow* m_log = nullptr;
};

TEST_F(WindowPlacementTest, ClosingTheEditorLeavesTheStartScreenWhereItWasWithTheLogBelow) {
    m_screen->move(589, 231);
    m_log->dock_below(*m_screen);
    m_log->show_in_front();
    // The second round uses another place, so it fails if the editor keeps its first position or
    // the start screen drifts.
    for (const QPoint editor_place : {QPoint(200, 90), QPoint(260, 120)}) {
        SCOPED_TRACE(editor_place.x());
        QTest::mouseClick(m_screen->findChild<QWidget*>("edit_custom_tile"), Qt::LeftButton);
        ASSERT_TRUE(m_editor->isVisible());
        EXPECT_FALSE(m_screen->isVisible());
        m_editor->move(editor_place);
        expect_log_docked_below(*m_editor);

        m_editor->close();
        ASSERT_FALSE(m_editor->isVisible());
        ASSERT_TRUE(m_screen->isVisible());
        EXPECT_EQ(m_screen->pos(), QPoint(589, 231));
        expect_log_docked_below(*m_screen);
        // Opened again, the editor comes back where the player left it.
        QTest::mouseClick(m_screen->findChild<QWidget*>("edit_custom_tile"), Qt::LeftButton);
        EXPECT_EQ(m_editor->pos(), editor_place);
        m_editor->close();
    }
}

// A window shown again where it was is kept on its screen when it lies partly off it.
TEST(WindowPlacement, AWindowShownAgainStaysOnItsScreen) {
    QWidget window;
    window.resize(741, 606);
    window.show();
    window.hide();
    const QRect area = window.screen()->availableGeometry();
    // Leaves about 100 by 50 pixels of the 741 by 606 window on the screen, so it has to be moved
    // both left and up to fit.
    window.move(area.right() - 100, area.bottom() - 50);

    show_in_place(window);

    EXPECT_TRUE(area.contains(window.frameGeometry())) << window.x() << "," << window.y();
}

}  // namespace
}  // namespace vorlix::gui
