#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "app/mod_startup_hooks.h"
#include "demo_program_setup.h"
#include "ftp_server.h"
#include "gui/app/gui_startup_view.h"
#include "gui/app/live_log_window.h"
#include "gui/app/program.h"
#include "gui/app/server_timers.h"
#include "gui/app/window_ports.h"
#include "gui/support/news_window.h"
#include "gui/widgets/sound_player.h"
#include "scoped_env.h"
#include "temp_dir.h"
#include "window_test_context.h"

namespace vorlix::gui {
namespace {

namespace fs = std::filesystem;
using test::MessageBoxCloser;
using test::serve_until;

std::string joined(const TextList& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// A first run against a server holding the demo content, with the game found in a Wine prefix.
class GuiStartupTest : public ::testing::Test, protected test::DemoProgramSetup {
protected:
    MessageBoxCloser m_messages;
};

TEST_F(GuiStartupTest, ProgramRunsTheWholeStartUp) {
    Program program(m_config, data());
    program.start();
    ASSERT_TRUE(serve_until([&] { return program.startup_result().has_value(); }));

    const TextList lines = program.state().log.lines();
    EXPECT_EQ(*program.startup_result(), StartupResult::completed) << joined(lines);
    EXPECT_TRUE(m_messages.texts().empty()) << m_messages.texts().front();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().starts_with("INFO: Start Vorlix 2.2.3a - ")) << lines.front();
    ASSERT_NE(program.windows().live_log, nullptr);
    // The background skin update logs on after the start-up's end; the window follows it.
    EXPECT_TRUE(serve_until([&] {
        return program.windows().live_log->lines().size() ==
               static_cast<qsizetype>(program.state().log.lines().size());
    }));
    EXPECT_TRUE(program.context().keep_alive.running());
    EXPECT_TRUE(fs::exists(data() / "settings_local.txt"));
    if (StartScreenPort* screen = program.windows().start_screen) {
        EXPECT_TRUE(screen->start_screen_widget()->isEnabled());
    }
}

// A first run that finds no game ends early in the settings dialog, on its first tab, after the
// question for the game directory; the start screen stays disabled behind it.
TEST_F(GuiStartupTest, FirstRunWithoutAGameAsksForTheDirectoryInTheSettings) {
    fs::remove_all(m_dir / "prefix");
    Program program(m_config, data());
    program.start();
    ASSERT_TRUE(serve_until([&] { return program.startup_result().has_value(); }));

    EXPECT_EQ(*program.startup_result(), StartupResult::ended_early);
    ASSERT_TRUE(serve_until([&] { return !m_messages.texts().empty(); }));
    EXPECT_EQ(m_messages.texts().front(), "Please select you WoT Game Directory");
    QWidget* settings = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "settings_window") {
            settings = widget;
        }
    }
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    const auto* tabs = settings->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 0);
    ASSERT_NE(program.windows().start_screen, nullptr);
    EXPECT_FALSE(program.windows().start_screen->start_screen_widget()->isEnabled());
    EXPECT_FALSE(program.context().keep_alive.running());
}

// The background skin update runs at the end of every start-up, and the program waits for it
// before its state goes: the second start fetches the server's changed catalog as
// skincatalogNEW.txt, and the update puts it in force.
TEST_F(GuiStartupTest, EveryStartEndsWithTheSkinUpdate) {
    const fs::path server_catalog = m_server.root() / "QenMod4/VorlixNEW/skincatalog.txt";
    const std::string changed_catalog = "11,1,M4 Sherman,Desert Sherman\r\n";
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        Program program(m_config, data());
        program.start();
        ASSERT_TRUE(serve_until([&] { return program.startup_result().has_value(); }));
        program.wait_for_background_work();

        const TextList lines = program.state().log.lines();
        EXPECT_EQ(*program.startup_result(), StartupResult::completed) << joined(lines);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "INFO: VX2 Ready ! "), lines.end())
            << joined(lines);
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
        }
        EXPECT_FALSE(fs::exists(data() / "skincatalogNEW.txt"));
        EXPECT_EQ(test::read_file(data() / "skincatalog.txt"), test::read_file(server_catalog));
        test::write_file(server_catalog, changed_catalog);
    }
    EXPECT_EQ(test::read_file(data() / "skincatalog.txt"), changed_catalog);
    EXPECT_TRUE(m_messages.texts().empty()) << m_messages.texts().front();
}

// A stand-in start screen: a plain window that the start-up enables at its end.
class StandInStartScreen : public QWidget, public StartScreenPort {
public:
    StandInStartScreen() {
        setGeometry(120, 80, 741, 618);
        setEnabled(false);
        show();
    }
    QWidget* start_screen_widget() override { return this; }
    void finish_startup() override { setEnabled(true); }
    void startup_timer_fired() override {}
};

// The parts of a program run that the start-up's view uses, put together as the program does,
// with windows of the test's choice.
struct ViewParts {
    ViewParts(const AppConfig& config, const fs::path& data)
        : state(config, data),
          shell(config.game.runner),
          view(std::make_unique<GuiStartupView>(context)),
          keep_alive(std::make_unique<KeepAliveTimer>(state, *view)),
          context{state, windows, sounds, *keep_alive, transfer_speed, shell} {}

    AppState state;
    Windows windows;
    QtSoundPlayer sounds;
    PlatformShell shell;
    TransferSpeedLabel transfer_speed;
    std::unique_ptr<GuiStartupView> view;
    std::unique_ptr<KeepAliveTimer> keep_alive;
    ProgramContext context;
};

TEST_F(GuiStartupTest, FirstRunDocksTheLogAndEnablesTheStartScreen) {
    ViewParts parts(m_config, data());
    AppState& state = parts.state;
    Windows& windows = parts.windows;
    StandInStartScreen screen;
    LiveLogWindow log_window;
    log_window.attach_to(state.log);
    windows.start_screen = &screen;
    windows.live_log = &log_window;

    const StartupEnvironment environment{
        parts.shell, m_dir / "vorlix", {game()}, "", [](std::string_view) { return false; }};
    ModStartupHooks hooks;
    std::atomic<bool> done = false;
    StartupResult result = StartupResult::ended_early;
    std::thread vxstart([&] {
        result = run_startup_sequence(state, *parts.view, environment, hooks);
        done = true;
    });
    const bool ended = serve_until([&] { return done.load(); });
    // A start-up past the deadline still hands its steps over: drop them so that it can end.
    parts.view->shut_down();
    serve_until([&] { return done.load(); });
    vxstart.join();
    ASSERT_TRUE(ended);

    EXPECT_EQ(result, StartupResult::completed) << joined(state.log.lines());
    EXPECT_TRUE(screen.isEnabled());
    // A first run opens the log below the start screen, same left edge and width.
    EXPECT_TRUE(log_window.isVisible());
    EXPECT_FALSE(log_window.collapsed());
    const QRect frame = screen.frameGeometry();
    EXPECT_EQ(log_window.frameGeometry().topLeft(), QPoint(frame.left(), frame.bottom() + 1));
    EXPECT_EQ(log_window.width(), frame.width());
    EXPECT_TRUE(parts.keep_alive->running());
    EXPECT_TRUE(m_messages.texts().empty()) << m_messages.texts().front();
}

// The news window among the top-level windows, its page label, and the wait for a load.
NewsWindow* news_window() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<NewsWindow*>(widget)) {
            return window;
        }
    }
    return nullptr;
}

QString page_label(NewsWindow* window) {
    return window->findChild<QLabel*>("news_page_label")->text();
}

bool loaded(NewsWindow* window, const QString& label) {
    return serve_until([&] { return !window->busy() && page_label(window) == label; });
}

// Three English news entries, numbered with a gap.
TEST_F(GuiStartupTest, TheNewsOpenAtTheEndOfTheStartUpAndTheTileTogglesThem) {
    const fs::path news_folder = m_server.root() / "QenMod4/VorlixNEW/news";
    test::write_file(news_folder / "infokatalogEnglish.txt",
                     "INFO__1\r\nFirst\r\none.txt\r\nNOIMAGE1\r\nNOIMAGE2\r\n"
                     "INFO__2\r\nSecond\r\ntwo.txt\r\nNOIMAGE1\r\nNOIMAGE2\r\n"
                     "INFO__7\r\nSeventh\r\nseven.txt\r\nNOIMAGE1\r\nNOIMAGE2\r\n");
    for (const char* name : {"one.txt", "two.txt", "seven.txt"}) {
        test::write_file(news_folder / name, name);
    }
    Program program(m_config, data());
    program.start();
    ASSERT_TRUE(serve_until([&] { return program.startup_result().has_value(); }));
    NewsWindow* news = news_window();
    ASSERT_NE(news, nullptr);

    // The settings' news box is ticked on a first run.
    ASSERT_TRUE(loaded(news, "1 / 3")) << page_label(news).toStdString();
    EXPECT_TRUE(news->isVisible());
    auto* next = news->findChild<QPushButton*>("next_page_button");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(page_label(news), "2 / 3");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(page_label(news), "3 / 3");
    EXPECT_EQ(news->findChild<QLabel*>("news_title_label")->text(), "Seventh");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(page_label(news), "1 / 3");

    QWidget* screen = program.windows().start_screen->start_screen_widget();
    auto* tile = screen->findChild<QWidget*>("NewsPanel");
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_FALSE(news->isVisible());
    QTest::mouseClick(tile, Qt::LeftButton);
    EXPECT_TRUE(news->isVisible());
    EXPECT_TRUE(loaded(news, "1 / 3"));
    EXPECT_EQ(news->geometry().left(), screen->x() + screen->width() + 1);
    EXPECT_TRUE(m_messages.texts().empty());
}

}  // namespace
}  // namespace vorlix::gui
