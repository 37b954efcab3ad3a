#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "app/shell_port.h"
#include "app/startup_view.h"

namespace vorlix {

// The parts of the start-up that later subsystems plug in; each does nothing until then.
class StartupHooks {
public:
    virtual ~StartupHooks() = default;
    // Finishes or undoes the work on the game's mods and the profile files that a crash cut
    // short, before anything else touches them.
    virtual void finish_interrupted_work(AppState& /*state*/, StartupView& /*view*/) {}
    // Brings the installed mods of the current profile in line with the catalog.
    virtual void reconcile_installed_mods(AppState& /*state*/, StartupView& /*view*/) {}
    // Starts the background skin update; it runs after the start-up has returned.
    virtual void start_skin_update(AppState& /*state*/) {}
};

// What the start-up takes from the machine it runs on.
struct StartupEnvironment {
    ShellPort& shell;
    // The running program, written for the updater.
    std::filesystem::path program_executable;
    // Where a first run looks for the game, in the order tried (the last that exists wins).
    std::vector<std::filesystem::path> game_directory_candidates;
    // The system's language name ("Deutsch (Deutschland)"), for the automatic language.
    std::string system_language;
    std::function<bool(std::string_view)> is_process_running;
};

enum class StartupResult { completed, ended_early };

// The start-up sequence: local data folder, admin mode, TLS, server session and master files,
// local settings, version check, running game, option catalog, server settings, language,
// display settings, blocked-server gate, reconciliation, skin catalog, background work. It runs
// on the calling thread and reaches the user interface only through `view`. When it ends early,
// the view has been left as that step leaves it (start screen closed, settings dialog shown, or
// the blocked-server window in front).
StartupResult run_startup_sequence(AppState& state, StartupView& view,
                                   const StartupEnvironment& environment, StartupHooks& hooks);

}  // namespace vorlix
