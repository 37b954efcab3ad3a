#include "cli/console_profile_views.h"

#include <algorithm>

#include "core/local_data.h"
#include "platform/error.h"
#include "platform/process.h"
#include "profiles/game_launch.h"

namespace vorlix::cli {
namespace {

ServerSections run_sections(const AppState& state) {
    return state.server ? state.server->sections : parse_server_sections(state.server_settings);
}

std::vector<CategoryItem> run_category_items(const AppState& state) {
    try {
        return pair_category_captions(load_categories(state.server_settings).keys,
                                      state.language_texts.category_captions);
    } catch (const Error&) {
        // The start-up has logged the broken categories; a switch then names mods by id only.
        return {};
    }
}

bool game_process_running(std::string_view name) {
    return platform::is_process_running(name);
}

}  // namespace

ConsoleProfileSession::ConsoleProfileSession(CliSession& session)
    : m_session(session),
      m_log_start(session.state().log.size()),
      m_sections(run_sections(session.state())),
      m_category_items(run_category_items(session.state())),
      m_keep_alive(session.state().connections.main,
                   session.state().data.path(local_files::k_keep_alive_probe), session.view()),
      m_store{session.state().data,
              session.state().game_directory,
              session.state().log,
              session.state().mode.admin,
              session.state().profiles,
              session.state().local_settings,
              session.state().server_settings,
              game_process_running},
      m_switching{session.state().data,
                  session.state().game_directory,
                  session.state().log,
                  session.state().mode.admin,
                  session.state().flags.skin_admin,
                  game_launch_settings(session.state().local_settings).sound_effects,
                  session.state().profiles,
                  session.state().local_settings,
                  session.state().missed_mods,
                  session.state().server_settings,
                  m_sections,
                  session.state().mod_catalog,
                  m_category_items,
                  session.state().skin_catalog,
                  session.state().connections.main,
                  m_keep_alive,
                  m_flags,
                  game_process_running},
      m_import{m_store, m_switching, m_dialog},
      m_runner(session.state().config.game.runner),
      m_tiles{m_import, session.state().config.game.appdata, m_runner, *this},
      m_start_screen(m_tiles, *this, *this, *this) {
    ensure_new_profile_entry(session.state().profiles);
    if (const std::optional<std::string>& current = session.state().current_profile) {
        m_selected = find_profile(*current);
    }
}

std::optional<std::size_t> ConsoleProfileSession::find_profile(const std::string& name) const {
    const TextList& profiles = m_store.profiles;
    const auto last = profiles.empty() ? profiles.end() : profiles.end() - 1;
    const auto found = std::find(profiles.begin(), last, name);
    if (found == last) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - profiles.begin());
}

ProfileSelection ConsoleProfileSession::selection(std::optional<std::string> chosen_profile) const {
    return {m_selected, m_session.state().current_profile, std::move(chosen_profile)};
}

bool ConsoleProfileSession::game_running() {
    if (m_store.is_process_running(k_game_process_name)) {
        show_message(std::string(k_close_game_first_message));
        return true;
    }
    return false;
}

bool ConsoleProfileSession::errors_logged() const {
    const TextList lines = m_session.state().log.lines();
    return std::any_of(
        lines.begin() + static_cast<std::ptrdiff_t>(std::min(m_log_start, lines.size())),
        lines.end(), [](const std::string& line) { return line.starts_with("ERROR"); });
}

void ConsoleProfileSession::show_message(const std::string& text) {
    m_session.show_message(text);
}

void ConsoleProfileSession::set_profile_name(const std::string& name) {
    m_session.state().current_profile = name;
}

void ConsoleProfileSession::start_game() {
    m_start_screen.play_game();
}

void ConsoleProfileSession::switch_to_selected() {
    if (const std::optional<std::string> profile = select_profile(m_switching, m_selected, *this)) {
        run_profile_switching(*profile);
    }
}

void ConsoleProfileSession::run_profile_switching(const std::string& profile) {
    // The worker on the calling thread: its end steps (the import's end, the game start) run
    // before it returns.
    profile_switching(m_switching, profile, *this);
}

void ConsoleProfileSession::finish_profile_import(bool switched) {
    if (switched) {
        vorlix::finish_profile_import(m_import, *this);
    } else {
        finish_unswitched_profile_import(m_import, *this);
    }
}

}  // namespace vorlix::cli
