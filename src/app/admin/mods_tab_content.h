#pragma once

#include <string>
#include <vector>

#include "core/text_list.h"

namespace vorlix {

struct AppState;

// One mod as the "Mods" tab lists it: the last catalog line of its id.
struct AdminModEntry {
    std::string id;
    std::string name;
    std::string category;
};

// What the "Mods" tab shows: the catalog's mods grouped by category in the order of the server's
// category list (mods of a category missing from it last, so none is out of reach), catalog order
// within a group; the category keys; and the MultiUse list as last saved, which the uploads use.
struct ModsTabContent {
    std::vector<AdminModEntry> mods;
    std::vector<std::string> categories;
    TextList multiuse;
};

// Throws vorlix::Error when the server settings lack a category line.
ModsTabContent load_mods_tab(const AppState& state);

}  // namespace vorlix
