#pragma once

#include <optional>
#include <string>
#include <vector>

#include "mods/mod_options_model.h"

namespace vorlix {

struct AppState;
class ModEditing;
class ModEditorView;

// One choice of the options panel: option K (1..10) set to its item INDEX (from 0).
struct PanelChoice {
    int option = 0;
    int item = 0;
};

// The mod's options as the options panel fills them, with `profile`'s saved choices (none for
// an empty profile), for showing them. Nothing, after a message, for a mod the catalog lacks or
// one without options. Throws vorlix::Error for an id that is no plain name.
std::optional<ModOptionsModel> mod_options_to_show(AppState& state, const std::string& profile,
                                                   const std::string& mod_id, ModEditorView& view);

// The options button, the choices, then "save options" ("X" for a mod with pages, which has no
// "save options" button): the choices are stored, and an installed mod is installed again with
// them (the editor's view runs that batch). False, after a message, when the mod is unknown, has
// no options, a choice fits none of the panel's first groups, or the editor refused the panel
// (it has said why).
bool save_mod_options(ModEditing& editing, const std::string& mod_id,
                      const std::vector<PanelChoice>& choices);

}  // namespace vorlix
