#include "app/support/questionable_files_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

struct RecordingView : QuestionableFilesView {
    void show_questionable_files(const std::vector<std::string>& rows) override { shown = rows; }
    void hide_questionable_files_warning() override { warning_hidden = true; }
    void show_message(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> shown;
    bool warning_hidden = false;
    std::vector<std::string> messages;
};

class QuestionableFilesActionsTest : public ::testing::Test {
protected:
    QuestionableFilesActionsTest() : m_state(AppConfig{}, m_dir / "data") {
        m_state.game_directory = (m_dir / "game").string();
        m_state.server.emplace();
    }

    std::vector<std::string>& rows() { return m_state.server->questionable_files; }

    test::TempDir m_dir;
    AppState m_state;
    RecordingView m_view;
};

// Two identical section lines list the file twice: the first row deletes it, the second only
// leaves the list; an empty row only leaves the list; the last row hides the warning.
TEST_F(QuestionableFilesActionsTest, RowsLeaveTheListOneByOneAndTheLastHidesTheWarning) {
    test::write_file(m_dir / "game/mods/cheat.wotmod", "cheat");
    rows() = {"mods\\cheat.wotmod", "", "mods\\cheat.wotmod"};

    EXPECT_FALSE(delete_questionable_file(m_state, 3, m_view));
    EXPECT_TRUE(delete_questionable_file(m_state, 0, m_view));
    EXPECT_FALSE(fs::exists(m_dir / "game/mods/cheat.wotmod"));
    EXPECT_EQ(m_view.shown, (std::vector<std::string>{"", "mods\\cheat.wotmod"}));
    EXPECT_TRUE(delete_questionable_file(m_state, 0, m_view));
    EXPECT_FALSE(m_view.warning_hidden);
    EXPECT_TRUE(delete_questionable_file(m_state, 0, m_view));
    EXPECT_TRUE(questionable_files(m_state).empty());
    EXPECT_TRUE(m_view.warning_hidden);
    EXPECT_TRUE(m_view.messages.empty());
}

TEST_F(QuestionableFilesActionsTest, ARefusedRowStaysAndIsLoggedAndShown) {
    test::write_file(m_dir / "outside.txt", "keep");
    rows() = {"..\\outside.txt"};

    EXPECT_FALSE(delete_questionable_file(m_state, 0, m_view));

    const std::string message =
        "the entry \"..\\outside.txt\" leaves the game directory and is not deleted";
    EXPECT_EQ(m_view.messages, std::vector<std::string>{message});
    EXPECT_EQ(m_state.log.lines(), TextList{"ERROR: questionable files, " + message});
    EXPECT_EQ(questionable_files(m_state), std::vector<std::string>{"..\\outside.txt"});
    EXPECT_TRUE(fs::exists(m_dir / "outside.txt"));
}

}  // namespace
}  // namespace vorlix
