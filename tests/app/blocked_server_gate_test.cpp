/*
 * Follows a server block from the startup gate through the blocked window to the poll that notices
 * its end. The gate fetches blocked_server.txt and leaves a local copy, so it has to run before
 * show_server_blocked, which takes its message from there. The poll probes the server through a
 * copy under another name and shares the connection with the keep-alive. Recording views stand in
 * for the UI, so the tests compare the calls made and the files left behind. The last tests cover
 * the blinking text and the opening of server links.
 */
#include "app/blocked_server_gate.h"

#include "core/server_settings.h"
#include "net/keep_alive.h"
#include "platform/error.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ftp_server.h"
#include "server_folder.h"
#include "temp_dir.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class BlockedServerGateTest : public test::ServerFolderTest {};

TEST_F(BlockedServerGateTest, FlagLineOfTheUsersModeDecides) {
    struct Case {
        const char* name;
        const char* block_file;
        bool beta;
        bool closed;
    };
    const Case cases[] = {
        {"ordinary user, blocked for beta only", "NO\r\nYES\r\nmessage\r\n", false, false},
        {"beta user, blocked for beta only", "NO\r\nYES\r\nmessage\r\n", true, true},
        {"ordinary user, blocked for ordinary only", "YES\r\nNO\r\nmessage\r\n", false, true},
        {"beta user, blocked for ordinary only", "YES\r\nNO\r\nmessage\r\n", true, false},
        {"neither flag set", "NO\r\nno\r\nmessage\r\n", false, false},
        {"flag in another case", "yes\r\nYes\r\n", true, false},
        {"flag with a blank", "YES \r\n YES\r\n", false, false},
        {"only line 0", "YES", true, false},
        {"empty file", "", false, false},
    };
    const fs::path local = m_data.path("blocked_server.txt");
    for (const Case& c : cases) {
        put_server_file("blocked_server.txt", c.block_file);
        if (c.beta) {
            test::write_file(m_data.path("BetaUpdate.txt"), "BetaGen\r\n");
        } else {
            // The cases share one data folder, so the beta file written for the second case has to
            // go before the third, or that user would still count as a beta user.
            fs::remove(m_data.path("BetaUpdate.txt"));
        }
        const GateResult result = pass_blocked_server_gate(m_main, m_data);
        EXPECT_EQ(result.closed, c.closed) << c.name;
        // The mode is reported whether or not the gate closes.
        EXPECT_EQ(result.beta_mode, std::optional<bool>(c.beta)) << c.name;
        // An open gate keeps the copy too: the blocked-server window reads it later.
        EXPECT_EQ(test::read_file(local), c.block_file) << c.name;
    }
}

TEST_F(BlockedServerGateTest, NoBlockFileOpensTheGateAndDeletesTheLocalCopy) {
    // A leftover copy with both flags set must not close the gate once the server has no block
    // file.
    test::write_file(m_data.path("blocked_server.txt"), "YES\r\nYES\r\n");
    test::write_file(m_data.path("BetaUpdate.txt"), "BetaGen\r\n");
    const GateResult result = pass_blocked_server_gate(m_main, m_data);
    EXPECT_FALSE(result.closed);
    // Without a block file the mode stays unset, even though BetaUpdate.txt exists.
    EXPECT_EQ(result.beta_mode, std::nullopt);
    EXPECT_FALSE(fs::exists(m_data.path("blocked_server.txt")));
}

// Writes all calls into one list, so a test can check the order across different methods as well
// as the calls themselves.
struct RecordingBlockedView : BlockedServerView {
    void lock_start_screen() override { steps.push_back("lock"); }
    void start_keep_alive() override { steps.push_back("keep-alive"); }
    void log(const std::string& line) override { steps.push_back("log " + line); }
    void enable_start_screen() override { steps.push_back("enable"); }
    void show_blocked_window(const TextList& text,
                             const std::optional<fs::path>& shown_picture) override {
        steps.push_back("window");
        message = text;
        picture = shown_picture;
    }

    std::vector<std::string> steps;
    TextList message;
    std::optional<fs::path> picture;
};

class ShowServerBlockedTest : public test::ServerFolderTest {
protected:
    ShowServerBlockedTest() {
        put_server_file("blocked_server.txt", "YES\r\nYES\r\nGame update\r\n\r\nBack soon\r\n");
        // Leaves the local copy of the block file that show_server_blocked needs; the result is
        // not of interest here.
        pass_blocked_server_gate(m_main, m_data);
    }

    RecordingBlockedView m_view;
};

TEST_F(ShowServerBlockedTest, StepsInOrderWithTheMessageAfterTheFlags) {
    // A picture from an earlier block. The server has none now, so it must be deleted and not
    // shown.
    test::write_file(m_data.path("blocked_server.jpg"), "old picture");
    show_server_blocked(m_main, m_data, "English (United States)", m_view);
    EXPECT_THAT(m_view.steps, ElementsAre("lock", "keep-alive",
                                          "log INFO: Server is blocked because Game Updates or "
                                          "Vorlix Server maintenance. Please try again later or "
                                          "join us Discord for more Informations",
                                          "enable", "window"));
    // Of the five lines in the block file the two flags are dropped; the blank line inside the
    // message is kept.
    EXPECT_THAT(m_view.message, ElementsAre("Game update", "", "Back soon"));
    EXPECT_EQ(m_view.picture, std::nullopt);
    EXPECT_FALSE(fs::exists(m_data.path("blocked_server.jpg")));
}

TEST_F(ShowServerBlockedTest, TranslatedMessageAndPictureFromTheServer) {
    put_server_file("blocked_server_Deutsch (Deutschland).txt", "Spiel-Update\r\nBis bald\r\n");
    // A second translation on the server shows that the file is chosen by the language passed in.
    put_server_file("blocked_server_English (United States).txt", "not this one\r\n");
    put_server_file("blocked_server.jpg", "\xFF\xD8 jpeg bytes");
    show_server_blocked(m_main, m_data, "Deutsch (Deutschland)", m_view);
    EXPECT_THAT(m_view.message, ElementsAre("Spiel-Update", "Bis bald"));
    // Fatal, because the next line dereferences the optional.
    ASSERT_EQ(m_view.picture, m_data.path("blocked_server.jpg"));
    EXPECT_EQ(test::read_file(*m_view.picture), "\xFF\xD8 jpeg bytes");
    EXPECT_EQ(test::read_file(m_data.path("blocked_server_Deutsch (Deutschland).txt")),
              "Spiel-Update\r\nBis bald\r\n");
}

TEST_F(ShowServerBlockedTest, LanguageNameThatLeavesTheFolderGetsNoTranslation) {
    // Without the check, "x/../../outside" would fetch the server's outside.txt into the
    // temporary folder above the local data folder.
    test::write_file(m_server->root() / "outside.txt", "escaped\r\n");
    // Creates the folder blocked_server_x on the server, so that
    // "blocked_server_x/../../outside.txt" is a path that resolves: one step up is this test's
    // folder, the next the server root.
    put_server_file("blocked_server_x/placeholder", "");
    // The language ".." forms exactly this name. Since the file exists, the untranslated message
    // can only mean that the name was refused.
    put_server_file("blocked_server_...txt", "dots\r\n");
    for (const char* language : {"x/../../outside", "x\\..\\..\\outside", "..", ""}) {
        // Clears the previous pass, whose message would otherwise satisfy the check even if no
        // window were shown.
        m_view = {};
        show_server_blocked(m_main, m_data, language, m_view);
        EXPECT_THAT(m_view.message, ElementsAre("Game update", "", "Back soon")) << language;
    }
    // Looks at the folder above the data folder too, where a file that escaped would land.
    EXPECT_THAT(test::tree_entries(m_temp.path()), ElementsAre("data", "data/blocked_server.txt"));
}

TEST(ShowServerBlockedFailure, FailingDownloadThrowsBeforeTheWindowShows) {
    test::FtpFaults faults;
    // Lies between the sizes of the two files: the short block file gets through, while the
    // 300,000-byte picture is cut off.
    faults.drop_after = 100'000;
    const test::FtpServer server(test::FtpMode::plain, faults);
    test::write_file(server.root() / "blocked_server.txt", "YES\r\nYES\r\nGame update\r\n");
    test::write_file(server.root() / "blocked_server.jpg", std::string(300'000, 'j'));
    test::TempDir local;
    const LocalData data(local.path());
    net::FtpConnection main;
    test::connect_to(main, server);
    ASSERT_TRUE(pass_blocked_server_gate(main, data).closed);

    RecordingBlockedView view;
    EXPECT_THROW(show_server_blocked(main, data, "English (United States)", view), Error);
    // The steps end right before "window", so the error leaves the start screen enabled and no
    // window open.
    EXPECT_EQ(view.steps.back(), "enable");
}

struct NullSessionView : net::SessionView {
    void log(const std::string&) override {}
    void show_log() override {}
    void show_message(const std::string&) override {}
    void close_start_screen() override {}
};

// Counts the announcements of a lifted block and lets a test choose the sound option and a failing
// player.
struct RecordingPollView : BlockedServerPollView {
    bool sound_option_ticked() override { return ticked; }
    void play_ready_sound(const fs::path& sound) override {
        // Recorded before the throw, so a failed attempt still appears in the list.
        played.push_back(sound);
        if (sound_fails) {
            throw Error("cannot play " + sound.string());
        }
    }
    void start_blink() override { ++blink_started; }
    void stop_poll() override { ++poll_stopped; }

    bool ticked = false;
    bool sound_fails = false;
    std::vector<fs::path> played;
    int blink_started = 0;
    int poll_stopped = 0;
};

class BlockedServerPollTest : public test::ServerFolderTest {
protected:
    NullSessionView m_session_view;
    // Members are built in the order of declaration: the keep-alive needs the session view above
    // it, and the poll below needs the keep-alive and the poll view.
    net::KeepAlive m_keep_alive{m_main, m_data.path("NOOP.txt"), m_session_view};
    RecordingPollView m_view;
    BlockedServerPoll m_poll{m_main, m_data, m_keep_alive, m_view};
};

TEST_F(BlockedServerPollTest, StillBlockedRefreshesTheProbeCopy) {
    put_server_file("blocked_server.txt", "YES\r\nYES\r\nstill\r\n");
    // Ticked on purpose: even then no sound may play while the block lasts.
    m_view.ticked = true;
    m_poll.tick();
    EXPECT_EQ(test::read_file(m_data.path("NOOP_blocked.txt")), "YES\r\nYES\r\nstill\r\n");
    // The probe writes to a file of its own and leaves the block file's local copy alone.
    EXPECT_FALSE(fs::exists(m_data.path("blocked_server.txt")));
    EXPECT_EQ(m_view.blink_started + m_view.poll_stopped, 0);
    EXPECT_THAT(m_view.played, IsEmpty());
    EXPECT_TRUE(m_keep_alive.enabled());
    // A tick that succeeds leaves the keep-alive running with its counter at the start value.
    EXPECT_EQ(m_keep_alive.counter(), net::KeepAlive::k_start_count);
}

TEST_F(BlockedServerPollTest, BlockLiftedAnnouncesOnce) {
    struct Case {
        const char* name;
        bool ticked;
        bool sound_fails;
        const char* server_sound;  // nullptr: the server has none
        const char* local_sound;   // nullptr: none yet
        const char* sound_after;   // nullptr: still none
    };
    // An existing local sound is kept and not fetched again, and a sound is fetched even when the
    // option is off. In the last two cases the player throws, yet the announcement must still be
    // completed.
    const Case cases[] = {
        {"ticked, sound fetched", true, false, "mp3 bytes", nullptr, "mp3 bytes"},
        {"not ticked, still fetched", false, false, "mp3 bytes", nullptr, "mp3 bytes"},
        {"local sound kept", true, false, "new mp3", "old mp3", "old mp3"},
        {"no sound anywhere", true, true, nullptr, nullptr, nullptr},
        {"sound fails", true, true, "mp3 bytes", nullptr, "mp3 bytes"},
    };
    const fs::path sound = m_data.path("vx_server_ready.mp3");
    for (const Case& c : cases) {
        // Both copies are removed so that no case inherits the sound of the one before.
        fs::remove(server_path("vx_server_ready.mp3"));
        fs::remove(sound);
        if (c.server_sound != nullptr) {
            put_server_file("vx_server_ready.mp3", c.server_sound);
        }
        if (c.local_sound != nullptr) {
            test::write_file(sound, c.local_sound);
        }
        m_view = {};
        m_view.ticked = c.ticked;
        m_view.sound_fails = c.sound_fails;
        // Stopped first, so that finding it enabled afterwards is the work of tick().
        m_keep_alive.stop();

        m_poll.tick();
        if (c.sound_after != nullptr) {
            EXPECT_EQ(test::read_file(sound), c.sound_after) << c.name;
        } else {
            EXPECT_FALSE(fs::exists(sound)) << c.name;
        }
        // With the option ticked, playing is attempted even if no sound file could be fetched.
        EXPECT_EQ(m_view.played, c.ticked ? std::vector<fs::path>{sound} : std::vector<fs::path>{})
            << c.name;
        EXPECT_EQ(m_view.blink_started, 1) << c.name;
        EXPECT_EQ(m_view.poll_stopped, 1) << c.name;
        EXPECT_TRUE(m_keep_alive.enabled()) << c.name;
        EXPECT_FALSE(fs::exists(m_data.path("NOOP_blocked.txt"))) << c.name;
    }
}

TEST(BlockedServerPollFailure, FailingTickLeavesTheKeepAliveStopped) {
    // Held by pointer so that the test can shut the server down while the connection is still
    // open.
    auto server = std::make_unique<test::FtpServer>(test::FtpMode::plain);
    test::TempDir local;
    const LocalData data(local.path());
    net::FtpConnection main;
    test::connect_to(main, *server);
    NullSessionView session_view;
    net::KeepAlive keep_alive(main, data.path("NOOP.txt"), session_view);
    RecordingPollView view;
    BlockedServerPoll poll(main, data, keep_alive, view);
    keep_alive.start();

    server.reset();
    // An exception leaving tick() would fail the test, so this also checks that the poll handles
    // the lost server itself.
    poll.tick();
    // It was running before the tick, so a failed probe leaves it off.
    EXPECT_FALSE(keep_alive.enabled());
    // A lost connection must not be mistaken for a lifted block.
    EXPECT_EQ(view.blink_started + view.poll_stopped, 0);
}

TEST(BlinkText, AlternatesBetweenEmptyAndTheReadyText) {
    EXPECT_EQ(blink_text(""), "Server is READY! Restart Vorlix!");
    // Feeding each result back in returns to the start after two steps, so the text itself is the
    // only state the blinking needs.
    EXPECT_EQ(blink_text(blink_text("")), "");
}

struct RecordingShell : ShellPort {
    void open(const std::string& link) override { opened.push_back(link); }
    // Links must go through open(); any call to run() fails the test.
    void run(const fs::path&) override { ADD_FAILURE() << "nothing is run"; }
    std::vector<std::string> opened;
};

TEST(ServerLinks, OpenOnlyLinksThatAreSet) {
    TextList settings(server_settings_line::k_fixed_line_count);
    settings[server_settings_line::k_discord_link] = "https://discord.example/invite";
    RecordingShell shell;
    open_server_link(settings, server_settings_line::k_discord_link, shell);
    open_server_link(settings, server_settings_line::k_homepage_link, shell);
    // Just the first of the three calls finds a link. The empty homepage line and the list of 80
    // empty lines open nothing and must not throw either.
    open_server_link(TextList(80), server_settings_line::k_homepage_link, shell);
    EXPECT_THAT(shell.opened, ElementsAre("https://discord.example/invite"));
}

}  // namespace
}  // namespace vorlix
