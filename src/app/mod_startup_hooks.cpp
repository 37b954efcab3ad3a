/*
 * Connects the start-up's hooks to the mod code by passing on the parts of the application state
 * that each free function needs.
 */
#include "app/mod_startup_hooks.h"

#include <string>
#include <vector>

#include "app/interrupted_work.h"
#include "core/server_settings.h"
#include "mods/mod_context.h"
#include "mods/reconciliation.h"

namespace vorlix {

// The qualifier is essential: the plain name would find this member and call itself without end.
void ModStartupHooks::finish_interrupted_work(AppState& state, StartupView& view) {
    vorlix::finish_interrupted_work(state, view);
}

void ModStartupHooks::reconcile_installed_mods(AppState& state, StartupView& view) {
    // With no current profile, the context gets an empty profile name.
    const ModContext context{state.data, state.game_directory, state.current_profile.value_or(""),
                             state.log, state.mode.admin};
    const std::vector<std::string> disabled_mods =
        server_section_entries(state.server_settings, server_section::k_disabled_mods);
    vorlix::reconcile_installed_mods(context, state.connections.main, disabled_mods,
                                     {state.mod_catalog, state.local_catalog_copy,
                                      state.missed_mods, state.installed_lists_index},
                                     state.media_queue, view);
}

}  // namespace vorlix
