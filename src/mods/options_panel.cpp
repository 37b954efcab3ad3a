/*
 * Drives the options panel between the catalog, the choices files and the editor's view. Opening
 * it or changing a tab goes through fill(), which builds new contents from files and replaces
 * m_contents only when it succeeds. Picks change that copy in memory until a save writes it out:
 * save_page() to a file per page for mods with tabs, press_save() to the profile's file for
 * others. A save has to come before a refill, which discards unsaved picks, and before the install
 * button is pressed.
 */
#include "mods/options_panel.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/file_ops.h"
#include "core/pending_work.h"
#include "mods/media_loader.h"
#include "mods/mod_catalog.h"
#include "mods/mod_editor.h"
#include "mods/option_catalog.h"
#include "mods/option_choices.h"
#include "platform/error.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

TextList load_if_exists(const fs::path& file) {
    return path_exists(file) ? load_text_list(file) : TextList();
}

}  // namespace

// Odd counts share the height of the next even one: 5 items give 71, as 6 do. From 9 items on the
// height stays at 105.
std::optional<int> option_group_height(std::size_t item_count) {
    if (item_count < 2) {
        return std::nullopt;
    }
    if (item_count == 2) {
        return 39;
    }
    if (item_count <= 4) {
        return 63;
    }
    if (item_count <= 6) {
        return 71;
    }
    if (item_count <= 8) {
        return 95;
    }
    return 105;
}

PictureSlots option_pictures(const LocalData& data, std::string_view mod_id, int xvm_page,
                             int option) {
    return xvm_page > 0 ? option_picture_paths(data, mod_id, xvm_page, option)
                        : option_picture_paths(data, mod_id, option);
}

LargePictureUpdate small_picture_hover(const LocalData& data, std::string_view mod_id, int xvm_page,
                                       std::optional<int> last_option, int number,
                                       bool panel_shown) {
    const auto slot = static_cast<std::size_t>(number - 1);
    if (number < 1 || number > 3 || mod_id.empty()) {
        return {};
    }
    if (panel_shown) {
        if (!last_option) {
            return {};
        }
        // An empty slot still counts as a change and clears the large picture, unlike a missing
        // file in the hidden case below, which leaves it alone.
        return {true, option_pictures(data, mod_id, xvm_page, *last_option)[slot]};
    }
    require_plain_name("mod id", mod_id);
    std::optional<fs::path> picture =
        MediaFolder(data).existing(media_picture_name(mod_id, number));
    if (!picture) {
        return {};
    }
    return {true, std::move(picture)};
}

OptionsPanel::OptionsPanel(ModEditor& editor) : m_editor(editor) {}

bool OptionsPanel::has_pages() const {
    return std::any_of(m_contents.tabs.begin(), m_contents.tabs.end(),
                       [](const std::optional<std::string>& tab) { return tab.has_value(); });
}

void OptionsPanel::choose(int option, int item) {
    for (OptionGroup& group : m_contents.groups) {
        // -1 takes the choice away and an item outside the group is ignored: a group of 3 accepts
        // -1 to 2. The pick stays in memory until a save.
        if (group.number == option && item >= -1 && item < static_cast<int>(group.items.size())) {
            group.selected = item;
        }
    }
}

bool OptionsPanel::fill(FillSource source, int page) {
    const LocalData& data = m_editor.m_env.data;
    LiveLog& log = m_editor.m_env.log;
    m_mod_id = m_editor.m_selected_mod;
    require_plain_name("mod id", m_mod_id);

    OptionsPanelContents contents;
    TextList catalog = m_editor.m_env.option_catalog;
    // Counts down so that on opening the lowest existing page is handled last and wins: with pages
    // 1 and 3, page 3's catalog is replaced by page 1's and current_tab ends at 1. A tab change
    // runs the loop too, but takes only the captions from it.
    for (int number = k_max_xvm_pages; number >= 1; --number) {
        const fs::path file = xvm_page_path(data, m_mod_id, number);
        if (!path_exists(file)) {
            continue;
        }
        XvmPage xvm_page = load_xvm_page(file);
        contents.tabs[static_cast<std::size_t>(number - 1)] = std::move(xvm_page.caption);
        if (source == FillSource::opening) {
            catalog = std::move(xvm_page.catalog);
            // The groups shown are this page's, so its choices are the ones a save must store.
            contents.current_tab = number;
        }
    }
    if (source == FillSource::tab_change) {
        contents.current_tab = page;
        const fs::path file = xvm_page_path(data, m_mod_id, page);
        if (!path_exists(file)) {
            log.add_log_line("ERROR: XVM Loading file not found: " + file.string());
            return false;
        }
        catalog = load_xvm_page(file).catalog;
    }
    contents.close_button = contents.tabs[0].has_value();

    std::optional<TextList> block = find_mod_block(catalog, m_mod_id);
    if (!block) {
        m_shown = false;
        m_editor.m_view.hide_options_panel();
        return false;
    }
    // Narrows the editor's shared catalog to this mod's block, so other mods are no longer in it;
    // press_options_button() and change_tab() call reload_option_catalog() after their fill.
    m_editor.m_env.option_catalog = std::move(*block);

    TextList choices;
    // Opening prefers the saved choices of page 1 and falls back to the profile's file, or to an
    // empty list when that is missing too. A tab change reads just its own page's file and goes on
    // without choices when there is none.
    if (source == FillSource::opening) {
        const fs::path first_page_choices = xvm_choices_path(data, m_mod_id, 1);
        choices = path_exists(first_page_choices)
                      ? load_text_list(first_page_choices)
                      : load_if_exists(m_editor.context().choices_path());
    } else {
        const fs::path page_choices = xvm_choices_path(data, m_mod_id, page);
        if (path_exists(page_choices)) {
            choices = load_text_list(page_choices);
        } else if (m_editor.m_env.admin) {
            log.add_log_line("ADMIN INFO: File not found xvm tab change: " + page_choices.string());
        }
    }
    contents.groups = load_option_groups(catalog, choices, m_mod_id);
    if (m_editor.m_highlighted) {
        contents.title = m_editor.m_items.at(*m_editor.m_highlighted).name;
    }
    m_contents = std::move(contents);
    m_editor.m_view.fill_options_panel(m_contents);
    return true;
}

void OptionsPanel::open_for_newly_ticked() {
    LiveLog& log = m_editor.m_env.log;
    const bool admin = m_editor.m_env.admin;
    if (admin) {
        log.add_log_line("Admin: neuer optionen master START");
    }
    if (!fill(FillSource::opening, 0)) {
        return;
    }
    // press_save() stores the groups that fill() has just built, so the fill must have succeeded
    // before this point.
    if (m_editor.m_settings.option_mode != 0) {
        press_save();
        if (admin) {
            log.add_log_line("Admin: button3 over new OptionMaster");
        }
        return;
    }
    m_shown = true;
    m_editor.m_view.show_options_panel();
    m_editor.m_view.start_picture_timer();
}

void OptionsPanel::press_options_button() {
    ModEditor& editor = m_editor;
    ModEditorView& view = editor.m_view;
    if (!editor.m_highlighted) {
        return;
    }
    const std::size_t index = *editor.m_highlighted;
    const std::string mod_id = editor.m_selected_mod;
    if (editor.m_env.restrictions.is_disabled(mod_id)) {
        editor.m_items.at(index).enabled = false;
        view.grey_item(index);
        return;
    }
    if (editor.refuse_profile_name()) {
        view.start_marker_blink();
        editor.untick_highlighted();
        return;
    }
    if (editor.refuse_incompatible(mod_id)) {
        return;
    }
    if (fill(FillSource::opening, 0)) {
        m_shown = true;
        view.show_options_panel();
        if (is_single_category(editor.m_env.categories, editor.m_category_key)) {
            editor.apply_single_category_rule(index, true);
        }
        InstallMarks& marks = editor.m_marks;
        // A mod already marked is not added again. With its archive on disk it goes to the install
        // list, otherwise to the optional list.
        if (!editor.is_marked(mod_id)) {
            if (path_exists(editor.context().archive_path(mod_id))) {
                marks.install_list.push_back(mod_id);
            } else {
                // A failed size query is logged and the mod still joins the optional list, only
                // without its megabytes in the counter.
                try {
                    editor.add_megabytes(editor.server_size(mod_id));
                } catch (const Error& error) {
                    editor.m_env.log.add_log_line(std::string("Error: Server Operation: ") +
                                                  error.what());
                }
                marks.optional_list.push_back(mod_id);
            }
        }
        if (!editor.m_items.at(index).ticked) {
            editor.set_ticked(index, true);
        }
        editor.show_install_caption();
        view.start_picture_timer();
    }
    editor.reload_option_catalog();
}

bool OptionsPanel::press_save() {
    ModEditorView& view = m_editor.m_view;
    m_last_option.reset();
    view.stop_picture_timer();
    // With tabs the panel stays open and no install starts. save_page() starts the picture timer
    // again while the panel is shown, so the stop above has to come first.
    if (has_pages()) {
        save_page();
        return false;
    }
    view.set_tool_row_enabled(true);
    m_shown = false;
    view.hide_options_panel();
    const ModContext context = m_editor.context();
    const bool installs = m_editor.is_installed(m_mod_id);
    // The choices must be on disk before the install button is pressed below.
    save_choices_marked(context.choices_path(), installs);
    if (installs) {
        view.press_install();
    }
    view.start_media_loader(m_editor.m_selected_mod);
    return installs;
}

void OptionsPanel::save_page() {
    ModEditor& editor = m_editor;
    LiveLog& log = editor.m_env.log;
    // Lets the next hover give pictures again even for the same option number, which can be a
    // different option after a tab change.
    m_last_option.reset();
    editor.save_profile();
    const bool ticked = editor.m_highlighted && editor.m_items.at(*editor.m_highlighted).ticked;
    if (ticked && editor.m_settings.option_mode == 1 && !editor.is_installed(m_mod_id) &&
        !editor.is_marked(m_mod_id)) {
        editor.mark_by_size(m_mod_id);
    }
    if (m_contents.current_tab >= 1) {
        save_choices_marked(xvm_choices_path(editor.m_env.data, m_mod_id, m_contents.current_tab),
                            editor.is_installed(m_mod_id));
    }
    if (editor.is_installed(m_mod_id)) {
        if (editor.m_env.admin) {
            log.add_log_line("Admin: before xvm install");
        }
        // A mod already marked is skipped, so saving page after page adds it and its megabytes
        // just once.
        if (!editor.is_marked(m_mod_id)) {
            if (!path_exists(editor.context().archive_path(m_mod_id))) {
                log.add_log_line("Admin: xvm added too: OPTIONAL");
                editor.m_marks.optional_list.push_back(m_mod_id);
                // Every mod of the optional list counts in the counter until its download.
                editor.add_megabytes(editor.server_size(m_mod_id));
            } else {
                log.add_log_line("Admin: xvm added too: Normal");
                editor.m_marks.install_list.push_back(m_mod_id);
            }
        }
    }
    enable_all();
    editor.show_install_caption();
    if (m_shown) {
        editor.m_view.start_picture_timer();
    }
}

void OptionsPanel::save_choices_marked(const std::filesystem::path& file, bool installed) {
    const LocalData& data = m_editor.m_env.data;
    // New choices with the game's files still as the old ones made them would stay so: until the
    // batch that installs the mod again has ended, the next start does that itself.
    if (installed) {
        const std::string profile = m_editor.context().profile;
        TextList pending = pending_work(data, PendingWork::options_save).value_or(TextList{});
        // The list is a profile name followed by mod ids and covers one profile. With {main, a}
        // stored, saving b under main gives {main, a, b}, while saving b under alt starts over as
        // {alt, b}.
        if (pending.empty() || pending.front() != profile) {
            pending = {profile};
        }
        if (std::find(pending.begin() + 1, pending.end(), m_mod_id) == pending.end()) {
            pending.push_back(m_mod_id);
        }
        // The mark is written before the choices: if the program stops between the two, a mark
        // with old choices is left, not new choices without a mark.
        mark_work_pending(data, PendingWork::options_save, pending);
    }
    save_option_groups(file, m_mod_id, m_contents.groups);
}

void OptionsPanel::press_close() {
    close_pages();
    m_editor.m_view.press_install();
}

void OptionsPanel::close_pages() {
    ModEditorView& view = m_editor.m_view;
    enable_all();
    // Must be cleared before save_page(), which would otherwise start the picture timer for the
    // hidden panel.
    m_shown = false;
    view.hide_options_panel();
    save_page();
    view.stop_picture_timer();
}

void OptionsPanel::change_tab(int page) {
    // Stores the old tab while m_contents still describes it; after a successful fill()
    // current_tab names the new page and the old picks are gone.
    save_page();
    // When the page file is missing, the old groups and tab stay in m_contents, and the steps
    // below run all the same.
    fill(FillSource::tab_change, page);
    if (m_editor.m_highlighted && !m_editor.m_items.at(*m_editor.m_highlighted).ticked) {
        m_editor.set_ticked(*m_editor.m_highlighted, true);
    }
    m_editor.show_install_caption();
    m_editor.reload_option_catalog();
}

std::optional<PictureSlots> OptionsPanel::hover_option(int option) {
    // An empty m_last_option equals no option number, so the first hover after a save gets
    // through.
    if (!m_shown || m_last_option == option) {
        return std::nullopt;
    }
    const bool visible =
        std::any_of(m_contents.groups.begin(), m_contents.groups.end(),
                    [option](const OptionGroup& group) { return group.number == option; });
    if (!visible) {
        return std::nullopt;
    }
    m_last_option = option;
    return option_pictures(m_editor.m_env.data, m_mod_id, m_contents.current_tab, option);
}

LargePictureUpdate OptionsPanel::hover_small_picture(int number) const {
    // While the panel is hidden, m_mod_id can still be that of the last fill, so the editor's
    // current selection is used instead.
    const std::string& mod_id = m_shown ? m_mod_id : m_editor.m_selected_mod;
    return small_picture_hover(m_editor.m_env.data, mod_id, m_contents.current_tab, m_last_option,
                               number, m_shown);
}

void OptionsPanel::enable_all() const {
    ModEditorView& view = m_editor.m_view;
    view.set_tool_row_enabled(true);
    view.set_mod_list_enabled(true);
    view.set_editor_enabled(true);
}

}  // namespace vorlix
