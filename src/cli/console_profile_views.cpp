/*
 * Binds one command's profile actions to a console view and turns what they logged into an exit
 * status. The log size is taken before the actions exist, so outcome() judges only lines added
 * during this session.
 */
#include "cli/console_profile_views.h"

#include <algorithm>

#include "core/local_data.h"

namespace vorlix::cli {

ConsoleProfileSession::ConsoleProfileSession(CliSession& session)
    : m_session(session),
      m_log_start(session.state().log.size()),
      m_view(session),
      m_keep_alive(session.state().connections.main,
                   session.state().data.path(local_files::k_keep_alive_probe), session.view()),
      m_actions(session.state(), ProfilePorts{m_keep_alive, m_view, {}, {}}, m_view) {
    ensure_new_profile_entry(session.state().profiles);
    m_view.select_entry(m_actions.current_entry());
}

std::optional<std::size_t> ConsoleProfileSession::named_profile(const std::string& name) {
    const std::optional<std::size_t> index = m_actions.find_profile(name);
    if (!index) {
        m_session.show_message("No profile named " + name);
    }
    return index;
}

int ConsoleProfileSession::outcome(bool done) const {
    const TextList lines = m_session.state().log.lines();
    // std::min keeps the start inside the copied lines if the log has become shorter: with a start
    // of 40 and 35 lines left, the range is empty and no error is found.
    const bool errors = std::any_of(
        lines.begin() + static_cast<std::ptrdiff_t>(std::min(m_log_start, lines.size())),
        lines.end(), [](const std::string& line) { return line.starts_with("ERROR"); });
    return done && !errors && !m_actions.failed() ? k_done : k_failed;
}

}  // namespace vorlix::cli
