/*
 * Finishes or undoes work that an earlier run left marked as pending, by running the ordinary
 * profile and mod steps again during start-up. Marker files say what was pending, and their lines
 * carry the profile name and mod ids. Imports and switches run through a set of views that forward
 * progress and messages to the start screen and ignore the other window calls. The order matters:
 * an import or switch can change the current profile, which the later reinstall steps compare with
 * their markers.
 */
#include "app/interrupted_work.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "app/mods/mod_editing.h"
#include "app/profiles/profile_actions.h"
#include "app/profiles/profile_setups.h"
#include "core/file_ops.h"
#include "core/paths.h"
#include "core/pending_work.h"
#include "mods/apply_options.h"
#include "mods/install_engine.h"
#include "mods/option_catalog.h"
#include "net/keep_alive.h"
#include "platform/process.h"
#include "profiles/profile_archive.h"

namespace vorlix {
namespace {

// The switch and import steps of a finishing run, on the start-up thread: the start screen is
// disabled and the start-up owns the run's lists until it ends, so a step "on the user-interface
// thread" runs in place; progress goes to the start screen's bars, messages to the player.
class FinishingViews : public ProfileSwitchView, public ProfileImportView {
public:
    FinishingViews(AppState& state, StartupView& view) : m_state(state), m_view(view) {}

    // Set after construction because the import setup is built before the views; until then
    // finish_profile_import does nothing.
    void set_import(const ProfileImportSetup& import) { m_import = &import; }

    void show_message(const std::string& text) override { m_view.show_message(text); }
    void play_sound(const std::filesystem::path&) override {}
    void begin_switch() override {}
    void set_profile_name(const std::string& name) override { m_state.current_profile = name; }
    void show_profile_counters(std::size_t, std::size_t) override {}
    void end_selection_progress() override {}
    void enable_start_screen() override {}
    void begin_worker_progress(std::size_t maximum) override {
        m_position = 0;
        m_view.set_search_maximum(maximum);
    }
    // Steps arrive as increments while the bar takes a position: steps of 2 and then 3 set it to 2
    // and then 5.
    void advance_progress(std::size_t step) override {
        m_position += step;
        m_view.set_search_position(m_position);
    }
    void set_progress_maximum(std::int64_t bytes) override { m_view.set_download_maximum(bytes); }
    void finish_switch(std::size_t, std::size_t) override { m_view.set_search_position(0); }
    void finish_profile_import(bool switched) override {
        if (!m_import) {
            return;
        }
        if (switched) {
            // The qualifier is needed: inside the class the plain name finds this member, not the
            // free function.
            vorlix::finish_profile_import(*m_import, *this);
        } else {
            finish_unswitched_profile_import(*m_import, *this);
        }
    }
    void rearm_profile_choice_refresh() override {}
    void start_game() override {}
    void edit_profile() override {}
    void run_on_ui_thread(const std::function<void()>& step) override { step(); }

    std::optional<std::filesystem::path> choose_import_file() override { return std::nullopt; }
    void show_import_dialog(const ProfileImportDialog&) override {}
    void close_import_dialog() override {}
    void show_rename_mode() override {}
    void enable_profile_window() override {}
    void select_entry(std::optional<std::size_t>) override {}
    void reset_progress() override { m_view.set_search_position(0); }

private:
    AppState& m_state;
    StartupView& m_view;
    const ProfileImportSetup* m_import = nullptr;
    std::size_t m_position = 0;
};

class NoSounds : public SoundPlayer {
public:
    void play(const std::filesystem::path&) override {}
};

// What a finishing switch or import works with: the profile actions' setups on the run's state.
struct FinishingRun {
    // Members are initialised in the order they are declared, not as listed here. The keep-alive
    // and sounds must come before the ports, and the ports, flags and dialog before the setups
    // that are built from them.
    FinishingRun(AppState& state, StartupView& view)
        : keep_alive(state.connections.main, state.data.path(local_files::k_keep_alive_probe),
                     view),
          ports{keep_alive,
                sounds,
                [](std::string_view name) { return platform::is_process_running(name); },
                {}},
          setups(state, ports, false, flags, dialog),
          views(state, view) {
        // The views keep the address of this import setup, so they must not outlive the run.
        views.set_import(setups.import);
    }

    // The start-up starts the keep-alive itself once it ends.
    net::KeepAlive keep_alive;
    NoSounds sounds;
    ProfilePorts ports;
    SwitchFlags flags;
    ProfileImportDialog dialog;
    ProfileSetups setups;
    FinishingViews views;
};

// When the selection yields no profile, no switch is made.
void switch_as_selected(FinishingRun& run, std::size_t index) {
    if (const auto profile = select_profile(run.setups.switching, index, run.views)) {
        profile_switching(run.setups.switching, *profile, run.views);
    }
}

// The marker's first line is the name the profile was being saved under. Without one the import
// never reached its save, so there is nothing to repeat and the extracted files are removed.
void finish_import(AppState& state, StartupView& view, const TextList& marker) {
    if (marker.empty() || marker.front().empty()) {
        view.log(std::string(k_undo_import_line));
        remove_extracted_profile(state.data);
        clear_pending_work(state.data, PendingWork::profile_import);
        return;
    }
    const std::string& name = marker.front();
    view.log(std::string(k_finish_import_line) + name);
    FinishingRun run(state, view);
    run.dialog.import_mode = true;
    // The second line is optional; a marker with only a name means the archive's skins were not
    // taken.
    run.dialog.use_archive_skins = marker.size() > 1 && marker[1] == k_archive_skins_taken;
    try {
        const ProfileImportSave save =
            save_profile_import(run.setups.import, name, run.views, run.views);
        // A saved import that asks for no switch needs nothing more; one that was neither saved
        // nor switched is cancelled.
        if (save.switch_profile) {
            profile_switching(run.setups.switching, *save.switch_profile, run.views);
        } else if (!save.saved) {
            cancel_profile_import(run.setups.import, run.views);
        }
    } catch (const std::exception& error) {
        view.log("ERROR: " + std::string(error.what()));
        // Reset before the cancel, so that the cancel does not run with the import still flagged
        // as pending.
        run.flags.import_pending = false;
        cancel_profile_import(run.setups.import, run.views);
    }
}

// `name` empty: the game without mods.
void finish_switch(AppState& state, StartupView& view, const std::string& name) {
    TextList& profiles = state.profiles;
    ensure_new_profile_entry(profiles);
    const auto last = profiles.end() - 1;
    // The search stops before the last entry and returns that entry when nothing matches. With
    // entries A, B and the new-profile entry, "B" gives index 1, while an unlisted "C" gives index
    // 2.
    const auto found = name.empty() ? last : std::find(profiles.begin(), last, name);
    view.log(std::string(k_finish_switch_line) + (name.empty() ? *last : name));
    FinishingRun run(state, view);
    switch_as_selected(run, static_cast<std::size_t>(found - profiles.begin()));
}

// The marked mods of the current profile into the game again, as a batch puts them there.
void install_again(AppState& state, StartupView& view, const TextList& marker,
                   std::string_view line, bool installed_only) {
    // The first line names the profile and the rest are mod ids. If another profile is current,
    // nothing is installed, so its mods do not end up in the wrong profile.
    if (marker.empty() || state.current_profile != marker.front()) {
        return;
    }
    const ModContext context = mod_context(state, marker.front());
    const TextList ids(marker.begin() + 1, marker.end());
    std::string shown;
    for (const std::string& id : ids) {
        shown += (shown.empty() ? "" : " ") + id;
    }
    view.log(std::string(line) + shown);
    for (const std::string& id : ids) {
        try {
            // Checked before the id is used to build paths. The try block is inside the loop, so a
            // failure costs only this mod and the next ids still run.
            require_plain_name("mod id", id);
            // After an options save, a mod without an installed list is passed over, so saving
            // options does not add a mod that was not installed.
            if (installed_only &&
                !path_exists(context.data.on_disk(context.installed_list_path(id)))) {
                continue;
            }
            if (!is_folder(context.data.on_disk(context.cache_folder(id)))) {
                download_mod_archive(context, state.connections.main, id);
            }
            install_mod_files(context, id);
            // Options are applied after the files are in place, by a separate routine for mods
            // that have XVM pages.
            if (has_xvm_pages(state.data, id)) {
                apply_xvm_options(context, id);
            } else {
                apply_mod_options(context, id);
            }
        } catch (const std::exception& error) {
            view.log("ERROR: " + std::string(error.what()) + " " + id);
        }
    }
}

// Looks only at whether a marker exists, so an empty marker also counts as pending.
bool any_work_pending(const LocalData& data) {
    for (const PendingWork work : {PendingWork::profile_import, PendingWork::profile_switch,
                                   PendingWork::options_save, PendingWork::install}) {
        if (path_exists(data.path(pending_work_marker(work)))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void finish_interrupted_work(AppState& state, StartupView& view) {
    const LocalData& data = state.data;
    // The usual start ends here, without the folder clean-up or the early load of the skin
    // catalog.
    if (!any_work_pending(data)) {
        return;
    }
    for (const std::string_view folder : {"mods", "res_mods", "vx_backup"}) {
        remove_stray_temps_below(resolve_path(state.game_directory, folder));
    }
    // The start-up loads the skin catalog later; an imported favourite-skins list is checked
    // against it and a favourite to fetch looked up in it.
    if (state.skin_catalog.empty() && is_file(data.path(local_files::k_skin_catalog))) {
        state.skin_catalog = load_text_list(data.path(local_files::k_skin_catalog));
    }
    if (const auto marker = pending_work(data, PendingWork::profile_import)) {
        finish_import(state, view, *marker);
    }
    // Read only now, after the import step, so it reflects whatever that step left behind. An
    // empty marker becomes an empty name, which selects the last entry.
    if (const auto marker = pending_work(data, PendingWork::profile_switch)) {
        finish_switch(state, view, marker->empty() ? std::string() : marker->front());
    }
    if (const auto marker = pending_work(data, PendingWork::options_save)) {
        install_again(state, view, *marker, k_finish_options_line, true);
        // Cleared even when some mods failed, since their errors are only logged; they are not
        // tried again at the next start.
        clear_pending_work(data, PendingWork::options_save);
    }
    if (const auto marker = pending_work(data, PendingWork::install)) {
        install_again(state, view, *marker, k_finish_install_line, false);
        clear_pending_work(data, PendingWork::install);
    }
}

}  // namespace vorlix
