/*
 * Carries out the user's profile actions and the steps that the profile logic asks for in return.
 * An action goes through run_action, which builds fresh setups from the state, keeps them in
 * m_active while it runs, turns an exception into a message and refreshes the list. Long work goes
 * on to run_background, whose counter feeds busy() and whose lambdas hold what they use by
 * shared_ptr or by value. Steps called back from the logic pass through run_on_ui_thread, because
 * m_state.current_profile, m_active and the setups are handled there.
 */
#include "app/profiles/profile_actions.h"

#include <algorithm>
#include <exception>

#include "app/profiles/profile_action_views.h"
#include "app/profiles/profile_questions.h"
#include "app/profiles/profile_setups.h"
#include "platform/process.h"
#include "profiles/profile_name.h"

namespace vorlix {

ProfileActions::ProfileActions(AppState& state, ProfilePorts ports, ProfileView& view)
    : m_state(state),
      m_ports(std::move(ports)),
      m_view(view),
      m_views(std::make_unique<ProfileActionViews>(*this, view)) {
    // An empty std::function throws when called, so the default goes in once here and later calls
    // need no test. launch_settings may stay empty; it is tested at each use.
    if (!m_ports.is_process_running) {
        m_ports.is_process_running = [](std::string_view name) {
            return platform::is_process_running(name);
        };
    }
}

// Defined here, where ProfileActionViews is a complete type; the unique_ptr needs that to delete
// it, and the header only declares the class.
ProfileActions::~ProfileActions() = default;

// The constructor's default is not filled in again, so the check passed here must not be empty.
void ProfileActions::set_process_check(ProcessCheck check) {
    m_ports.is_process_running = std::move(check);
}

std::optional<std::size_t> ProfileActions::find_profile(const std::string& name) const {
    const TextList& profiles = m_state.profiles;
    // The last entry is the new-profile entry and stays out of the search: with three entries only
    // indices 0 and 1 are compared. The empty list needs its own case because end() - 1 is not
    // valid there.
    const auto last = profiles.empty() ? profiles.end() : profiles.end() - 1;
    const auto found = std::find(profiles.begin(), last, name);
    if (found == last) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - profiles.begin());
}

// Gives nothing both when there is no current profile and when its name is not among the listed
// real entries, so a value here also proves that current_profile is set.
std::optional<std::size_t> ProfileActions::current_entry() const {
    return m_state.current_profile ? find_profile(*m_state.current_profile) : std::nullopt;
}

bool ProfileActions::game_running() {
    if (m_ports.is_process_running(k_game_process_name)) {
        m_view.show_message(std::string(k_close_game_first_message));
        return true;
    }
    return false;
}

GameLaunchSettings ProfileActions::launch_settings() const {
    return m_ports.launch_settings ? m_ports.launch_settings()
                                   : game_launch_settings(m_state.local_settings);
}

// The setups are new at each call, but m_flags and m_import_dialog are this object's own and are
// handed over by reference, so an import begun by one action can be saved or cancelled by a later
// one.
std::shared_ptr<ProfileSetups> ProfileActions::make_setups() {
    return std::make_shared<ProfileSetups>(m_state, m_ports, launch_settings().sound_effects,
                                           m_flags, m_import_dialog);
}

void ProfileActions::run_action(const std::function<void(ProfileSetups&)>& action) {
    const std::shared_ptr<ProfileSetups> setups = make_setups();
    // A switch that the action starts finds these setups here and shares them instead of building
    // a second set.
    m_active = setups;
    try {
        action(*setups);
    } catch (const std::exception& error) {
        // Nothing sets this back, so failed() keeps reporting an error after later actions
        // succeed.
        m_failed = true;
        m_view.show_message(error.what());
    }
    // This gives up only the member's share. Background work that captured the pointer keeps the
    // setups alive; otherwise they end with this function.
    m_active.reset();
    // The operations change the run's list without a step of their own for it (a rename).
    m_view.refresh_profile_list();
}

void ProfileActions::run_background(std::function<void()> work) {
    // Counted before the hand-over, so busy() is already true when the action that started the
    // work returns.
    ++m_background;
    // The work holds a plain this pointer, so this object must outlive it.
    m_view.run_in_background([this, work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& error) {
            m_failed = true;
            m_view.show_message(error.what());
        }
        // Placed after the catch, so work that failed with a standard exception is counted down as
        // well.
        --m_background;
    });
}

// ---- the profile window ----

void ProfileActions::switch_to_entry(std::size_t index) {
    run_action([&](ProfileSetups& setups) {
        // An entry for which select_profile gives no profile starts no switch, and the action ends
        // without an error.
        if (const auto profile = select_profile(setups.switching, index, *m_views)) {
            run_profile_switching(*profile);
        }
    });
    // A switch makes the entry's text the current profile; one refused (the game runs) leaves
    // the highlight on the profile that is still in the game.
    const TextList& profiles = m_state.profiles;
    // The action may have changed the list, hence the bound check on an index that was chosen
    // before it. An empty current_profile compares unequal to every entry.
    if (index < profiles.size() && m_state.current_profile == profiles[index]) {
        m_view.select_entry(index);
    }
}

void ProfileActions::switch_to_new_profile_entry() {
    // Makes sure of the entry first: the list is then not empty, so size() - 1 below cannot wrap
    // around and names the new-profile entry.
    ensure_new_profile_entry(m_state.profiles);
    switch_to_entry(m_state.profiles.size() - 1);
}

bool ProfileActions::check_new_profile_name(const std::string& name) {
    // The name's form is tested before its uniqueness and each test returns, so the user sees one
    // message at a time.
    if (const std::optional<std::string> problem =
            profile_name_problem(name, m_state.data.code_page())) {
        m_view.show_message(*problem);
        return false;
    }
    if (find_profile(name)) {
        m_view.show_message(profile_name_taken_message(name));
        return false;
    }
    return true;
}

// The result stays false when the action throws, since run_action swallows the exception after
// showing it. The vorlix:: prefix is needed because the bare name would find this member function.
bool ProfileActions::add_new_profile() {
    bool added = false;
    run_action(
        [&](ProfileSetups& setups) { added = vorlix::add_new_profile(setups.store, *m_views); });
    return added;
}

std::optional<std::string> ProfileActions::copy_profile(std::optional<std::size_t> selected) {
    // The copy is made of the current profile's files: without a listed current profile it
    // would name the whole profile folder.
    if (!current_entry()) {
        return std::nullopt;
    }
    // current_entry() returned an index, so the optional holds a value here. It is copied because
    // the operation works with the name as it was before the action.
    const std::string current = *m_state.current_profile;
    std::optional<std::string> copy;
    run_action([&](ProfileSetups& setups) {
        copy = vorlix::copy_profile(setups.store, selected, current, *m_views);
    });
    return copy;
}

bool ProfileActions::delete_profile(std::optional<std::size_t> selected) {
    const std::optional<std::string> current = m_state.current_profile;
    // The entry is tested first, so no message about the running game appears for an entry that
    // cannot be deleted, and the dereference of selected below relies on that test.
    if (!is_real_profile_entry(m_state.profiles, selected) || game_running()) {
        return false;
    }
    // One misclick in the list's menu would otherwise take a profile and its mods.
    const std::string& name = m_state.profiles[*selected];
    if (!confirm_deletion(m_state, m_view, delete_profile_question(name, current == name),
                          std::string(k_delete_profile_caption))) {
        return false;
    }
    // From here on name must not be used: it refers into m_state.profiles, which the deletion may
    // change.
    bool deleted = false;
    run_action([&](ProfileSetups& setups) {
        deleted = vorlix::delete_profile(setups.store, selected, current, *m_views);
    });
    return deleted;
}

void ProfileActions::begin_rename(std::optional<std::size_t> selected) {
    if (const std::optional<std::string> text = rename_dialog_text(m_state.profiles, selected)) {
        m_view.show_rename_dialog(*text);
    }
}

bool ProfileActions::rename_profile(std::optional<std::size_t> selected,
                                    const std::string& new_name) {
    // Copied before the action, so the operation compares against the profile that was current
    // when the user saved, even if the state's own value is set on the way.
    const std::optional<std::string> current = m_state.current_profile;
    // Stays false when the action throws, which leaves the dialog open for another try.
    bool closed = false;
    run_action([&](ProfileSetups& setups) {
        closed = vorlix::rename_profile(setups.store, selected, new_name, current, *m_views);
    });
    return closed;
}

bool ProfileActions::start_import() {
    bool started = false;
    run_action(
        [&](ProfileSetups& setups) { started = start_profile_import(setups.import, *m_views); });
    return started;
}

bool ProfileActions::save_import(const std::string& name) {
    bool saved = false;
    run_action([&](ProfileSetups& setups) {
        const ProfileImportSave save = save_profile_import(setups.import, name, *m_views, *m_views);
        saved = save.saved;
        // Still inside the action, so run_profile_switching finds m_active set and the switch
        // works with the setups the import was saved with.
        if (save.switch_profile) {
            run_profile_switching(*save.switch_profile);
        }
    });
    return saved;
}

void ProfileActions::cancel_import() {
    run_action([this](ProfileSetups& setups) { cancel_profile_import(setups.import, *m_views); });
}

bool ProfileActions::export_profile(std::optional<std::size_t> selected) {
    // The selection only has to exist; the entry it names plays no part in what is exported.
    if (!selected || !m_state.current_profile || busy()) {
        return false;
    }
    // A copy, because the export runs on after this call returns and the state's current profile
    // may change by then.
    const std::string profile = *m_state.current_profile;
    // Disabled before the work is handed over, so no click can slip in between; both ways out of
    // the work enable the window again.
    m_view.disable_profile_window();
    run_background([this, profile] {
        try {
            vorlix::export_profile(m_state.data, profile, m_state.log, *m_views);
        } catch (...) {
            // Enabled before the exception goes on to run_background, which shows the message;
            // otherwise a failed export would leave the window refusing clicks.
            m_view.enable_profile_window();
            throw;
        }
        m_view.enable_profile_window();
    });
    return true;
}

void ProfileActions::play_game() {
    start_game();
}

void ProfileActions::edit_profile() {
    m_view.edit_profile();
}

// ---- the steps the profile logic asks of its views ----

void ProfileActions::set_profile_name(const std::string& name) {
    // Capturing by reference is fine here because run_on_ui_thread returns only after the step has
    // run.
    m_view.run_on_ui_thread([&] { m_state.current_profile = name; });
}

void ProfileActions::switch_to_selected() {
    m_view.run_on_ui_thread([&] {
        // m_active is set only while an action runs. A call that arrives from background work
        // after its action has ended finds it empty and gets new setups.
        const std::shared_ptr<ProfileSetups> setups = m_active ? m_active : make_setups();
        if (const auto profile =
                select_profile(setups->switching, m_view.selected_entry(), *m_views)) {
            run_profile_switching(*profile);
        }
    });
}

void ProfileActions::run_profile_switching(const std::string& profile) {
    m_view.run_on_ui_thread([&] {
        const std::shared_ptr<ProfileSetups> setups = m_active ? m_active : make_setups();
        // The inner lambda copies setups and profile, unlike the outer one, because the switch can
        // outlast this call and the caller's string. The copied pointer is what keeps the setups
        // alive until the switch ends.
        run_background(
            [this, setups, profile] { profile_switching(setups->switching, profile, *m_views); });
    });
}

void ProfileActions::finish_profile_import(bool switched) {
    m_view.run_on_ui_thread([&] {
        const ProfileImportSetup& import = make_setups()->import;
        if (switched) {
            vorlix::finish_profile_import(import, *m_views);
        } else {
            finish_unswitched_profile_import(import, *m_views);
        }
    });
}

namespace {

// A game start in the background with what it works with.
struct GameStart {
    GameStart(const AppState& state, GameLaunchSettings settings, LiveLog& log, SoundPlayer& sounds)
        : runner(state.config.game.runner),
          launch{state.data,
                 state.game_directory,
                 state.config.game.appdata,
                 state.server_settings,
                 settings,
                 log,
                 runner,
                 sounds} {}

    // Declared before launch, since members are initialized in declaration order and launch is
    // built from runner.
    PlatformGameRunner runner;
    GameLaunch launch;
};

}  // namespace

void ProfileActions::start_game() {
    m_view.run_on_ui_thread([&] {
        // Read here, on the user-interface thread, since the settings window may change them.
        auto start =
            std::make_shared<GameStart>(m_state, launch_settings(), m_state.log, m_ports.sounds);
        // The lambda's shared_ptr keeps the runner and the launch data alive until the start ends;
        // std::function needs a copyable callable, which a captured unique_ptr would not give.
        run_background([start] { vorlix::start_game(start->launch); });
    });
}

}  // namespace vorlix
