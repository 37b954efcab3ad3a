/*
 * Checks the log window against the LiveLog it is attached to, and its behaviour as a window of
 * its own. Worker threads write to the log while the main thread processes events, after which the
 * shown lines must match the log in order, text and colour. The other tests need no log: they
 * cover the collapsible title bar, docking below another window, and following that window's moves
 * and state.
 */
#include "gui/app/live_log_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStringList>
#include <QTextBlock>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace vorlix::gui {
namespace {

QStringList to_qt(const TextList& lines) {
    QStringList result;
    for (const std::string& line : lines) {
        result.push_back(QString::fromStdString(line));
    }
    return result;
}

// Runs `work` on a thread of its own per entry while the main thread serves the hand-overs.
void run_workers(const std::vector<std::function<void()>>& work) {
    std::atomic<std::size_t> finished = 0;
    std::vector<std::thread> threads;
    for (const auto& job : work) {
        // Capturing job by reference is sound because it refers to an element of work, and the
        // threads are joined before this function returns.
        threads.emplace_back([&finished, &job] {
            job();
            ++finished;
        });
    }
    // Calls handed over to the main thread run only while it processes events, so it keeps doing
    // that, up to 10 ms a turn, instead of joining at once.
    while (finished < work.size()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Destroying a thread that is still joinable would end the program.
    for (std::thread& thread : threads) {
        thread.join();
    }
}

TEST(LiveLogWindow, LinesFromTwoThreadsAppearInLogOrder) {
    LiveLog log;
    // Added before attach_to, so the window also has to take over lines the log already holds.
    log.add_log_line("INFO: Start");
    LiveLogWindow window;
    window.attach_to(log);
    constexpr int k_lines = 300;
    auto writer = [&log](const std::string& name) {
        // The name is copied because the returned job outlives the writer's parameter.
        return [&log, name] {
            for (int i = 0; i < k_lines; ++i) {
                log.add_log_line(name + " " + std::to_string(i));
            }
        };
    };
    run_workers({writer("A"), writer("B")});

    const QStringList shown = window.lines();
    // The threads may interleave in any way, so the log's own order is the yardstick. The size is
    // 2 * 300 + 1 = 601 with the start line.
    EXPECT_EQ(shown, to_qt(log.lines()));
    ASSERT_EQ(shown.size(), 2 * k_lines + 1);
    EXPECT_EQ(shown.front(), "INFO: Start");
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")}) {
        // Within one writer the numbers must run 0, 1, 2 and so on without a gap or a repeat.
        int next = 0;
        for (const QString& line : shown) {
            if (line.startsWith(name + ' ')) {
                EXPECT_EQ(line, name + ' ' + QString::number(next));
                ++next;
            }
        }
        EXPECT_EQ(next, k_lines);
    }
}

TEST(LiveLogWindow, ReplacedLineIsRewrittenInPlace) {
    LiveLog log;
    LiveLogWindow window;
    window.attach_to(log);
    std::size_t search = 0;
    run_workers({[&] {
        log.add_log_line("INFO: Start");
        // Returns the line's index, here 1. The replacement comes after a later line was added, so
        // it must hit that index and not the last line.
        search = log.add_log_line("INFO: Search for Updates: 0/3");
        log.add_log_line("INFO: after");
        log.replace_line(search, "INFO: Search for Updates: 3/3");
        log.replace_line(0, "INFO: Start ADMIN MODE");
    }});
    EXPECT_EQ(window.lines(), QStringList({"INFO: Start ADMIN MODE",
                                           "INFO: Search for Updates: 3/3", "INFO: after"}));
}

// The colour a shown line is drawn in.
QColor colour_of_line(const LiveLogWindow& window, int line) {
    const auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("log_text"));
    EXPECT_NE(text, nullptr);
    const QTextBlock block = text->document()->findBlockByNumber(line);
    // The first fragment stands for the whole line. An empty line has no fragment, so pass lines
    // with text.
    const QTextCharFormat format = block.begin().fragment().charFormat();
    // A line without a colour of its own is drawn in the palette's text colour.
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : text->palette().text().color();
}

TEST(LiveLogWindow, ErrorLinesStandOutInTheErrorColour) {
    LiveLog log;
    LiveLogWindow window;
    window.attach_to(log);
    log.add_log_line("INFO: Start");
    const std::size_t replaced = log.add_log_line("INFO: Search for Updates: 0/3");
    log.add_log_line("ERROR: Download Mod 512: connection refused");
    log.add_log_line("INFO: after");
    log.replace_line(replaced, "ERROR: Search for Updates");
    const QColor info = colour_of_line(window, 0);
    const QColor error = colour_of_line(window, 2);
    EXPECT_NE(info, error);
    EXPECT_EQ(error, QColor(255, 64, 64));
    EXPECT_EQ(colour_of_line(window, 1), error);
    EXPECT_EQ(colour_of_line(window, 3), info);
}

// The title bar's picture: 0 collapse, 1 expand, 2 and 3 their hover variants.
int picture_shown(const LiveLogWindow& window) {
    const auto* picture = window.findChild<QLabel*>(QStringLiteral("title_picture"));
    EXPECT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    return picture->property("picture_index").toInt();
}

void hover(LiveLogWindow& window, QEvent::Type type) {
    // The event goes straight to the label, so no real mouse pointer is needed.
    QEvent event(type);
    QCoreApplication::sendEvent(window.findChild<QLabel*>(QStringLiteral("title_picture")), &event);
}

TEST(LiveLogWindow, TitleBarPictureFollowsStateAndHover) {
    LiveLogWindow window;
    EXPECT_EQ(picture_shown(window), 0);
    hover(window, QEvent::Enter);
    EXPECT_EQ(picture_shown(window), 2);
    // Collapsing adds 1 to the index and hovering adds 2, so toggling under the pointer goes from
    // 2 to 3, and leaving then gives 1.
    window.toggle_collapsed();
    EXPECT_EQ(picture_shown(window), 3);
    hover(window, QEvent::Leave);
    EXPECT_EQ(picture_shown(window), 1);
}

TEST(LiveLogWindow, TitleBarClicksCollapseAndExpand) {
    LiveLogWindow window;
    ASSERT_FALSE(window.collapsed());
    window.toggle_collapsed();
    EXPECT_TRUE(window.collapsed());
    EXPECT_EQ(window.height(), LiveLogWindow::k_title_bar_height);
    window.toggle_collapsed();
    EXPECT_FALSE(window.collapsed());
    EXPECT_EQ(window.height(), LiveLogWindow::k_expanded_height);
    window.toggle_collapsed();
    window.toggle_collapsed();
    EXPECT_EQ(window.height(), LiveLogWindow::k_expanded_height);

    // The start-up's "No Log" leaves the title bar and one pixel: one click expands it.
    QWidget screen;
    screen.setGeometry(100, 50, 741, 618);
    window.show_collapsed_below(screen);
    EXPECT_TRUE(window.collapsed());
    // This is one pixel more than after a toggle, yet counts as collapsed, so the height alone
    // does not tell the state.
    EXPECT_EQ(window.height(), LiveLogWindow::k_title_bar_height + 1);
    window.toggle_collapsed();
    EXPECT_EQ(window.height(), LiveLogWindow::k_expanded_height);
}

TEST(LiveLogWindow, DocksBelowAndFollowsADraggedWindow) {
    QWidget screen;
    screen.setGeometry(100, 50, 741, 618);
    const QRect frame = screen.frameGeometry();
    LiveLogWindow window;
    window.dock_below(screen);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 for the first row below
    // it.
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(frame.left(), frame.bottom() + 1));
    EXPECT_EQ(window.width(), frame.width());
    // Below a window at the screen's bottom edge the log stays on the screen, over the window.
    screen.setGeometry(0, 462, 741, 606);
    window.dock_below(screen);
    const QRect area = screen.screen()->availableGeometry();
    EXPECT_EQ(window.frameGeometry().bottom(), area.bottom());
    EXPECT_EQ(window.frameGeometry().left(), 0);
    EXPECT_EQ(window.width(), 741);

    struct Drag {
        QRect moved_to;
        QPoint log_at;
    };
    // In the first row the log's top is 200 + 618 = 818. In the last, -30 + 618 would give 588,
    // but 618 is expected, as if the window's top were 0; the left edge of -20 is kept.
    const Drag drags[] = {
        {QRect(300, 200, 741, 618), QPoint(300, 818)},
        // Dragged against the top edge: the log stays directly below the window.
        {QRect(40, 0, 741, 618), QPoint(40, 618)},
        {QRect(-20, -30, 741, 618), QPoint(-20, 618)},
    };
    for (const Drag& drag : drags) {
        window.follow_drag(drag.moved_to, 618);
        EXPECT_EQ(window.frameGeometry().topLeft(), drag.log_at) << drag.moved_to.top();
    }
}

TEST(LiveLogWindow, FollowsAnotherWindowsState) {
    LiveLogWindow window;
    window.show();
    window.follow_window_state(Qt::WindowMinimized);
    // Qt still counts a minimised window as visible, so this shows that the log is really hidden.
    EXPECT_FALSE(window.isVisible());
    window.follow_window_state(Qt::WindowMaximized);
    EXPECT_TRUE(window.isVisible());
    window.follow_window_state(Qt::WindowNoState);
    EXPECT_TRUE(window.isVisible());

    // Closed by the player, it stays closed through the other window's minimise and restore.
    window.close();
    // Restoring may bring back only a log that minimising had hidden, not one that was already
    // closed.
    window.follow_window_state(Qt::WindowMinimized);
    window.follow_window_state(Qt::WindowNoState);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace vorlix::gui
