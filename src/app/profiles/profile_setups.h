#pragma once

#include <vector>

#include "app/app_state.h"
#include "core/server_settings.h"
#include "profiles/game_ports.h"
#include "profiles/profile_store.h"
#include "profiles/profile_switching.h"
#include "profiles/profile_transfer.h"
#include "profiles/start_screen.h"

namespace vorlix {

struct ProfilePorts;

// Everything one profile action works with: views on the run's state (taken as it is when the
// action starts, so a changed game directory counts from the next action on) and what the state
// does not hold. A switch in the background keeps its action's setups alive until it ends.
struct ProfileSetups {
    ProfileSetups(AppState& state, const ProfilePorts& ports, bool sound_effects,
                  SwitchFlags& flags, ProfileImportDialog& dialog);
    ProfileSetups(const ProfileSetups&) = delete;
    ProfileSetups& operator=(const ProfileSetups&) = delete;

    ServerSections sections;
    std::vector<CategoryItem> category_items;
    ProfileStoreEnvironment store;
    ProfileSwitchSetup switching;
    ProfileImportSetup import;
    PlatformGameRunner runner;
    StartScreenSetup tiles;
};

}  // namespace vorlix
