#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/dialog_question.h"
#include "mods/mod_options_model.h"
#include "mods/option_catalog.h"

namespace vorlix {

// One item of the mod list: the mod's name as the catalog spells it.
struct ModListItem {
    std::string name;
    bool ticked = false;
    // False: greyed, the player cannot tick it.
    bool enabled = true;
};

// What the options panel shows once it is filled.
struct OptionsPanelContents {
    // The mod's list caption.
    std::string title;
    // Tab n at index n - 1: the first line of <id>_XVM_<n>.txt as read; empty where the page file
    // is missing and the tab hidden.
    std::array<std::optional<std::string>, k_max_xvm_pages> tabs;
    // The tab shown (1..10); 0 for a mod without pages.
    int current_tab = 0;
    // "X" shown and "save options" hidden (a mod with pages), or the other way round.
    bool close_button = false;
    // The groups that have items, in ascending option number; group k at its place k, the other
    // places hidden. The height of each follows option_group_height.
    std::vector<OptionGroup> groups;
};

// The user-interface steps of the mod editor's MODS section and its options panel. Each call is
// one step on the user-interface thread; log lines go to the live log of the mod context, not
// here.
class ModEditorView {
public:
    virtual ~ModEditorView() = default;

    // A plain message box; the call returns once the player has closed it.
    virtual void show_message(const std::string& text) = 0;
    // The unsaved-changes question at closing; closing the dialog without a button counts as
    // cancel.
    virtual DialogAnswer ask_with_buttons(const DialogQuestion& question) = 0;

    // The list refilled with these items in this order; the four pictures and the description box
    // are cleared; `highlighted` is the item to highlight, none when empty.
    virtual void show_mod_list(const std::vector<ModListItem>& items,
                               std::optional<std::size_t> highlighted) = 0;
    virtual void set_item_ticked(std::size_t index, bool ticked) = 0;
    // The item is highlighted as the editor's selected one; no selection step follows from it.
    virtual void highlight_item(std::size_t index) = 0;
    // The item becomes unavailable (greyed, cannot be ticked).
    virtual void grey_item(std::size_t index) = 0;
    virtual void set_mod_list_enabled(bool enabled) = 0;
    virtual void set_editor_enabled(bool enabled) = 0;
    // The five tool buttons and both category groups.
    virtual void set_tool_row_enabled(bool enabled) = 0;

    // The link, sound and info buttons are hidden, and with `options_too` the options button.
    virtual void hide_media_buttons(bool options_too) = 0;
    virtual void set_options_button_visible(bool visible) = 0;
    // The admin button's caption (admin mode only).
    virtual void set_admin_caption(const std::string& caption) = 0;
    virtual void stop_sound() = 0;
    // A short-lived worker hands the media loader for this mod back to the user-interface thread,
    // so that the click returns before pictures and sound load.
    virtual void start_media_loader(const std::string& mod_id) = 0;
    // The log window first, then the editor.
    virtual void bring_log_and_editor_to_front() = 0;
    virtual void show_log_window() = 0;

    // The status label ("DLC: 12 MB").
    virtual void show_download_counter(const std::string& text) = 0;
    virtual void set_install_caption(const std::string& caption) = 0;
    // Called only when sound effects are on.
    virtual void play_sound(const std::filesystem::path& sound) = 0;
    // The install button: save_profile and the batch install.
    virtual void press_install() = 0;
    // save_profile made entry `index` of the profile list the current profile: the profile
    // window selects it.
    virtual void show_selected_profile(std::size_t index) = 0;
    // The marker beside the profile-name field blinks (every 700 ms) until the player types.
    virtual void start_marker_blink() = 0;
    virtual void stop_marker_blink() = 0;

    // Both category groups and the five tool buttons disabled, the four pictures cleared, the
    // panel filled and given the mod list's position and size (not yet shown).
    virtual void fill_options_panel(const OptionsPanelContents& contents) = 0;
    // On top of the mod list.
    virtual void show_options_panel() = 0;
    virtual void hide_options_panel() = 0;
    // The option picture timer (250 ms); it stops itself while the panel is hidden.
    virtual void start_picture_timer() = 0;
    virtual void stop_picture_timer() = 0;
};

}  // namespace vorlix
