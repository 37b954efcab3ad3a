/*
 * Reads a mod's options for display and replays a set of choices on the editor's options panel.
 * Both paths start in mod_options_to_show, which refuses an unknown mod or one without options.
 * Saving then checks the choices against that model before it touches the editor, and only
 * afterwards selects the mod, opens the panel, applies the choices and presses the closing button.
 */
#include "app/mods/mod_options_actions.h"

#include <algorithm>
#include <filesystem>

#include "app/app_state.h"
#include "app/mods/mod_editing.h"
#include "mods/mod_catalog.h"
#include "mods/option_catalog.h"

namespace vorlix {
namespace {

ModOptionsModel saved_mod_options(AppState& state, const std::string& profile,
                                  const std::string& mod_id) {
    const ModContext context = mod_context(state, profile);
    require_plain_name("mod id", mod_id);
    TextList choices;
    // The empty profile is tested first, so no choices path is asked for without one. A profile
    // without a choices file leaves the list empty as well.
    if (!profile.empty() && std::filesystem::exists(context.choices_path())) {
        choices = load_text_list(context.choices_path());
    }
    return load_mod_options(state.data, load_option_catalog(state.data), choices, mod_id);
}

}  // namespace

std::optional<ModOptionsModel> mod_options_to_show(AppState& state, const std::string& profile,
                                                   const std::string& mod_id, ModEditorView& view) {
    if (state.mod_catalog.lookup(mod_id, {}).category_key.empty()) {
        view.show_message("No mod with the id " + mod_id + " in the catalog");
        return std::nullopt;
    }
    ModOptionsModel model = saved_mod_options(state, profile, mod_id);
    if (!model.has_options) {
        view.show_message("The mod " + mod_id + " has no options");
        return std::nullopt;
    }
    return model;
}

namespace {

// The groups the panel opens with: the catalog's, or the first page's for a mod with pages.
const std::vector<OptionGroup>& opening_groups(const ModOptionsModel& model) {
    // The result refers into the model, so the model must outlive its use.
    return model.pages.empty() ? model.groups : model.pages.front().groups;
}

bool choices_fit(const std::string& mod_id, const std::vector<OptionGroup>& groups,
                 const std::vector<PanelChoice>& choices, ModEditorView& view) {
    for (const PanelChoice& choice : choices) {
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const OptionGroup& g) {
            // A group is found by its number, not by its position in the list.
            return g.number == choice.option;
        });
        // Items count from 0: in a group of 3 items, item 2 passes and item 3 is refused.
        if (group == groups.end() || choice.item >= static_cast<int>(group->items.size())) {
            view.show_message("The mod " + mod_id + " has no option " +
                              std::to_string(choice.option) + " with an item " +
                              std::to_string(choice.item));
            return false;
        }
    }
    return true;
}

}  // namespace

bool save_mod_options(ModEditing& editing, const std::string& mod_id,
                      const std::vector<PanelChoice>& choices) {
    ModEditor& editor = editing.editor();
    const std::optional<ModOptionsModel> model =
        mod_options_to_show(editing.state(), editor.profile_name(), mod_id, editing.view());
    // The order matters: select_mod changes the editor's selection, so it runs last, and a refused
    // choice leaves the selection as it was.
    if (!model || !choices_fit(mod_id, opening_groups(*model), choices, editing.view()) ||
        !editing.select_mod(mod_id)) {
        return false;
    }
    OptionsPanel& panel = editor.options_panel();
    panel.press_options_button();
    // Pressing the button may be refused by the editor; without a shown panel there is nothing to
    // choose in.
    if (!panel.shown()) {
        return false;
    }
    for (const PanelChoice& choice : choices) {
        panel.choose(choice.option, choice.item);
    }
    if (panel.has_pages()) {
        panel.press_close();
    } else {
        panel.press_save();
    }
    return true;
}

}  // namespace vorlix
