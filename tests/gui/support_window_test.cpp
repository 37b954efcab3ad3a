/*
 * Runs the whole program against a test FTP server on this machine and works the support window
 * and the uninstall tab through their widgets. The fixture's constructor finishes a complete
 * start-up, so each test begins with the windows in place. Widgets are found by object name, and
 * the report that was sent is read straight from the server's folder.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "core/codec.h"
#include "core/text_list.h"
#include "ftp_server.h"
#include "gui/app/program.h"
#include "gui/app/window_ports.h"
#include "scoped_env.h"
#include "temp_dir.h"
#include "window_test_context.h"

namespace vorlix::gui {
namespace {

namespace fs = std::filesystem;
using test::MessageBoxCloser;
using test::serve_until;

// Looks only among windows without a parent widget, so a window has to exist before it can be
// found; otherwise the result is null.
QWidget* top_level(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name)) {
            return widget;
        }
    }
    return nullptr;
}

// The whole program after its start-up against a server with the demo content.
class SupportWindowTest : public ::testing::Test {
protected:
    SupportWindowTest() {
        fs::copy(VORLIX_DEMO_SERVER_DIR, m_server.root(), fs::copy_options::recursive);
        // The start-up finds the game in the Wine prefix. Without this file it would end early in
        // the settings dialog, so it has to be there before start().
        test::write_file(m_dir / "prefix/drive_c/Games/World_of_Tanks_EU/win32/WorldOfTanks.exe",
                         "game");
        m_config.server.host = "127.0.0.1";
        m_config.server.port = m_server.port();
        m_config.server.user = m_server.user();
        m_config.server.password = m_server.password();
        m_program = std::make_unique<Program>(m_config, m_dir / "data");
        m_program->start();
        // EXPECT instead of ASSERT, because GoogleTest's fatal checks return from the function,
        // which a constructor does not allow.
        EXPECT_TRUE(serve_until([&] { return m_program->startup_result().has_value(); }));
    }

    QWidget* start_screen() { return m_program->windows().start_screen->start_screen_widget(); }

    // Members are built in this order and destroyed in reverse: the environment variables need
    // m_dir, and m_program comes last so that it ends while its server, folders and environment
    // still exist.
    test::TempDir m_dir;
    test::ScopedEnv m_home{"HOME", (m_dir / "home").string()};
    test::ScopedEnv m_prefix{"WINEPREFIX", (m_dir / "prefix").string()};
    test::FtpServer m_server{test::FtpMode::plain};
    AppConfig m_config;
    MessageBoxCloser m_messages;
    std::unique_ptr<Program> m_program;
};

TEST_F(SupportWindowTest, TheBugreportTileOpensTheSupportWindowAndASendSaysThankYou) {
    auto* tile = start_screen()->findChild<QWidget*>(QStringLiteral("BugreportPanel"));
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    QWidget* support = top_level("support_window");
    ASSERT_NE(support, nullptr);
    EXPECT_TRUE(support->isVisible());

    support->findChild<QLineEdit*>(QStringLiteral("reporter_name_edit"))->setText("Tester");
    auto* category = support->findChild<QComboBox*>(QStringLiteral("problem_category_box"));
    EXPECT_EQ(category->count(), 16);
    // The box has 16 entries, so valid indexes run from 0 to 15.
    category->setCurrentIndex(2);
    support->findChild<QPlainTextEdit*>(QStringLiteral("report_text_edit"))
        ->setPlainText("Crash in battle");
    auto* name = support->findChild<QLineEdit*>(QStringLiteral("reporter_name_edit"));
    support->findChild<QPushButton*>(QStringLiteral("send_button"))->click();
    // Checked before any events are processed, so the worker's end cannot have enabled the window
    // again yet.
    EXPECT_FALSE(support->isEnabled()) << "the send runs on a worker";

    // After the thank-you the form is cleared and the window given back.
    ASSERT_TRUE(serve_until([&] {
        // Three signs are awaited together, since the message alone does not show that the form is
        // already cleared and enabled.
        return !m_messages.texts().empty() && name->text().isEmpty() && support->isEnabled();
    }));
    EXPECT_EQ(m_messages.texts().back(), "OK, Thank You");
    EXPECT_FALSE(support->isVisible());
    const fs::path report = m_server.root() / "QenMod4/VorlixNEW/BugReport/101.txt";
    // The report is stored as UTF-16LE and has to be converted before it is split, as raw bytes
    // would leave a zero byte beside each Latin letter.
    const TextList text = split_lines(utf16le_to_utf8(test::read_file(report)));
    EXPECT_EQ(text.at(0), "User from BugReport: Tester");
}

TEST_F(SupportWindowTest, UninstallNeedsAReasonAndTheUnlockAndTooFewOptionsAsksFirst) {
    QWidget* tab =
        m_program->windows().settings_window->settings_window_widget()->findChild<QWidget*>(
            QStringLiteral("uninstall_tab"));
    ASSERT_NE(tab, nullptr);
    auto* uninstall = tab->findChild<QPushButton*>(QStringLiteral("uninstall_button"));
    auto* unlock = tab->findChild<QRadioButton*>(QStringLiteral("uninstall_unlock_button"));
    // Both stay locked until a reason is picked: first the reason, then the unlock, then the
    // uninstall button.
    EXPECT_FALSE(uninstall->isEnabled());
    EXPECT_FALSE(unlock->isEnabled());

    tab->findChild<QRadioButton*>(QStringLiteral("uninstall_reason_0"))->click();
    // click() does nothing on a disabled button, so the next check also proves that picking a
    // reason enabled the unlock.
    unlock->click();
    EXPECT_TRUE(uninstall->isEnabled());
    // A new reason keeps the unlock.
    tab->findChild<QRadioButton*>(QStringLiteral("uninstall_reason_2"))->click();
    EXPECT_TRUE(uninstall->isEnabled());

    // The click returns while the confirmation is still open, so the test itself can press the
    // button inside it.
    tab->findChild<QRadioButton*>(QStringLiteral("uninstall_reason_1"))->click();
    QWidget* confirmation = tab->findChild<QWidget*>(QStringLiteral("too_few_options_dialog"));
    ASSERT_NE(confirmation, nullptr);
    EXPECT_TRUE(confirmation->isVisible());
    confirmation->findChild<QPushButton*>(QStringLiteral("check_again_button"))->click();
    EXPECT_FALSE(confirmation->isVisible());
    // The settings file is still there: going back to check again has removed nothing.
    EXPECT_TRUE(fs::exists(m_dir / "data/settings_local.txt"));
}

}  // namespace
}  // namespace vorlix::gui
