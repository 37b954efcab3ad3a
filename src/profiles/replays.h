#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/live_log.h"
#include "core/local_data.h"
#include "profiles/game_ports.h"

namespace vorlix {

namespace net {
class FtpConnection;
class KeepAlive;
}  // namespace net

// The server's test replay, in the server base directory and as its local copy.
inline constexpr std::string_view k_test_replay = "server.wotreplay";
inline constexpr std::string_view k_replay_extension = ".wotreplay";
inline constexpr std::string_view k_no_server_replay_line = "ERROR: No Server Replay found !";
inline constexpr std::string_view k_no_server_replay_message = "No Server Replay found !";

// The radio group "Play replay"; none is a group without a chosen item.
enum class ReplayChoice { none = -1, test_replay = 0, user_replay = 1 };

// One of the player's replays: the list shows its file name, the game plays it where it is.
struct UserReplay {
    std::string name;
    std::filesystem::path file;
};

// The replays below <game>\replays (all folders), in listing order: files before subfolders,
// names without regard to letter case. The extension must be exactly ".wotreplay". An absent
// folder gives nothing; one that cannot be read throws vorlix::Error.
std::vector<UserReplay> list_user_replays(const std::filesystem::path& game_directory);

// The replay window ("Test your Config with a replay."). Each call is one step on the
// user-interface thread.
class ReplayView {
public:
    virtual ~ReplayView() = default;
    // Replaces the replay list's items; empty clears it.
    virtual void show_replays(const std::vector<std::string>& names) = 0;
    // Nothing clears the selection.
    virtual void select_replay(std::optional<std::size_t> index) = 0;
    // A choice made here is no player's click: it must not call ReplayWindow::choose.
    virtual void set_choice(ReplayChoice choice) = 0;
    virtual void enable_list(bool enabled) = 0;
    // The button "Play replay".
    virtual void enable_play(bool enabled) = 0;
    virtual void show_message(const std::string& text) = 0;
    // The worker's hand-over: runs `step` on the user-interface thread and waits for it.
    virtual void run_on_ui_thread(const std::function<void()>& step) = 0;
};

// What playing a replay works with. The GUI builds it when the window is shown, so the client
// chosen in the settings at that time is the one started.
struct ReplaySetup {
    const LocalData& data;
    std::filesystem::path game_directory;
    // k_client_win32 or k_client_win64 (local settings line 4).
    int client_index;
    LiveLog& log;
    // The main connection, in the server base directory.
    net::FtpConnection& connection;
    net::KeepAlive& keep_alive;
    GameRunner& runner;
};

// The replay window's state and steps, on the user-interface thread.
class ReplayWindow {
public:
    // `choice` is the radio group's choice as the window shows it: a window shown again still
    // shows the player's last choice, and "Play replay" must play what it shows.
    ReplayWindow(const ReplaySetup& setup, ReplayView& view,
                 ReplayChoice choice = ReplayChoice::test_replay);

    // The window is shown: lists the user replays, the last one selected while "User replay" is
    // chosen. Without a replays folder the list is cleared and "Play replay" disabled. Throws
    // vorlix::Error when the folder cannot be read.
    void show();
    // A click on the radio group.
    void choose(ReplayChoice choice);
    // The player's click on the list (nothing: no selection).
    void select(std::optional<std::size_t> index);
    // The window is closed: the list is cleared.
    void close();

    // Starts the game, in its client's folder as a game start does, with the chosen replay's full
    // path as its one argument: a user replay where it was found (a subfolder too), the test
    // replay fetched from the server unless the local copy has the server's size. The keep-alive
    // is stopped meanwhile. However it ends, the keep-alive runs again and "Play replay" is
    // enabled afterwards; a failure (download, a replay gone since the list was filled, no
    // client) is logged as "ERROR: Play replay: " + message.
    void play_replay();

    const std::vector<std::string>& replays() const { return m_replays; }
    const std::optional<std::size_t>& selected() const { return m_selected; }
    ReplayChoice choice() const { return m_choice; }

private:
    void select_and_show(std::optional<std::size_t> index);
    void play_user_replay();
    void play_test_replay();
    void run_game_with(const std::filesystem::path& replay);

    ReplaySetup m_setup;
    ReplayView& m_view;
    std::vector<std::string> m_replays;
    // Beside m_replays, where each of them is.
    std::vector<std::filesystem::path> m_replay_files;
    std::optional<std::size_t> m_selected;
    ReplayChoice m_choice;
};

// The worker of "Play replay": hands play_replay over to the user-interface thread and waits, so
// that nothing else uses the main connection meanwhile.
void play_replay_on_ui_thread(ReplayWindow& window, ReplayView& view);

}  // namespace vorlix
