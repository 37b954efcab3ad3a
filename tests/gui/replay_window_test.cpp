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

// The replay window over a game folder of the test's own with two replays. Each client's
// WorldOfTanks.exe is a /bin/sh script that records its client and its arguments, one line a
// start. The saved settings choose win32; the settings window's control is the one that counts.
class ReplayWindowTest : public ::testing::Test {
protected:
    ReplayWindowTest() {
        for (const char* client : {"win32", "win64"}) {
            write_file(game() / client / "WorldOfTanks.exe", std::string("printf '%s|%s\\n' ") +
                                                                 client + " \"$*\" >> '" +
                                                                 starts_file().string() + "'\n");
        }
        write_file(game() / "replays/a.wotreplay", "first");
        write_file(game() / "replays/b.wotreplay", "last");
        AppState& state = m_context.state;
        state.config.game.runner = {"/bin/sh"};
        state.game_directory = game().string();
        state.local_settings = default_local_settings({game()});
        state.local_settings.resize(local_settings_line::k_saved_count, "");
        state.local_settings[local_settings_line::k_client] = std::to_string(k_client_win32);
        m_context.windows.settings_window = &m_settings;
        m_window = std::make_unique<gui::ReplayWindow>(m_context.context, &m_owner);
    }

    fs::path game() const { return m_root.path() / "game"; }
    fs::path starts_file() const { return m_root.path() / "starts.txt"; }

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

// "Play replay" plays what the window shows: the radio group keeps "User replay" between
// showings, the last replay is selected again, and the client is the settings window's choice
// even before it is saved.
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
    const fs::path copy = fs::absolute(m_context.state.data.path("User.wotreplay"));
    EXPECT_THAT(split_lines(read_file(starts_file())), ElementsAre("win64|" + copy.string()));
    EXPECT_EQ(read_file(copy), "last");
}

}  // namespace
}  // namespace vorlix::test
