#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/server_settings.h"
#include "mods/mod_context.h"
#include "mods/mod_editor.h"

namespace vorlix {

struct AppState;

// The mod context of `profile` (empty: none) over the state's data folder, game directory and
// live log. Every mod action makes its context here.
ModContext mod_context(AppState& state, std::string profile);

// Whether the context's profile has the mod installed (its installed-files list exists); an id
// or profile that names no file has nothing installed.
bool has_installed_mod(const ModContext& context, const std::string& mod_id);

// The mod editor's category groups: keys and single categories with their captions.
struct EditorCategories {
    Categories categories;
    std::vector<CategoryItem> items;
};

// The groups from the state's server settings and language texts; none when the server's are
// damaged (the start-up has logged "ERROR: Loading Cats").
EditorCategories editor_categories(const AppState& state);

// The mod editor of the MODS section over the state, with what it works with for its whole life:
// the category groups and the server's sections. Each front end holds one while its editor is
// open; every call runs on its user-interface thread.
class ModEditing {
public:
    ModEditing(AppState& state, ModEditorView& view, EditorCategories categories);
    ModEditing(const ModEditing&) = delete;
    ModEditing& operator=(const ModEditing&) = delete;

    AppState& state() { return m_state; }
    ModEditor& editor() { return m_editor; }
    const ModEditor& editor() const { return m_editor; }
    ModEditorView& view() { return m_view; }

    // A language change or the start-up brought other groups.
    void set_categories(EditorCategories categories);
    const std::vector<CategoryItem>& category_items() const { return m_categories.items; }

    // Whether the profile-name field names a profile: not empty, not the new-profile entry.
    bool has_profile() const;
    // The player typed in the profile-name field: its text is the current profile from now on.
    void type_profile_name(std::string name);

    // A click on the mod's category caption, then on its item; the item's index. Nothing (and a
    // message) when the catalog has no such mod or another record of its name and category
    // shadows it.
    std::optional<std::size_t> select_mod(const std::string& mod_id);
    // Whether the current profile has the mod installed (its installed-files list exists).
    bool is_installed(const std::string& mod_id) const;

    // The localized "//InstallButton" text, or the designed one.
    std::string install_button_text() const;

private:
    AppState& m_state;
    ModEditorView& m_view;
    EditorCategories m_categories;
    ModRestrictions m_restrictions;
    ModEditor m_editor;
};

}  // namespace vorlix
