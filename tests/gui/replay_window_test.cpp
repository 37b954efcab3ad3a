#include "gui/profiles/replay_window.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "core/local_settings.h"
#include "core/text_list.h"
#include "gui/support/settings_window.h"
#include "temp_dir.h"
#include "window_test_context.h"

namespace vorlix::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// The replay window over a game folder of the test's own with two replays, the last in a
// subfolder. The runner is a script of a name of its own (never the game's: other tests look for
// a running game) that records its working folder, the executable and the replay, one line a
// start. The saved settings choose win32; the settings window's control is the one that counts.
class ReplayWindowTest : public ::testing::Test {
protected:
    ReplayWindowTest() {
        for (const char* client : {"win32", "win64"}) {
            write_file(game() / client / "WorldOfTanks.exe", "not run");
        }
        write_file(runner(), "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$(pwd -P)\" \"$1\" \"$2\" >> '" +
                                 starts_file().string() + "'\n");
        fs::permissions(runner(), fs::perms::owner_all);
        write_file(game() / "replays/a.wotreplay", "first");
        write_file(game() / "replays/sub/b.wotreplay", "last");
        AppState& state = m_context.state;
        state.config.game.runner = {runner().string()};
        state.game_directory = game().string();
        state.local_settings = default_local_settings({game()});
        state.local_settings.resize(local_settings_line::k_saved_count, "");
        state.local_settings[local_settings_line::k_client] = std::to_string(k_client_win32);
        m_context.windows.settings_window = &m_settings;
        m_window = std::make_unique<gui::ReplayWindow>(m_context.context, &m_owner);
    }

    fs::path game() const { return m_root.path() / "game"; }
    fs::path starts_file() const { return m_root.path() / "starts.txt"; }
    fs::path runner() const { return m_root.path() / "vorlix_replay_window_probe"; }

    QRadioButton* radio(const QString& text) const {
        for (QRadioButton* button : m_window->findChildren<QRadioButton*>()) {
            if (button->text() == text) {
                return button;
            }
        }
        ADD_FAILURE() << "no radio button " << text.toStdString();
        return nullptr;
    }
    QListWidget* list() const { return m_window->findChild<QListWidget*>("replay_list"); }

    TempDir m_root;
    WindowTestContext m_context{m_root.path() / "data"};
    gui::SettingsWindow m_settings{m_context.context};
    QWidget m_owner;
    std::unique_ptr<gui::ReplayWindow> m_window;
};

// "Play replay" plays what the window shows, a replay of a subfolder where it is: the radio group
// keeps "User replay" between showings, the last replay is selected again, and the client is the
// settings window's choice even before it is saved.
TEST_F(ReplayWindowTest, AUserReplayChosenBeforeTheWindowWasShownAgainIsPlayed) {
    m_settings.findChild<QComboBox*>("client_box")->setCurrentIndex(k_client_win64);
    m_window->show();
    EXPECT_EQ(list()->currentRow(), -1) << "the test replay is chosen";
    radio("User replay")->click();
    EXPECT_EQ(list()->currentRow(), 1);

    m_window->hide();
    EXPECT_EQ(list()->count(), 0);
    m_window->show();
    EXPECT_TRUE(radio("User replay")->isChecked());
    EXPECT_EQ(list()->currentRow(), 1) << "the last user replay is selected again";
    EXPECT_TRUE(list()->isEnabled());

    bool finished = false;
    QObject::connect(m_window.get(), &gui::ReplayWindow::replay_finished, [&] { finished = true; });
    m_window->findChild<QPushButton*>("play_replay_button")->click();
    ASSERT_TRUE(serve_until([&] { return finished; }));
    const TextList lines = m_context.state.log.lines();
    ASSERT_FALSE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.starts_with("ERROR: Play replay");
    })) << lines.back();
    // The script's ">>" makes the file before printf writes the line.
    ASSERT_TRUE(serve_until([&] {
        std::error_code error;
        return fs::file_size(starts_file(), error) > 0 && !error;
    }));
    // Played where it is, from the game client's folder as a game start is.
    const fs::path client = fs::canonical(game() / "win64");
    EXPECT_THAT(split_lines(read_file(starts_file())),
                ElementsAre(client.string() + "|" + (game() / "win64/WorldOfTanks.exe").string() +
                            "|" + (game() / "replays/sub/b.wotreplay").string()));
}

// A replay that cannot start (its file went away after the list was shown) says so in a
// message, and the window can play again.
TEST_F(ReplayWindowTest, AReplayThatDoesNotStartShowsAMessage) {
    m_window->show();
    radio("User replay")->click();
    fs::remove(game() / "replays/sub/b.wotreplay");
    MessageBoxCloser boxes;
    bool finished = false;
    QObject::connect(m_window.get(), &gui::ReplayWindow::replay_finished, [&] { finished = true; });
    m_window->findChild<QPushButton*>("play_replay_button")->click();
    ASSERT_TRUE(serve_until([&] { return finished; }));

    ASSERT_EQ(boxes.texts().size(), 1U);
    EXPECT_TRUE(boxes.texts().front().starts_with("The replay did not start: "))
        << boxes.texts().front();
    EXPECT_TRUE(std::ranges::any_of(m_context.state.log.lines(), [](const std::string& line) {
        return line.starts_with("ERROR: Play replay: ");
    }));
    EXPECT_TRUE(m_window->findChild<QPushButton*>("play_replay_button")->isEnabled());
}

}  // namespace
}  // namespace vorlix::test
