/*
 * Builds the bundle of data that one profile action works with. Sections and category items are
 * worked out from the state first, and the groups then build on one another: store and switching
 * feed import, and import and the runner feed tiles. A new bundle is made for each action, so it
 * reflects the state at that moment.
 */
#include "app/profiles/profile_setups.h"

#include "app/profiles/profile_actions.h"
#include "platform/error.h"

namespace vorlix {
namespace {

// Sections already held with the server are preferred; the settings are parsed only when the state
// has no server.
ServerSections run_sections(const AppState& state) {
    return state.server ? state.server->sections : parse_server_sections(state.server_settings);
}

std::vector<CategoryItem> run_category_items(const AppState& state) {
    // Broken categories must not stop an action, so an Error yields an empty list; other
    // exceptions pass through to the caller.
    try {
        return pair_category_captions(load_categories(state.server_settings).keys,
                                      state.language_texts.category_captions);
    } catch (const Error&) {
        // The start-up has logged the broken categories; a switch then names mods by id only.
        return {};
    }
}

}  // namespace

// Members are initialized in the header's declaration order, not in the order written here, so a
// member must stay declared after those it is built from.
ProfileSetups::ProfileSetups(AppState& state, const ProfilePorts& ports, bool sound_effects,
                             SwitchFlags& flags, ProfileImportDialog& dialog)
    : sections(run_sections(state)),
      category_items(run_category_items(state)),
      store{state.data,
            state.game_directory,
            state.log,
            state.mode.admin,
            state.profiles,
            state.local_settings,
            state.server_settings,
            ports.is_process_running},
      switching{state.data,
                state.game_directory,
                state.log,
                state.mode.admin,
                state.flags.skin_admin,
                sound_effects,
                state.profiles,
                state.local_settings,
                state.missed_mods,
                state.server_settings,
                sections,
                state.mod_catalog,
                category_items,
                state.skin_catalog,
                state.connections.main,
                ports.keep_alive,
                flags,
                ports.is_process_running},
      import{store, switching, dialog},
      runner(state.config.game.runner),
      tiles{import, state.config.game.appdata, runner, ports.sounds} {}

}  // namespace vorlix
