/*
 * Runs the window for a server closed by its administrator against a real FTP server, from the
 * block file to the widgets. The tests first pass the start-up's gate, which must report closed,
 * and then look at named controls, timers and the keep-alive. Polling is driven by hand: change
 * the server folder, call poll_server, and wait for it before checking the outcome.
 */
#include "gui/app/blocked_server_window.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ftp_server.h"
#include "gui/app/gui_startup_view.h"
#include "gui/app/live_log_window.h"
#include "temp_dir.h"
#include "window_test_context.h"

namespace vorlix::gui {
namespace {

namespace fs = std::filesystem;

// A closed gate on a real server: the block file (8-bit message) and a picture in a server
// folder of the test's own, the main connection inside it.
class BlockedServerWindowTest : public ::testing::Test {
protected:
    BlockedServerWindowTest() : m_server(test::shared_ftp_server(test::FtpMode::plain)) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The server is shared, so a folder such as
        // BlockedServerWindowTest.LiveLogTakesTheWindowState keeps one test's files out of
        // another's way.
        m_folder = std::string(info->test_suite_name()) + "." + info->name();
        // \xFC and \xDF are the single Latin-1 bytes of ü and ß. The literal is split after \xDF
        // because a hex escape takes in all hex digits that follow, so the e would become part of
        // it.
        test::write_file(server_file("blocked_server.txt"),
                         "YES\r\nYES\r\nWartung bis 18 Uhr\r\nGr\xFC\xDF"
                         "e vom Team\r\n");
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        // QImage::save creates no folders, so the test's folder has to exist by now. The format
        // argument wins over the suffix: the .jpg name holds PNG data.
        picture.save(QString::fromStdString(server_file("blocked_server.jpg").string()), "PNG");

        net::FtpSettings& settings = m_parts.state.connections.main.settings();
        settings.host = "127.0.0.1";
        settings.port = m_server->port();
        settings.user = m_server->user();
        settings.password = m_server->password();
        // The settings must be complete before connect, and the folder must exist before
        // change_dir enters it.
        m_parts.state.connections.main.connect();
        m_parts.state.connections.main.change_dir("/" + m_folder);
        m_parts.windows.live_log = &m_log;
        m_parts.windows.blocked_window = &m_window;
    }
    // The body runs before the members are destroyed, so the keep-alive stops while the connection
    // and both windows still exist.
    ~BlockedServerWindowTest() override { m_parts.keep_alive.stop(); }

    fs::path server_file(std::string_view name) const { return m_server->root() / m_folder / name; }

    // The start-up's gate and its user-interface steps, as the program runs them.
    void close_gate() {
        ASSERT_TRUE(
            pass_blocked_server_gate(m_parts.state.connections.main, m_parts.state.data).closed);
        GuiStartupView view(m_parts.context);
        show_server_blocked(m_parts.state.connections.main, m_parts.state.data, "English", view);
    }

    template <typename T>
    T* control(const char* name) {
        T* found = m_window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::shared_ptr<test::FtpServer> m_server;
    std::string m_folder;
    test::TempDir m_dir;
    test::WindowTestContext m_parts{m_dir / "data"};
    LiveLogWindow m_log;
    // Takes m_parts.context, so it must stay declared after m_parts.
    BlockedServerWindow m_window{m_parts.context};
};

TEST_F(BlockedServerWindowTest, ShowsTheAdministratorsMessageAndPicture) {
    close_gate();
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_EQ(m_window.windowTitle(), "Server is blocked by Server Admin");
    // The two YES lines are not part of the message, CRLF arrives as one newline, and the final
    // line end adds no empty line.
    EXPECT_EQ(control<QTextEdit>("admin_message_text")->toPlainText(),
              QString::fromUtf8("Wartung bis 18 Uhr\nGr\u00fc\u00dfe vom Team"));
    EXPECT_FALSE(control<QLabel>("blocked_picture")->pixmap().isNull());
    EXPECT_TRUE(control<QLabel>("server_ready_label")->text().isEmpty());
    // The poll timer stays idle until ready_sound_check is ticked.
    EXPECT_FALSE(control<QTimer>("server_poll_timer")->isActive());
    EXPECT_FALSE(control<QTimer>("ready_blink_timer")->isActive());
    EXPECT_TRUE(m_parts.keep_alive.running());
    EXPECT_THAT(m_parts.state.log.lines(),
                ::testing::Contains(std::string(k_server_blocked_log_line)));
}

TEST_F(BlockedServerWindowTest, BlinkStartsWhenTheBlockIsLifted) {
    close_gate();
    control<QCheckBox>("ready_sound_check")->setChecked(true);
    EXPECT_TRUE(control<QTimer>("server_poll_timer")->isActive());
    // In milliseconds: one poll a minute.
    EXPECT_EQ(control<QTimer>("server_poll_timer")->interval(), 60000);

    // Still blocked: the poll only fetches the probe copy.
    m_window.poll_server();
    m_window.wait_for_poll();
    EXPECT_TRUE(fs::exists(m_parts.state.data.path("NOOP_blocked.txt")));
    EXPECT_FALSE(control<QTimer>("ready_blink_timer")->isActive());
    EXPECT_TRUE(m_parts.keep_alive.keep_alive().enabled());

    // Without the block file the next poll finds the server open.
    fs::remove(server_file("blocked_server.txt"));
    test::write_file(server_file("vx_server_ready.mp3"), "not really an mp3");
    m_window.poll_server();
    m_window.wait_for_poll();
    EXPECT_FALSE(control<QTimer>("server_poll_timer")->isActive());
    EXPECT_TRUE(control<QTimer>("ready_blink_timer")->isActive());
    EXPECT_EQ(control<QTimer>("ready_blink_timer")->interval(), 750);
    EXPECT_EQ(test::read_file(m_parts.state.data.path("vx_server_ready.mp3")), "not really an mp3");
    EXPECT_TRUE(m_parts.keep_alive.keep_alive().enabled());

    auto* label = control<QLabel>("server_ready_label");
    // The text may not be there yet when the poll ends, so events are served until it appears.
    ASSERT_TRUE(test::serve_until([&] { return !label->text().isEmpty(); }));
    EXPECT_EQ(label->text(), "Server is READY! Restart Vorlix!");
    // A direct call gives the next blink phase without waiting 750 ms; a shown text is cleared.
    m_window.blink();
    EXPECT_TRUE(label->text().isEmpty());
}

TEST_F(BlockedServerWindowTest, LiveLogTakesTheWindowState) {
    close_gate();
    m_window.showMinimized();
    EXPECT_TRUE(m_log.windowState().testFlag(Qt::WindowMinimized));
    m_window.showNormal();
    EXPECT_FALSE(m_log.windowState().testFlag(Qt::WindowMinimized));
}

}  // namespace
}  // namespace vorlix::gui
