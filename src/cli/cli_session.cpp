/*
 * Runs the start-up for a console command and gives later code the state, the message output and
 * the profile name to act on.
 */
#include "cli/cli_session.h"

#include "app/shell_port.h"
#include "app/startup_sequence.h"
#include "platform/game_locations.h"
#include "platform/process.h"
#include "platform/program_path.h"
#include "platform/system_language.h"

namespace vorlix::cli {

CliSession::CliSession(AppState& state, std::optional<std::string> profile, std::ostream& errors)
    : m_state(state), m_profile(std::move(profile)), m_errors(errors), m_view(state, errors) {}

bool CliSession::start() {
    PlatformShell shell(m_state.config.game.runner);
    const StartupEnvironment environment{
        shell, platform::current_executable(), platform::game_directory_candidates(),
        platform::system_language_name(), platform::is_process_running};
    const StartupResult result = run_startup_sequence(m_state, m_view, environment, m_hooks);
    // Waits even when the start-up ended early, so its background work is over before the caller
    // goes on.
    m_hooks.wait_for_background_work();
    return result == StartupResult::completed;
}

void CliSession::show_message(const std::string& text) {
    m_view.show_message(text);
}

// A given --profile name wins even when it is empty; only its absence leads to the current
// profile.
std::string CliSession::profile_name() const {
    return m_profile ? *m_profile : m_state.current_profile.value_or("");
}

}  // namespace vorlix::cli
