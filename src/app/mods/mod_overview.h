#pragma once

#include <string>
#include <vector>

namespace vorlix {

struct AppState;

// One catalog mod as a list of all mods shows it.
struct ModOverviewRow {
    std::string id;
    std::string category;
    // As the catalog spells it.
    std::string name;
    // "disabled" (by the server), "installed" (in `profile`) or "-".
    std::string state;
};

// Every mod of the catalog in its order; a damaged line, which names no mod, is left out.
std::vector<ModOverviewRow> mod_overview(AppState& state, const std::string& profile);

}  // namespace vorlix
