#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec.h"
#include "core/language_table.h"
#include "core/live_log.h"
#include "core/local_data.h"
#include "core/server_settings.h"
#include "core/text_list.h"
#include "mods/install_marks.h"
#include "mods/media_files.h"
#include "mods/mod_catalog.h"
#include "mods/mod_context.h"
#include "mods/mod_editor_view.h"
#include "mods/options_panel.h"

namespace vorlix {

namespace net {
class FtpConnection;
}

// The profile list's designed entry, the one that creates a new profile, before any language
// has renamed it.
inline constexpr std::string_view k_designed_new_profile_entry = "neues profil";

// What the mod editor works with; everything is held by the program for the whole run.
struct ModEditorEnvironment {
    const LocalData& data;
    std::filesystem::path game_directory;
    LiveLog& log;
    bool admin = false;
    // The main connection, for the archives' sizes.
    net::FtpConnection& connection;
    const ModCatalog& mod_catalog;
    // Category keys and single categories (load_categories).
    const Categories& categories;
    // The keys paired with their captions (pair_category_captions).
    const std::vector<CategoryItem>& category_items;
    // Disabled mods and mods that conflict with skins.
    const ModRestrictions& restrictions;
    const LanguageTexts& texts;
    // user_profiles.txt; the last entry is the new-profile entry and stays last.
    TextList& profiles;
    // settings_local.txt.
    TextList& local_settings;
    // The program's current profile; it follows every save_profile.
    std::optional<std::string>& current_profile;
    // optionenkatalog.txt, reloaded after every step that may have changed what it holds.
    TextList& option_catalog;
};

// The settings dialog's choices that the editor follows; they may change during the run.
struct ModEditorSettings {
    // 0: options pop up when a mod is ticked; 1: only through the options button; 2: no options.
    int option_mode = 1;
    bool sound_effects = true;
};

// The MODS section of the mod editor for the current profile: the category's mod list, the marks
// for the batch install, the download counter, the profile name, and the options panel. Every
// handler runs on the user-interface thread and reaches the widgets only through the view.
// Handlers throw vorlix::Error when a step the editor does not guard fails (a lost connection, an
// unreadable file); the mod list is usable again afterwards.
class ModEditor {
public:
    ModEditor(ModEditorEnvironment environment, ModEditorView& view);
    ModEditor(const ModEditor&) = delete;
    ModEditor& operator=(const ModEditor&) = delete;

    void set_settings(const ModEditorSettings& settings) { m_settings = settings; }
    const ModEditorSettings& settings() const { return m_settings; }

    // "Edit Profile": fresh install and optional lists for `name` (empty: none selected). True
    // when that is the new-profile entry or none, whose name the player types in the field.
    bool open_profile(std::string name);

    // The profile-name field. Setting it makes its text the current profile name.
    const std::string& profile_name() const { return m_profile_name; }
    void set_profile_name(std::string name) { m_profile_name = std::move(name); }
    // The player typed in the field: the marker stops blinking, "type.wav" plays.
    void type_profile_name(std::string name);

    // The current profile's mod context.
    ModContext context() const;

    // Makes the profile named in the field exist and current: inserted before the new-profile
    // entry when the list lacks it, OPT\<profile>.txt created empty when missing, the profile
    // list and the local settings (line 1: the name, or "none" for the new-profile entry) saved.
    // Returns the index of the profile's entry, which the profile window selects.
    std::size_t save_profile();

    // Ticking many mods in one go: while deferring, save_profile changes the profile list and the
    // local settings in memory only and leaves the two files to save_deferred_profile_files, so a
    // batch writes (and flushes) each of them once instead of once per tick. Ending the deferral
    // saves what is unsaved.
    void set_deferring_profile_saves(bool deferring);
    // Writes the profile list and the local settings when a deferred save_profile left them
    // unsaved; for a step that needs them on disk (the batch install).
    void save_deferred_profile_files();

    // Window shown: the counter starts at 0.
    void show_window();

    // A caption of the category group was clicked: the mod list of that category key.
    void select_category(const std::string& category_key);
    // A click on an item (or the fill's highlight): the selected mod and the tool row.
    void select_item(std::size_t index);
    // The check box of an item changed to `ticked`; the item becomes the highlighted one.
    void tick_item(std::size_t index, bool ticked);

    // The window is being closed. True when it closes; false when it stays open (Cancel, or Yes,
    // which installs first and closes the window when the batch has ended).
    bool close_window();

    // What the profile window's counters show once the editor has closed: the files under
    // inf_active\<profile>\ and the lines of Fav.skin. A profile name that names no folder
    // counts no mods.
    struct ProfileCounters {
        std::size_t mods = 0;
        std::size_t skins = 0;
    };
    ProfileCounters profile_counters() const;

    const std::string& category_key() const { return m_category_key; }
    const std::vector<ModListItem>& items() const { return m_items; }
    std::optional<std::size_t> highlighted() const { return m_highlighted; }
    // Empty when the list is empty or the item has no record.
    const std::string& selected_mod() const { return m_selected_mod; }

    // The marks the batch install works off.
    InstallMarks& marks() { return m_marks; }
    const InstallMarks& marks() const { return m_marks; }
    // The localized "//InstallButton" text with the number of marks.
    std::string install_caption() const;

    OptionsPanel& options_panel() { return m_panel; }
    const OptionsPanel& options_panel() const { return m_panel; }

private:
    friend class OptionsPanel;

    bool profile_name_missing() const;
    bool is_installed(std::string_view mod_id) const;
    bool is_marked(std::string_view mod_id) const;
    std::string message(StoredMessage which, std::string_view designed) const;
    // Shows "//PleaseEnterAProfileName" when the name is missing, or why the profile list cannot
    // hold it; true when either was shown and nothing may be saved under the name.
    bool refuse_profile_name() const;
    void play(std::string_view sound) const;
    void reload_option_catalog();
    void show_counter();
    void show_install_caption();
    void set_ticked(std::size_t index, bool ticked);
    // The highlighted item is unticked and the list enabled.
    void untick_highlighted();

    // Refuses (true) when a mod of the incompatibility file is installed or marked, or when skins
    // are installed and the mod conflicts with skins; the message is shown then.
    bool refuse_incompatible(const std::string& mod_id);
    // MEDIA\ as last listed, listed again once the folder has changed: every tick looks up the
    // mod's incompatibility file there, and a batch ticks thousands of mods.
    MediaFolder& media_listing();
    // The mods of the list leave the game and the marks; `ticked` stays ticked. With
    // `keep_own_list` the files of the ticked item's mod go, its installed-files list stays.
    void apply_single_category_rule(std::size_t ticked, bool keep_own_list);
    // True when the mod left the optional list (and its megabytes the counter).
    bool remove_from_marks(const std::string& mod_id);
    // The install list when the cached archive has the server's size, else the optional list.
    void mark_by_size(const std::string& mod_id);
    std::int64_t server_size(const std::string& mod_id);
    // The archive's whole megabytes (when the server has it) join the counter, which is shown.
    void add_megabytes(std::int64_t server_size);
    void tick_on(std::size_t index, const std::string& mod_id);
    void tick_off(std::size_t index, const std::string& mod_id);

    ModEditorEnvironment m_env;
    ModEditorView& m_view;
    std::optional<MediaFolder> m_media_listing;
    std::filesystem::file_time_type m_media_listed_at;
    ModEditorSettings m_settings;
    bool m_deferring_profile_saves = false;
    bool m_profile_files_unsaved = false;
    std::string m_profile_name;
    std::string m_category_key;
    std::vector<ModListItem> m_items;
    std::optional<std::size_t> m_highlighted;
    std::string m_selected_mod;
    InstallMarks m_marks;
    OptionsPanel m_panel;
};

// Takes the id out of the profile's missed-mods list (<profile>_missedmods.txt) and saves the
// list; nothing happens when the file does not exist. Throws vorlix::Error.
void remove_missed_mod(const ModContext& context, std::string_view mod_id);

}  // namespace vorlix
