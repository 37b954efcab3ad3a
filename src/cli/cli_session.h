#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "app/app_startup_hooks.h"
#include "app/app_state.h"
#include "cli/console_skin_views.h"
#include "cli/console_view.h"

namespace vorlix::cli {

// Exit status of every command: 0 done, 1 refused or failed, 2 could not start.
inline constexpr int k_done = 0;
inline constexpr int k_failed = 1;
inline constexpr int k_not_started = 2;

// One run of vorlix-cli on the state: the start-up as `start` runs it, including the background
// skin update and media threads, then a command's own work.
class CliSession {
public:
    CliSession(AppState& state, std::optional<std::string> profile, std::ostream& errors);

    // The start-up sequence, then the wait for the background work it started. False when the
    // start-up ended early.
    bool start();

    AppState& state() { return m_state; }
    ConsoleStartupView& view() { return m_view; }
    std::ostream& errors() { return m_errors; }
    // "message: " + text on the error stream.
    void show_message(const std::string& text);

    // The --profile name; else the current profile; else empty (no profile).
    std::string profile_name() const;

private:
    AppState& m_state;
    std::optional<std::string> m_profile;
    std::ostream& m_errors;
    ConsoleStartupView m_view;
    ConsoleSkinUpdateView m_skin_update_view;
    AppStartupHooks m_hooks{m_skin_update_view};
};

}  // namespace vorlix::cli
