/*
 * Drives the replay window for a front end. show builds a new ReplayWindow, and the other calls
 * pass on to it or do nothing before the first show. Errors from showing and playing end as
 * messages in the view.
 */
#include "app/profiles/replay_actions.h"

#include <algorithm>
#include <exception>

#include "platform/error.h"

namespace vorlix {

// m_runner is declared before m_window in the class, so it is destroyed after the window that was
// set up with it.
ReplayActions::ReplayActions(AppState& state, net::KeepAlive& keep_alive, ReplayView& view)
    : m_state(state), m_keep_alive(keep_alive), m_view(view), m_runner(state.config.game.runner) {}

ReplayActions::~ReplayActions() = default;

bool ReplayActions::show(int client_index, ReplayChoice choice) {
    // Built at every show, so that the client chosen in the settings now is the one started.
    m_window = std::make_unique<ReplayWindow>(
        ReplaySetup{m_state.data, m_state.game_directory, client_index, m_state.log,
                    m_state.connections.main, m_keep_alive, m_runner},
        m_view, choice);
    // A failed show leaves m_window set, so later calls still reach that window object.
    try {
        m_window->show();
    } catch (const Error& error) {
        m_view.show_message(error.what());
        return false;
    }
    return true;
}

void ReplayActions::choose(ReplayChoice choice) {
    if (m_window) {
        m_window->choose(choice);
    }
}

void ReplayActions::select(std::optional<std::size_t> index) {
    if (m_window) {
        m_window->select(index);
    }
}

void ReplayActions::close() {
    if (m_window) {
        m_window->close();
    }
}

// The index counts in the window's own replay list, so it fits select until the next show replaces
// the window.
std::optional<std::size_t> ReplayActions::find_replay(const std::string& name) const {
    if (!m_window) {
        return std::nullopt;
    }
    const std::vector<std::string>& replays = m_window->replays();
    const auto found = std::find(replays.begin(), replays.end(), name);
    if (found == replays.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - replays.begin());
}

void ReplayActions::play() {
    if (!m_window) {
        return;
    }
    // Catches every standard exception, more than show does, because play is called on a
    // background thread where an escaping one would find no handler of this class.
    try {
        play_replay_on_ui_thread(*m_window, m_view);
    } catch (const std::exception& error) {
        m_view.show_message(error.what());
    }
}

}  // namespace vorlix
