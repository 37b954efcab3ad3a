#pragma once

#include "app/startup_sequence.h"

namespace vorlix {

// The start-up's mod work: interrupted work finished (interrupted_work.h), then the reconciliation
// of the current profile's installed mods.
class ModStartupHooks : public StartupHooks {
public:
    void finish_interrupted_work(AppState& state, StartupView& view) override;
    void reconcile_installed_mods(AppState& state, StartupView& view) override;
};

}  // namespace vorlix
