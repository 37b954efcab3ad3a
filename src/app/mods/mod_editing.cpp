/*
 * Ties the application state to one mod editor. Free functions derive the mod context, the
 * installed check and the category groups from the state; ModEditing owns the groups and the
 * server's restrictions and builds the editor over them. Callers name mods by id, and select_mod
 * turns an id into the category and item clicks the editor understands, so the index it returns
 * belongs to the list the editor shows at that moment.
 */
#include "app/mods/mod_editing.h"

#include <filesystem>

#include "app/app_state.h"
#include "mods/mod_catalog.h"
#include "platform/error.h"

namespace vorlix {

ModContext mod_context(AppState& state, std::string profile) {
    return ModContext{state.data, state.game_directory, std::move(profile), state.log,
                      state.mode.admin};
}

bool has_installed_mod(const ModContext& context, const std::string& mod_id) {
    try {
        return std::filesystem::exists(context.installed_list_path(mod_id));
    } catch (const Error&) {
        return false;
    }
}

EditorCategories editor_categories(const AppState& state) {
    EditorCategories groups;
    try {
        groups.categories = load_categories(state.server_settings);
    } catch (const Error&) {
        // load_categories threw before its result was assigned, so both members are still empty
        // and the caller gets no groups at all.
        return groups;
    }
    // The captions are paired with the keys loaded just above, so this has to follow the
    // assignment of the categories.
    groups.items =
        pair_category_captions(groups.categories.keys, state.language_texts.category_captions);
    return groups;
}

// Members are initialized in the order the class declares them: the groups and restrictions must
// stay declared before m_editor, because its environment is built from them.
ModEditing::ModEditing(AppState& state, ModEditorView& view, EditorCategories categories)
    : m_state(state),
      m_view(view),
      m_categories(std::move(categories)),
      m_restrictions(parse_server_sections(state.server_settings)),
      m_editor(ModEditorEnvironment{state.data, state.game_directory, state.log, state.mode.admin,
                                    state.connections.main, state.mod_catalog,
                                    m_categories.categories, m_categories.items, m_restrictions,
                                    state.language_texts, state.profiles, state.local_settings,
                                    state.current_profile, state.option_catalog},
               view) {}

void ModEditing::set_categories(EditorCategories categories) {
    // The editor holds references to these two: they are assigned, never replaced.
    m_categories.categories = std::move(categories.categories);
    m_categories.items = std::move(categories.items);
}

// The last entry of the profile list is the new-profile entry. With the list A, B, New, the name B
// counts and New does not; with an empty list any non-empty name counts.
bool ModEditing::has_profile() const {
    const TextList& profiles = m_state.profiles;
    const std::string& name = m_editor.profile_name();
    return !name.empty() && (profiles.empty() || name != profiles.back());
}

void ModEditing::type_profile_name(std::string name) {
    // The state takes its copy first, because the next line moves the text out of name.
    m_state.current_profile = name;
    m_editor.type_profile_name(std::move(name));
}

std::optional<std::size_t> ModEditing::select_mod(const std::string& mod_id) {
    const ModCatalog& catalog = m_state.mod_catalog;
    const ModLookup mod = catalog.lookup(mod_id, {});
    if (mod.category_key.empty()) {
        m_view.show_message("No mod with the id " + mod_id + " in the catalog");
        return std::nullopt;
    }
    // A batch ticks one mod after another, mostly of one category: refilling the list for each
    // would ask every item's state again, for each mod.
    if (m_editor.category_key() != mod.category_key || m_editor.items().empty()) {
        m_editor.select_category(mod.category_key);
    }
    const std::vector<ModListItem>& items = m_editor.items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        // Items carry names, not ids, so each name is mapped back through the catalog. If ids 7
        // and 9 share name and category and the catalog answers 7, a search for 9 matches nothing
        // and ends at the message below.
        if (catalog.mod_of_list_item(items[index].name, mod.category_key) == mod_id) {
            m_editor.select_item(index);
            return index;
        }
    }
    m_view.show_message("The mod " + mod_id + " has no item of its own in its category");
    return std::nullopt;
}

bool ModEditing::is_installed(const std::string& mod_id) const {
    return has_installed_mod(m_editor.context(), mod_id);
}

std::string ModEditing::install_button_text() const {
    return m_state.language_texts.caption_or("//InstallButton", k_designed_install_text);
}

}  // namespace vorlix
