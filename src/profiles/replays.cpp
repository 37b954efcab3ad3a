/*
 * Fills the replay window's list and starts the game with the replay the player chose. show()
 * builds two parallel vectors, names for the view and absolute paths for playing; m_selected is an
 * index into both, so they are filled and cleared together. play_replay() picks the file by
 * m_choice, and both kinds of replay end in run_game_with(). An Error thrown on the way there is
 * turned into a log line and a message by play_replay() alone.
 */
#include "profiles/replays.h"

#include "core/file_ops.h"
#include "core/paths.h"
#include "net/ftp_connection.h"
#include "net/keep_alive.h"
#include "platform/error.h"
#include "profiles/game_launch.h"

#include <cstdint>
#include <utility>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

fs::path replays_folder(const fs::path& game_directory) {
    return resolve_path(game_directory, "replays");
}

}  // namespace

// Folders are searched to the end, so two replays of one name can both be listed; the full path
// beside the name keeps them apart. A file called just ".wotreplay" has no extension for
// std::filesystem and is left out.
std::vector<UserReplay> list_user_replays(const fs::path& game_directory) {
    std::vector<std::string> files;
    list_files(replays_folder(game_directory), files, true, "*");
    std::vector<UserReplay> replays;
    for (const std::string& file : files) {
        const fs::path path(file);
        if (path.extension() == k_replay_extension) {
            replays.push_back({path.filename().string(), path});
        }
    }
    return replays;
}

ReplayWindow::ReplayWindow(const ReplaySetup& setup, ReplayView& view, ReplayChoice choice)
    : m_setup(setup), m_view(view), m_choice(choice) {}

void ReplayWindow::show() {
    if (is_folder(replays_folder(m_setup.game_directory))) {
        m_replays.clear();
        m_replay_files.clear();
        for (UserReplay& replay : list_user_replays(m_setup.game_directory)) {
            m_replays.push_back(std::move(replay.name));
            m_replay_files.push_back(fs::absolute(replay.file));
        }
        // The names go to the view first, since the index selected next counts in the new list.
        m_view.show_replays(m_replays);
        select_and_show(std::nullopt);
        if (!m_replays.empty() && m_choice == ReplayChoice::user_replay) {
            select_and_show(m_replays.size() - 1);
        }
    } else {
        m_replays.clear();
        m_replay_files.clear();
        m_view.show_replays(m_replays);
        m_selected.reset();
        m_view.enable_play(false);
    }
    if (m_choice == ReplayChoice::none) {
        m_choice = ReplayChoice::test_replay;
        m_view.set_choice(m_choice);
    }
}

void ReplayWindow::choose(ReplayChoice choice) {
    m_choice = choice;
    // m_selected is left alone here; play_replay() does not look at it for the test replay.
    if (choice != ReplayChoice::user_replay) {
        m_view.enable_list(false);
        m_view.enable_play(true);
        return;
    }
    m_view.enable_list(true);
    if (!m_replays.empty()) {
        // Coming back to the user replays selects the last one again, whatever was selected
        // before.
        select_and_show(m_replays.size() - 1);
        m_view.enable_play(true);
    }
}

void ReplayWindow::select(std::optional<std::size_t> index) {
    // An index past the end becomes no selection (with 3 replays, 2 is kept and 3 is dropped), so
    // play_user_replay() can index m_replay_files with it unchecked.
    m_selected = index && *index < m_replays.size() ? index : std::nullopt;
}

void ReplayWindow::close() {
    m_replays.clear();
    m_replay_files.clear();
    m_selected.reset();
    m_view.show_replays(m_replays);
}

void ReplayWindow::play_replay() {
    m_view.enable_play(false);
    // Stopped before the first call on the connection, and started again only once the replay step
    // is over.
    m_setup.keep_alive.stop();
    try {
        if (m_choice == ReplayChoice::user_replay) {
            play_user_replay();
        } else {
            play_test_replay();
        }
    } catch (const Error& error) {
        m_setup.log.add_log_line(std::string("ERROR: Play replay: ") + error.what());
        m_view.show_message(std::string("The replay did not start: ") + error.what());
    }
    m_setup.keep_alive.start();
    m_view.enable_play(true);
}

// For selections made by the code, which the view must be told of; select() takes those the view
// already shows.
void ReplayWindow::select_and_show(std::optional<std::size_t> index) {
    m_selected = index;
    m_view.select_replay(index);
}

void ReplayWindow::play_user_replay() {
    if (!m_selected) {
        throw Error("no replay is selected");
    }
    const fs::path& file = m_replay_files[*m_selected];
    if (!is_file(file)) {
        throw Error("the replay " + file.string() + " is not there any more");
    }
    run_game_with(file);
}

void ReplayWindow::play_test_replay() {
    const std::int64_t server_size = m_setup.connection.size(std::string(k_test_replay));
    const fs::path local = fs::absolute(m_setup.data.path(k_test_replay));
    const long long local_size = local_file_size(local);
    // Without a local copy the server's file must hold more than one byte to count.
    const std::int64_t smallest = local_size >= 0 ? 1 : 2;
    // A server file of 1 byte passes beside a local copy (1 < 1 is false) but not without one (1 <
    // 2). This case is reported here and ends normally, without an Error.
    if (server_size < smallest) {
        m_setup.log.add_log_line(std::string(k_no_server_replay_line));
        m_view.show_message(std::string(k_no_server_replay_message));
        return;
    }
    // Only sizes are compared, so a changed replay of equal size is not fetched again. A missing
    // local copy has a negative size, which no server size that got this far can equal.
    if (server_size != local_size) {
        m_setup.connection.get(std::string(k_test_replay), local);
    }
    run_game_with(local);
}

void ReplayWindow::run_game_with(const fs::path& replay) {
    const fs::path executable = game_executable_path(m_setup.game_directory, m_setup.client_index);
    m_setup.runner.run(executable, {replay.string()}, executable.parent_path());
}

void play_replay_on_ui_thread(ReplayWindow& window, ReplayView& view) {
    // Capturing the window by reference is enough because run_on_ui_thread() waits for the step to
    // end.
    view.run_on_ui_thread([&window] { window.play_replay(); });
}

}  // namespace vorlix
