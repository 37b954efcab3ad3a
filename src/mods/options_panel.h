#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/local_data.h"
#include "mods/media_files.h"
#include "mods/mod_editor_view.h"

namespace vorlix {

class ModEditor;

// A radio group's height in pixels for its number of items; nothing for a group of one item (or
// none), which keeps the height it has.
std::optional<int> option_group_height(std::size_t item_count);

// The pictures of option `option` while the pointer rests on it: slot 0 goes into the large
// picture and the first small one, slots 1 and 2 into the other small ones; an empty slot is
// cleared. `xvm_page` is the current tab of a mod with pages, 0 for a mod without.
PictureSlots option_pictures(const LocalData& data, std::string_view mod_id, int xvm_page,
                             int option);

// What a hover over a small picture does to the large picture.
struct LargePictureUpdate {
    // False: the large picture stays as it is.
    bool changes = false;
    // When it changes: the picture to show, or nothing to clear it.
    std::optional<std::filesystem::path> picture;
};

// Small picture `number` (1..3) under the pointer. While the panel is shown: picture `number` of
// the option last shown (cleared when missing; unchanged when no option was shown yet). While it
// is hidden: the mod's own picture MEDIA\<id>-<number>.jpg when that file exists.
LargePictureUpdate small_picture_hover(const LocalData& data, std::string_view mod_id, int xvm_page,
                                       std::optional<int> last_option, int number,
                                       bool panel_shown);

// The options panel of the mod editor: a mod's options as radio groups, paged by tabs for a mod
// with XVM pages. It works on the editor's highlighted item and marks; every handler runs on the
// user-interface thread.
class OptionsPanel {
public:
    explicit OptionsPanel(ModEditor& editor);
    OptionsPanel(const OptionsPanel&) = delete;
    OptionsPanel& operator=(const OptionsPanel&) = delete;

    bool shown() const { return m_shown; }
    const OptionsPanelContents& contents() const { return m_contents; }
    const std::string& mod_id() const { return m_mod_id; }
    // Any tab visible: the mod has XVM pages.
    bool has_pages() const;

    // The player picked item `item` (0-based) of group `option` (1..10).
    void choose(int option, int item);

    // A mod was ticked on: fill; with option mode 0 the panel shows, otherwise its choices (the
    // defaults or earlier ones) are saved at once.
    void open_for_newly_ticked();
    // The options button, for the highlighted item.
    void press_options_button();
    // "save options". True when it pressed the install button (the mod is installed).
    bool press_save();
    // "Save options and install" of a mod with pages: the page saved, the panel closed, the
    // install button pressed.
    void press_close();
    // "Close" of a mod with pages: the page's choices saved and the panel closed; nothing is
    // installed until the player presses the install button.
    void close_pages();
    // The player chose tab `page` (1..10).
    void change_tab(int page);

    // The pointer rests on the visible group `option`: the pictures to show, or nothing when that
    // option's pictures are shown already.
    std::optional<PictureSlots> hover_option(int option);
    LargePictureUpdate hover_small_picture(int number) const;

private:
    enum class FillSource { opening, tab_change };

    // False when the mod has no options here (the panel is hidden then) or, on a tab change,
    // when the page file is missing.
    bool fill(FillSource source, int page);
    // The page-save action: the current page's choices into OPT\<id>_XVM_<n>.txt.
    void save_page();
    // Saves the groups' choices into `file`; for an installed mod the save is marked pending
    // (PendingWork::options_save) first, until the batch that installs it again has ended.
    void save_choices_marked(const std::filesystem::path& file, bool installed);
    void save_choices() const;
    // Tool buttons, both category groups, the mod list and the window enabled.
    void enable_all() const;

    ModEditor& m_editor;
    bool m_shown = false;
    std::string m_mod_id;
    OptionsPanelContents m_contents;
    std::optional<int> m_last_option;
};

}  // namespace vorlix
