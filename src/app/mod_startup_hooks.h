#pragma once

#include "app/startup_sequence.h"

namespace vorlix {

// The start-up's mod work: the reconciliation of the current profile's installed mods.
class ModStartupHooks : public StartupHooks {
public:
    void reconcile_installed_mods(AppState& state, StartupView& view) override;
};

}  // namespace vorlix
