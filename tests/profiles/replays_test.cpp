#include "profiles/replays.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/local_data.h"
#include "core/local_settings.h"
#include "game_tree.h"
#include "net/keep_alive.h"
#include "net/session_view.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

std::string index_text(std::optional<std::size_t> index) {
    return index ? std::to_string(*index) : "none";
}

struct RecordingReplayView : ReplayView {
    void show_replays(const std::vector<std::string>& names) override {
        std::string text = "list";
        for (const std::string& name : names) {
            text += " " + name;
        }
        steps.push_back(text);
    }
    void select_replay(std::optional<std::size_t> index) override {
        steps.push_back("select " + index_text(index));
    }
    void set_choice(ReplayChoice choice) override {
        steps.push_back("choice " + std::to_string(static_cast<int>(choice)));
    }
    void enable_list(bool enabled) override { steps.push_back(enabled ? "list on" : "list off"); }
    void enable_play(bool enabled) override { steps.push_back(enabled ? "play on" : "play off"); }
    void show_message(const std::string& text) override { messages.push_back(text); }
    void run_on_ui_thread(const std::function<void()>& step) override {
        handed_over_from_worker = std::this_thread::get_id() != ui_thread;
        steps.push_back("hand-over");
        step();
    }

    std::thread::id ui_thread = std::this_thread::get_id();
    bool handed_over_from_worker = false;
    std::vector<std::string> steps;
    std::vector<std::string> messages;
};

struct QuietSessionView : net::SessionView {
    void log(const std::string&) override {}
    void show_log() override {}
    void show_message(const std::string&) override {}
    void close_start_screen() override {}
};

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_data.create_folders();
        m_tree.add_executable("win64/WorldOfTanks.exe");
    }

    fs::path replays() const { return m_tree.game() / "replays"; }
    fs::path data() const { return m_data.folder(); }

    test::GameTree m_tree;
    test::ServerFolder m_server;
    test::TempDir m_root;
    // Blanks in every path the game gets as its argument.
    LocalData m_data{m_root / "Vorlix New data"};
    LiveLog m_log;
    test::CountingRunner m_runner;
    QuietSessionView m_session;
    net::KeepAlive m_keep_alive{m_server.connection(), data() / "NOOP.txt", m_session};
    ReplaySetup m_setup{m_data,       m_tree.game(), k_client_win64, m_log, m_server.connection(),
                        m_keep_alive, m_runner};
    RecordingReplayView m_view;
    ReplayWindow m_window{m_setup, m_view};
};

TEST_F(ReplayTest, UserReplaysAreListedByFileNameWithTheExactExtension) {
    test::write_file(replays() / "b.wotreplay", "b");
    test::write_file(replays() / "A.wotreplay", "a");
    test::write_file(replays() / "sub/c.wotreplay", "c");
    test::write_file(replays() / "d.WOTREPLAY", "d");
    test::write_file(replays() / "e.wotreplay.txt", "e");

    m_window.show();
    EXPECT_THAT(m_view.steps,
                ElementsAre("list A.wotreplay b.wotreplay c.wotreplay", "select none"));
    EXPECT_FALSE(m_window.selected());

    m_view.steps.clear();
    m_window.choose(ReplayChoice::user_replay);
    EXPECT_THAT(m_view.steps, ElementsAre("list on", "select 2", "play on"));

    m_window.close();
    EXPECT_THAT(m_window.replays(), IsEmpty());
    m_view.steps.clear();
    m_window.show();  // the choice stays between showings
    EXPECT_THAT(m_view.steps,
                ElementsAre("list A.wotreplay b.wotreplay c.wotreplay", "select none", "select 2"));
    EXPECT_EQ(m_window.selected(), 2U);

    m_view.steps.clear();
    m_window.choose(ReplayChoice::test_replay);
    EXPECT_THAT(m_view.steps, ElementsAre("list off", "play on"));
}

// A window built again for a new showing starts from the choice the radio group shows.
TEST_F(ReplayTest, AWindowBuiltWithTheShownChoiceSelectsAsThatChoiceDoes) {
    struct Case {
        ReplayChoice shown;
        std::vector<std::string> steps;
        std::optional<std::size_t> selected;
        ReplayChoice choice;
    };
    const Case cases[] = {
        {ReplayChoice::user_replay,
         {"list a.wotreplay b.wotreplay", "select none", "select 1"},
         1,
         ReplayChoice::user_replay},
        {ReplayChoice::test_replay,
         {"list a.wotreplay b.wotreplay", "select none"},
         std::nullopt,
         ReplayChoice::test_replay},
        {ReplayChoice::none,
         {"list a.wotreplay b.wotreplay", "select none", "choice 0"},
         std::nullopt,
         ReplayChoice::test_replay},
    };
    test::write_file(replays() / "a.wotreplay", "a");
    test::write_file(replays() / "b.wotreplay", "b");
    for (const Case& c : cases) {
        RecordingReplayView view;
        ReplayWindow window(m_setup, view, c.shown);
        window.show();
        EXPECT_EQ(view.steps, c.steps) << static_cast<int>(c.shown);
        EXPECT_EQ(window.selected(), c.selected) << static_cast<int>(c.shown);
        EXPECT_EQ(window.choice(), c.choice) << static_cast<int>(c.shown);
    }
}

TEST_F(ReplayTest, WithoutAReplaysFolderPlayIsDisabledUntilTheTestReplayIsChosen) {
    m_window.show();
    EXPECT_THAT(m_view.steps, ElementsAre("list", "play off"));
    m_view.steps.clear();
    m_window.choose(ReplayChoice::user_replay);
    EXPECT_THAT(m_view.steps, ElementsAre("list on"));
    m_view.steps.clear();
    m_window.choose(ReplayChoice::test_replay);
    EXPECT_THAT(m_view.steps, ElementsAre("list off", "play on"));
}

// The list shows names only; the one selected is played where it was found, a subfolder too.
TEST_F(ReplayTest, UserReplayPlaysWhereItIsInTheClientsFolder) {
    test::write_file(replays() / "twice.wotreplay", "top");
    test::write_file(replays() / "sub folder/twice.wotreplay", "deeper");
    m_window.show();
    m_window.choose(ReplayChoice::user_replay);
    ASSERT_EQ(m_window.replays(), (std::vector<std::string>{"twice.wotreplay", "twice.wotreplay"}));
    ASSERT_EQ(m_window.selected(), 1U);
    m_view.steps.clear();

    std::thread worker([this] { play_replay_on_ui_thread(m_window, m_view); });
    worker.join();

    EXPECT_TRUE(m_view.handed_over_from_worker);
    EXPECT_THAT(m_view.steps, ElementsAre("hand-over", "play off", "play on"));
    EXPECT_TRUE(m_keep_alive.enabled());
    EXPECT_THAT(m_log.lines(), IsEmpty());
    const std::vector<test::RecordedStart> starts = m_tree.wait_for_starts(1);
    ASSERT_EQ(starts.size(), 1U);
    EXPECT_EQ(starts[0].executable, m_tree.game() / "win64/WorldOfTanks.exe");
    EXPECT_THAT(starts[0].arguments,
                ElementsAre(fs::absolute(replays() / "sub folder/twice.wotreplay").string()));
    EXPECT_EQ(starts[0].working_folder, fs::canonical(m_tree.game() / "win64"));
}

TEST_F(ReplayTest, AReplayGoneSinceTheListWasFilledIsLoggedAndTheWindowIsUsableAgain) {
    test::write_file(replays() / "sub/gone.wotreplay", "deeper");
    m_window.show();
    m_window.choose(ReplayChoice::user_replay);
    fs::remove(replays() / "sub/gone.wotreplay");
    m_view.steps.clear();
    m_window.play_replay();

    EXPECT_EQ(m_runner.runs, 0U);
    EXPECT_THAT(m_log.lines(), ElementsAre(StartsWith("ERROR: Play replay: the replay ")));
    EXPECT_THAT(m_view.steps, ElementsAre("play off", "play on"));
    EXPECT_TRUE(m_keep_alive.enabled());
}

TEST_F(ReplayTest, TestReplayIsFetchedUnlessTheLocalCopyHasTheServersSize) {
    struct Case {
        const char* name;
        std::optional<std::string> on_server;
        std::optional<std::string> local;
        // Nothing: "No Server Replay found !" and no start.
        std::optional<std::string> played;
    } cases[] = {
        {"fetched when there is no local copy", "server replay", std::nullopt, "server replay"},
        {"same size, other content: the local copy stays", "NEWONE", "OLDONE", "OLDONE"},
        {"other size: fetched again", "a longer replay", "old", "a longer replay"},
        {"absent on the server, with a local copy", std::nullopt, "old", std::nullopt},
        {"absent on the server, no local copy", std::nullopt, std::nullopt, std::nullopt},
        {"one byte counts only with a local copy", "R", "old", "R"},
        {"one byte without a local copy", "R", std::nullopt, std::nullopt},
    };
    const fs::path local = fs::absolute(data() / "server.wotreplay");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::GameTree tree;
        tree.add_executable("win64/WorldOfTanks.exe");
        LiveLog log;
        test::CountingRunner runner;
        RecordingReplayView view;
        ReplaySetup setup{m_data,       tree.game(), k_client_win64, log, m_server.connection(),
                          m_keep_alive, runner};
        ReplayWindow window(setup, view);
        fs::remove(m_server.file("server.wotreplay"));
        fs::remove(local);
        if (c.on_server) {
            test::write_file(m_server.file("server.wotreplay"), *c.on_server);
        }
        if (c.local) {
            test::write_file(local, *c.local);
        }

        window.show();
        window.play_replay();

        EXPECT_TRUE(m_keep_alive.enabled());
        EXPECT_EQ(view.steps.back(), "play on");
        if (c.played) {
            EXPECT_THAT(view.messages, IsEmpty());
            EXPECT_EQ(test::read_file(local), *c.played);
            const std::vector<test::RecordedStart> starts = tree.wait_for_starts(1);
            ASSERT_EQ(starts.size(), 1U);
            EXPECT_THAT(starts[0].arguments, ElementsAre(local.string()));
        } else {
            EXPECT_EQ(runner.runs, 0U);
            EXPECT_THAT(log.lines(), ElementsAre("ERROR: No Server Replay found !"));
            EXPECT_THAT(view.messages, ElementsAre("No Server Replay found !"));
            EXPECT_EQ(fs::exists(local), c.local.has_value());
        }
    }
}

}  // namespace
}  // namespace vorlix
