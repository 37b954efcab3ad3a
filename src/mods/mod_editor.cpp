/*
 * Drives the mod editor: it lists the mods of a category, turns ticks into removed files or
 * pending marks, and saves the profile they belong to. select_category fills m_items and hands the
 * highlighted row to select_item, which sets m_selected_mod; tick_item then removes a mod's files
 * or puts its id on one of the two lists in m_marks. Ticking installs nothing here: the marks wait
 * for the install that the view starts. Items carry a name but no id, so ids are looked up again
 * with m_category_key, which must belong to the list in m_items.
 */
#include "mods/mod_editor.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <unordered_set>
#include <utility>

#include "core/date_time.h"
#include "core/file_ops.h"
#include "core/local_settings.h"
#include "core/log_history.h"
#include "mods/install_engine.h"
#include "mods/media_loader.h"
#include "mods/option_catalog.h"
#include "mods/option_choices.h"
#include "net/ftp_connection.h"
#include "platform/error.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// The texts shown while the language table has none for them.
constexpr std::string_view k_designed_enter_profile_name = "Please enter a profile name";
constexpr std::string_view k_designed_not_compatible = "Not compatible with";
constexpr std::string_view k_designed_save_changes = "Save changes before quit?";
constexpr std::string_view k_designed_yes = "Yes";
constexpr std::string_view k_designed_no = "No";
constexpr std::string_view k_designed_abort = "Cancel";
constexpr std::string_view k_close_question_caption = "Vorlix";
constexpr std::int64_t k_bytes_per_megabyte = 1048576;

bool contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Removes all copies of the id, and the result says whether there was one; remove_from_marks uses
// it to decide whether the counter must change.
bool erase(std::vector<std::string>& list, std::string_view id) {
    const auto end = std::remove(list.begin(), list.end(), id);
    const bool found = end != list.end();
    list.erase(end, list.end());
    return found;
}

// The list box sorts as Windows compares text: without regard to letter case.
bool sorts_before(const ModListItem& left, const ModListItem& right) {
    const auto fold = [](unsigned char c) { return std::tolower(c); };
    const bool less = std::lexicographical_compare(
        left.name.begin(), left.name.end(), right.name.begin(), right.name.end(),
        [&](char a, char b) {
            return fold(static_cast<unsigned char>(a)) < fold(static_cast<unsigned char>(b));
        });
    const bool greater = std::lexicographical_compare(
        right.name.begin(), right.name.end(), left.name.begin(), left.name.end(),
        [&](char a, char b) {
            return fold(static_cast<unsigned char>(a)) < fold(static_cast<unsigned char>(b));
        });
    // Names that differ only in case fall back to an exact comparison, so "ABC" comes before "abc"
    // and the order does not depend on the input.
    return less || (!greater && left.name < right.name);
}

// Restores the mod list when a handler ends on an error it does not guard.
class ListRestorer {
public:
    explicit ListRestorer(ModEditorView& view) : m_view(view) {}
    ListRestorer(const ListRestorer&) = delete;
    ListRestorer& operator=(const ListRestorer&) = delete;
    ~ListRestorer() {
        // The destructor runs on normal returns too. A count higher than the one taken at
        // construction means this scope is being unwound, even if the object was created while
        // another exception was in flight.
        if (std::uncaught_exceptions() > m_exceptions) {
            m_view.set_mod_list_enabled(true);
        }
    }

private:
    ModEditorView& m_view;
    int m_exceptions = std::uncaught_exceptions();
};

}  // namespace

void remove_missed_mod(const ModContext& context, std::string_view mod_id) {
    const fs::path file = context.missed_mods_path();
    if (!path_exists(file)) {
        return;
    }
    TextList missed = load_text_list(file, context.data.code_page());
    erase(missed, mod_id);
    save_text_list(file, missed, context.data.code_page());
}

ModEditor::ModEditor(ModEditorEnvironment environment, ModEditorView& view)
    : m_env(std::move(environment)), m_view(view), m_panel(*this) {}

// Built anew for each use, because the profile name can change between calls. The context holds a
// copy of the name, so one made earlier keeps the old profile.
ModContext ModEditor::context() const {
    return ModContext{m_env.data, m_env.game_directory, m_profile_name, m_env.log, m_env.admin};
}

// Changes the name in memory; save_profile is what puts it into the profile list.
void ModEditor::type_profile_name(std::string name) {
    m_profile_name = std::move(name);
    m_view.stop_marker_blink();
    play(local_files::k_sound_type);
}

std::size_t ModEditor::save_profile() {
    TextList& profiles = m_env.profiles;
    const ModContext current = context();
    // choices_path throws for a name that is not plain. Asking for it before the list is touched
    // leaves the profiles unchanged in that case.
    const fs::path choices = current.choices_path();
    // The list must end with the new-profile entry; this also makes end() - 1 valid for the insert
    // below.
    if (profiles.empty()) {
        profiles.emplace_back(k_designed_new_profile_entry);
    }
    auto found = std::find(profiles.begin(), profiles.end(), m_profile_name);
    std::size_t selected = static_cast<std::size_t>(found - profiles.begin());
    if (found == profiles.end()) {
        // A new name goes in front of the closing entry: saving B into {A, last} gives {A, B,
        // last}, and selected becomes 3 - 2 = 1.
        profiles.insert(profiles.end() - 1, m_profile_name);
        selected = profiles.size() - 2;
    }
    fs::create_directories(choices.parent_path());
    if (!path_exists(choices)) {
        create_empty_choices_file(choices);
    }
    // The closing entry is no real profile, so k_none is stored when it is the one selected.
    set_current_profile_line(m_env.local_settings, selected + 1 == profiles.size()
                                                       ? local_settings_value::k_none
                                                       : std::string_view(m_profile_name));
    // While saves are deferred, just this flag is set, and set_deferring_profile_saves(false)
    // writes both files once for however many calls came before. The choices file above is created
    // at once in either case.
    m_profile_files_unsaved = true;
    if (!m_deferring_profile_saves) {
        save_deferred_profile_files();
    }
    m_env.current_profile = m_profile_name;
    m_view.show_selected_profile(selected);
    return selected;
}

void ModEditor::set_deferring_profile_saves(bool deferring) {
    m_deferring_profile_saves = deferring;
    if (!deferring) {
        save_deferred_profile_files();
    }
}

void ModEditor::save_deferred_profile_files() {
    if (!m_profile_files_unsaved) {
        return;
    }
    save_profiles(m_env.data, m_env.profiles);
    save_local_settings_list(m_env.data, m_env.local_settings);
    // Cleared after both saves have returned, so if one throws, the next call writes both again.
    m_profile_files_unsaved = false;
}

// Pending marks are dropped so that they do not carry over to the profile opened now. The result
// is true while the user still has to supply a name.
bool ModEditor::open_profile(std::string name) {
    m_marks.install_list.clear();
    m_marks.optional_list.clear();
    m_profile_name = std::move(name);
    return profile_name_missing();
}

void ModEditor::show_window() {
    m_marks.download_counter_mb = 0;
}

void ModEditor::select_category(const std::string& category_key) {
    m_category_key = category_key;
    m_items.clear();
    m_highlighted.reset();
    const ModContext current = context();
    // Asked once per item of a category that may hold thousands, with as many marks.
    std::unordered_set<std::string_view> marked(m_marks.install_list.begin(),
                                                m_marks.install_list.end());
    // The set holds views of the ids in the two mark lists, so neither list may change before the
    // loop below is done.
    marked.insert(m_marks.optional_list.begin(), m_marks.optional_list.end());
    for (const ModRecord& record : m_env.mod_catalog.mods_of_category(category_key)) {
        ModListItem item{record.name(), false, true};
        const bool installed = is_installed(record.id());
        item.ticked = installed || marked.contains(record.id());
        // A mod the server has switched off is shown unticked even when it is installed, and
        // tick_item ignores it because enabled is false.
        if (m_env.restrictions.is_disabled(record.id())) {
            item.enabled = false;
            item.ticked = false;
            if (installed) {
                add_missed_mod(current, record.id());
            }
        }
        m_items.push_back(std::move(item));
    }
    // Sorting has to come before any index is taken: m_highlighted and the row numbers exchanged
    // with the view count in sorted order. Items with equal names keep their catalog order.
    std::stable_sort(m_items.begin(), m_items.end(), sorts_before);
    if (m_items.empty()) {
        m_selected_mod.clear();
        m_view.show_mod_list(m_items, std::nullopt);
        m_view.hide_media_buttons(true);
        return;
    }
    const auto ticked = std::find_if(m_items.begin(), m_items.end(),
                                     [](const ModListItem& item) { return item.ticked; });
    if (ticked != m_items.end()) {
        m_highlighted = static_cast<std::size_t>(ticked - m_items.begin());
    }
    m_view.show_mod_list(m_items, m_highlighted);
    if (m_highlighted) {
        select_item(*m_highlighted);
    } else {
        // With nothing ticked no row is selected, and a leftover id would still name a mod of the
        // category shown before.
        m_selected_mod.clear();
        m_view.stop_sound();
    }
}

void ModEditor::select_item(std::size_t index) {
    m_view.stop_sound();
    if (m_items.empty()) {
        m_selected_mod.clear();
        m_view.hide_media_buttons(false);
        return;
    }
    // An index past the end keeps the previous selection; the sound has been stopped by then.
    if (index >= m_items.size()) {
        return;
    }
    m_highlighted = index;
    // If two records share name and category, both rows give the id of the later record.
    m_selected_mod = m_env.mod_catalog.mod_of_list_item(m_items[index].name, m_category_key);
    if (m_env.admin) {
        m_view.set_admin_caption("Admin (" + m_selected_mod + ")");
    }
    m_view.start_media_loader(m_selected_mod);
    reload_option_catalog();
    bool visible = false;
    // A name with no matching record gives an empty id, which is not plain, so the options button
    // stays hidden.
    if (is_plain_name(m_selected_mod)) {
        // An option block shows the button unless option_mode is 2; pages found by has_xvm_pages
        // show it in any mode.
        visible = find_mod_block(m_env.option_catalog, m_selected_mod).has_value() &&
                  m_settings.option_mode != 2;
        visible = visible || has_xvm_pages(m_env.data, m_selected_mod);
    }
    m_view.set_options_button_visible(visible);
    m_view.bring_log_and_editor_to_front();
}

void ModEditor::tick_item(std::size_t index, bool ticked) {
    if (index >= m_items.size() || !m_items[index].enabled) {
        return;
    }
    // An empty m_highlighted also compares unequal, so the first tick in a list without a
    // highlight selects its row too.
    if (m_highlighted != index) {
        // A click on the check box of another item ticks it without moving the list's highlight:
        // it is selected first, so that the highlight, the media and the options button all
        // follow the mod being ticked.
        m_view.highlight_item(index);
        select_item(index);
    }
    // From here on each way out must enable the list again: the refusals do it through
    // untick_highlighted, the normal path in its last line, and an exception through this object.
    ListRestorer restorer(m_view);
    m_view.set_mod_list_enabled(false);
    m_items[index].ticked = ticked;
    m_selected_mod = m_env.mod_catalog.mod_of_list_item(m_items[index].name, m_category_key);
    // A copy, because apply_single_category_rule reassigns m_selected_mod while the callers still
    // use the id by reference.
    const std::string remembered = m_selected_mod;
    play(local_files::k_sound_checklist);
    // Comes before save_profile, which would throw on an empty name; here the user gets a message
    // and the tick is taken back.
    if (refuse_profile_name()) {
        untick_highlighted();
        return;
    }
    save_profile();
    if (ticked) {
        if (refuse_incompatible(remembered)) {
            return;
        }
        tick_on(index, remembered);
    } else {
        tick_off(index, remembered);
    }
    reload_option_catalog();
    show_install_caption();
    m_view.set_mod_list_enabled(true);
}

void ModEditor::tick_on(std::size_t index, const std::string& mod_id) {
    m_panel.open_for_newly_ticked();
    // The rule must run before mark_by_size: it takes all mods of the list off the marks, the
    // newly ticked one included, and would undo a mark set earlier.
    if (is_single_category(m_env.categories, m_category_key)) {
        apply_single_category_rule(index, false);
    }
    m_selected_mod = mod_id;
    mark_by_size(mod_id);
}

void ModEditor::tick_off(std::size_t index, const std::string& mod_id) {
    const ModContext current = context();
    // is_installed looks for the mod's list file, so it has to be asked before the files are
    // removed.
    if (is_installed(mod_id)) {
        m_env.log.add_log_line("INFO: Mod removed from Wot: " + m_items[index].name);
    }
    remove_mod_files(current, mod_id);
    remove_from_marks(mod_id);
    show_counter();
}

// Reuses the folder listing until the media folder's write time differs from the noted one; if the
// time cannot be read, the listing is rebuilt on each call. The time is taken before the listing,
// so a change made in between shows as a different time on the next call instead of being missed.
MediaFolder& ModEditor::media_listing() {
    std::error_code error;
    const std::filesystem::file_time_type changed =
        std::filesystem::last_write_time(m_env.data.path(local_files::k_media_folder), error);
    if (!m_media_listing || error || changed != m_media_listed_at) {
        m_media_listing.emplace(m_env.data);
        m_media_listed_at = changed;
    }
    return *m_media_listing;
}

bool ModEditor::refuse_incompatible(const std::string& mod_id) {
    std::optional<std::string> conflicting;
    for (const std::string& other : load_incompatible_ids(media_listing(), mod_id)) {
        if (is_installed(other) || is_marked(other)) {
            // The loop runs on, so with several conflicts the message names the last one.
            conflicting = other;
        }
    }
    const std::string text = message(StoredMessage::not_compatible, k_designed_not_compatible);
    if (conflicting) {
        const ModLookup other = m_env.mod_catalog.lookup(*conflicting, m_env.category_items);
        m_view.show_message(text + " " + other.name + " (" + other.category_caption + ")");
        untick_highlighted();
        return true;
    }
    const fs::path favourites = m_env.data.path(local_files::k_favourite_skins);
    // The skin rule applies once the favourites file has at least one line; a missing or empty
    // file blocks nothing.
    if (path_exists(favourites) && !load_text_list(favourites).empty() &&
        m_env.restrictions.conflicts_with_skins(mod_id)) {
        m_view.show_message(text + " SKINS");
        untick_highlighted();
        return true;
    }
    return false;
}

// Clears the files and marks of all mods in the list, then ticks the chosen row again; with
// keep_own_list the chosen mod goes through remove_mod_files_keep_list instead. m_selected_mod
// doubles as the loop's current id, so the error line can name the mod where the loop stopped, and
// it is restored on both paths. An Error is logged here and not passed to the caller.
void ModEditor::apply_single_category_rule(std::size_t ticked, bool keep_own_list) {
    const std::string remembered = m_selected_mod;
    const ModContext current = context();
    try {
        for (std::size_t index = 0; index < m_items.size(); ++index) {
            m_selected_mod =
                m_env.mod_catalog.mod_of_list_item(m_items[index].name, m_category_key);
            remove_missed_mod(current, m_selected_mod);
            if (keep_own_list && index == ticked) {
                remove_mod_files_keep_list(current, m_selected_mod);
            } else {
                remove_mod_files(current, m_selected_mod);
            }
            if (index != ticked) {
                set_ticked(index, false);
            }
            if (remove_from_marks(m_selected_mod)) {
                show_counter();
            }
        }
        set_ticked(ticked, true);
    } catch (const Error& error) {
        m_view.set_editor_enabled(true);
        m_env.log.add_log_line("ERROR: Enable Mod Single Cat " + m_selected_mod + " / " +
                               remembered + "  " + error.what());
        m_view.show_log_window();
    }
    m_selected_mod = remembered;
}

// The result speaks for the optional list alone, since a mod leaving install_list does not change
// the counter.
bool ModEditor::remove_from_marks(const std::string& mod_id) {
    erase(m_marks.install_list, mod_id);
    if (!erase(m_marks.optional_list, mod_id)) {
        return false;
    }
    // The counter holds the megabytes of the optional list only, so a mod that leaves it takes
    // its megabytes along.
    const std::int64_t size = server_size(mod_id);
    if (size >= 0) {
        // Each size is rounded down by itself, as in add_megabytes, so an unchanged size takes off
        // what it added: 2621440 bytes count as 2 both times.
        m_marks.download_counter_mb -= size / k_bytes_per_megabyte;
    }
    return true;
}

// A cached archive of exactly the server's size puts the mod on install_list; otherwise it goes on
// optional_list and its megabytes are counted. With 3000000 bytes cached and 3100000 on the
// server, the mod becomes optional and adds 2.
void ModEditor::mark_by_size(const std::string& mod_id) {
    const std::int64_t size = server_size(mod_id);
    const fs::path archive = context().archive_path(mod_id);
    // A mod that is already marked stays where it is, which keeps its megabytes from being counted
    // twice.
    if (contains(m_marks.install_list, mod_id) || contains(m_marks.optional_list, mod_id)) {
        return;
    }
    if (path_exists(archive) && local_file_size(archive) == size) {
        m_marks.install_list.push_back(mod_id);
        return;
    }
    m_marks.optional_list.push_back(mod_id);
    add_megabytes(size);
}

// A negative size adds nothing, but the counter is still shown anew.
void ModEditor::add_megabytes(std::int64_t server_size) {
    if (server_size >= 0) {
        m_marks.download_counter_mb += server_size / k_bytes_per_megabyte;
    }
    show_counter();
}

std::int64_t ModEditor::server_size(const std::string& mod_id) {
    // The id becomes part of a file name in the request, so one with a path separator throws
    // before the server is asked.
    require_plain_name("mod id", mod_id);
    return m_env.connection.size(mod_id + ".zip");
}

// Returns whether the window may close now. The history is appended on each attempt, also when the
// user then cancels.
bool ModEditor::close_window() {
    m_view.stop_sound();
    append_mod_editor_history(m_env.data.path(local_files::k_mod_editor_history), m_env.log,
                              format_default_date_time(std::chrono::system_clock::now()));
    if (m_marks.marked_count() == 0) {
        return true;
    }
    const DialogQuestion question{
        message(StoredMessage::save_changes_before_quit, k_designed_save_changes),
        std::string(k_close_question_caption),
        DialogStyle::information,
        {{DialogAnswer::yes, message(StoredMessage::yes, k_designed_yes)},
         {DialogAnswer::no, message(StoredMessage::no, k_designed_no)},
         {DialogAnswer::cancel, message(StoredMessage::abort, k_designed_abort)}}};
    switch (m_view.ask_with_buttons(question)) {
        case DialogAnswer::yes:
            // Yes still returns false, because the marked mods have to be installed first; this
            // flag stays set for the end of that run.
            m_marks.close_when_done = true;
            // An open options panel is dealt with before the install: one with pages is closed,
            // one without is saved.
            if (!m_panel.shown()) {
                m_view.press_install();
            } else if (m_panel.has_pages()) {
                m_panel.press_close();
            } else if (!m_panel.press_save()) {
                // Saving installs only a mod that is installed already; the marks still need the
                // batch that closes the window.
                m_view.press_install();
            }
            return false;
        case DialogAnswer::no:
            // Drops the pending marks; mods that are already installed stay as they are.
            m_marks.install_list.clear();
            m_marks.optional_list.clear();
            show_install_caption();
            return true;
        default:
            break;
    }
    return false;
}

ModEditor::ProfileCounters ModEditor::profile_counters() const {
    ProfileCounters counters;
    std::vector<std::string> installed;
    try {
        list_files(context().installed_lists_folder(), installed, true, "*.*");
    } catch (const Error&) {
        // An empty field or a name that is no folder: nothing is installed under it.
    }
    counters.mods = installed.size();
    const fs::path favourites = m_env.data.path(local_files::k_favourite_skins);
    if (path_exists(favourites)) {
        counters.skins = load_text_list(favourites).size();
    }
    return counters;
}

std::string ModEditor::install_caption() const {
    const auto text = m_env.texts.captions.find("//InstallButton");
    return install_button_caption(text != m_env.texts.captions.end()
                                      ? std::string_view(text->second)
                                      : k_designed_install_text,
                                  m_marks.marked_count());
}

// The closing list entry stands for a new profile, so its text counts as no name. back() needs the
// test for an empty list before it.
bool ModEditor::profile_name_missing() const {
    return m_profile_name.empty() ||
           (!m_env.profiles.empty() && m_profile_name == m_env.profiles.back());
}

// The name checks come first because installed_list_path throws on a name that is not plain; this
// way an empty id simply gives false.
bool ModEditor::is_installed(std::string_view mod_id) const {
    // Without a usable profile name there is no profile folder, so nothing is installed.
    return is_plain_name(m_profile_name) && is_plain_name(mod_id) &&
           path_exists(context().installed_list_path(mod_id));
}

bool ModEditor::is_marked(std::string_view mod_id) const {
    return contains(m_marks.install_list, mod_id) || contains(m_marks.optional_list, mod_id);
}

// Returns true when the name is refused, after showing the reason, so callers have no message of
// their own to add.
bool ModEditor::refuse_profile_name() const {
    if (profile_name_missing()) {
        m_view.show_message(
            message(StoredMessage::enter_profile_name, k_designed_enter_profile_name));
        return true;
    }
    if (const std::optional<std::string> problem =
            profile_list_storage_problem(m_env.data.code_page(), m_profile_name)) {
        m_view.show_message(*problem);
        return true;
    }
    return false;
}

std::string ModEditor::message(StoredMessage which, std::string_view designed) const {
    return m_env.texts.message_or(which, designed);
}

void ModEditor::play(std::string_view sound) const {
    if (m_settings.sound_effects) {
        m_view.play_sound(m_env.data.path(sound));
    }
}

void ModEditor::reload_option_catalog() {
    m_env.option_catalog = load_option_catalog(m_env.data);
}

void ModEditor::show_counter() {
    m_view.show_download_counter(download_counter_text(m_marks.download_counter_mb));
}

void ModEditor::show_install_caption() {
    m_view.set_install_caption(install_caption());
}

// Changes the item and its row together so that list and view agree; at() throws on an index past
// the end.
void ModEditor::set_ticked(std::size_t index, bool ticked) {
    m_items.at(index).ticked = ticked;
    m_view.set_item_ticked(index, ticked);
}

// Takes back a refused tick. tick_item has made the ticked row the highlighted one, so this hits
// the right row, and the list is enabled again even when nothing is highlighted.
void ModEditor::untick_highlighted() {
    if (m_highlighted) {
        set_ticked(*m_highlighted, false);
    }
    m_view.set_mod_list_enabled(true);
}

}  // namespace vorlix
