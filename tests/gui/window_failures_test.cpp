#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/server_settings.h"
#include "profile_windows_fixture.h"
#include "scoped_env.h"
#include "server_settings_builder.h"

namespace vorlix::test {
namespace {

// The windows on a desktop without xdg-open: the desktop's own "open" runs under a PATH that
// holds no such program.
class WindowFailuresTest : public ProfileWindowsTest {
protected:
    WindowFailuresTest() {
        m_context.state.server_settings =
            ServerSettingsBuilder()
                .line(1, "1.0")
                .line(server_settings_line::k_discord_link, "https://discord.example/vorlix")
                .line(server_settings_line::k_paypal_link, "https://paypal.example/vorlix")
                .lines();
        m_context.shell.through_platform = true;
    }

    QAction* donation_action(const QString& text) const {
        for (QAction* action : m_profile_window.donation_menu()->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        ADD_FAILURE() << "no donation item " << text.toStdString();
        return nullptr;
    }

    ScopedEnv m_path{"PATH", (m_root.path() / "no_programs").string()};
    MessageBoxCloser m_messages;
};

// An exception out of a slot would end the program: every link the windows open fails into a
// message and the log instead, and the windows go on.
TEST_F(WindowFailuresTest, ALinkWithoutXdgOpenIsShownAndLoggedAndTheProgramGoesOn) {
    finish_startup(std::nullopt);
    const std::string failure = "cannot start xdg-open: not found in PATH";
    struct Case {
        const char* window;
        std::function<void()> click;
    };
    const Case cases[] = {
        {"start screen banner",
         [&] { QTest::mouseClick(child<QWidget>(m_start_screen, "banner"), Qt::LeftButton); }},
        {"profile window PayPal", [&] { donation_action("PayPal")->trigger(); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.window);
        const std::size_t shown = m_messages.texts().size();
        each.click();
        ASSERT_EQ(m_messages.texts().size(), shown + 1);
        EXPECT_EQ(m_messages.texts().back(), failure);
        EXPECT_TRUE(logged("ERROR: " + failure));
        EXPECT_TRUE(m_start_screen.isVisible());
    }
}

// A switch the player asked for and that could not happen says so in a message, not only in
// the log.
TEST_F(WindowFailuresTest, AProfileThatDidNotSwitchShowsAMessage) {
    give_profile("Alpha");
    finish_startup(std::nullopt);
    // The game folder is gone: its mod folders cannot be rebuilt.
    std::filesystem::remove_all(game());
    write_file(game(), "not a folder");
    auto* list = child<QListWidget>(m_profile_window, "profile_list");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(serve_until([&] { return !m_controller.busy(); }));
    ASSERT_EQ(m_messages.texts().size(), 1U);
    EXPECT_THAT(m_messages.texts().front(), ::testing::HasSubstr("\"Alpha\" did not complete"));
    EXPECT_THAT(m_context.state.log.lines(),
                ::testing::Contains(::testing::HasSubstr("ERROR: Switch Profile (")));
}

}  // namespace
}  // namespace vorlix::test
