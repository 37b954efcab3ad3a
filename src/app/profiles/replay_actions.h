#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "profiles/game_ports.h"
#include "profiles/replays.h"

namespace vorlix {

namespace net {
class KeepAlive;
}

// The replay window "Test your Config with a replay.": the player's replays or the server's test
// replay, played by the game. Held by a front end for as long as it shows the window; every call
// but play runs on its user-interface thread.
class ReplayActions {
public:
    ReplayActions(AppState& state, net::KeepAlive& keep_alive, ReplayView& view);
    ReplayActions(const ReplayActions&) = delete;
    ReplayActions& operator=(const ReplayActions&) = delete;
    ~ReplayActions();

    // The window is shown, with the client the settings show now and the radio group's choice as
    // it shows it (a window shown again keeps the player's last one). False, with the message
    // shown, when the replays folder cannot be read.
    bool show(int client_index, ReplayChoice choice);
    // A click on the radio group; a click on the list (nothing: no selection).
    void choose(ReplayChoice choice);
    void select(std::optional<std::size_t> index);
    // The window is closed.
    void close();
    // The player's replay named `name`.
    std::optional<std::size_t> find_replay(const std::string& name) const;

    // "Play replay", on the thread that runs the window's background work; every step reaches
    // the window through the view. Nothing happens before show.
    void play();

private:
    AppState& m_state;
    net::KeepAlive& m_keep_alive;
    ReplayView& m_view;
    PlatformGameRunner m_runner;
    std::unique_ptr<ReplayWindow> m_window;
};

}  // namespace vorlix
