/*
 * Adds, copies, deletes and renames profiles, keeping the list in memory, its saved form, the
 * profile's files and the current-profile line in step. The last list entry is reserved, so a
 * selection is tested against it before its index is used. Copy, delete and rename test their
 * preconditions, then work on the files, then change and save the list; an exception in the file
 * step leaves the list as it was, but finished file work is not undone. Adding a profile empties
 * the game's mod folders through reset_game_mod_folders and leaves the list's real entries alone.
 */
#include "profiles/profile_store.h"

#include <algorithm>
#include <system_error>

#include "core/date_time.h"
#include "core/file_ops.h"
#include "core/local_settings.h"
#include "core/paths.h"
#include "core/server_settings.h"
#include "core/tree_deletion.h"
#include "mods/install_engine.h"
#include "mods/mod_context.h"
#include "mods/mod_editor.h"
#include "platform/error.h"
#include "platform/file_copy.h"
#include "profiles/profile_name.h"
#include "profiles/unmanaged_files.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// The files of one profile; the paths check the name (require_plain_name).
struct ProfileFiles {
    ProfileFiles(const ProfileStoreEnvironment& environment, const std::string& name)
        : context{environment.data, environment.game_directory, name, environment.log,
                  environment.admin} {}

    fs::path choices() const { return context.data.on_disk(context.choices_path()); }
    fs::path lists_folder() const { return context.data.on_disk(context.installed_lists_folder()); }

    ModContext context;
};

// True means the operation must stop. The message has been shown by then, so callers just return;
// require_game_closed is the throwing counterpart for code without a view.
bool game_running(const ProfileStoreEnvironment& environment, ProfileStoreView& view) {
    if (environment.is_process_running(k_game_process_name)) {
        view.show_message(std::string(k_close_game_first_message));
        return true;
    }
    return false;
}

// A name the list does not hold yet and that can name the profile's files on every system; the
// reason is shown otherwise.
bool accept_new_name(const ProfileStoreEnvironment& environment, const std::string& name,
                     ProfileStoreView& view) {
    const TextList& profiles = environment.profiles;
    if (const std::optional<std::string> problem =
            profile_name_problem(name, environment.data.code_page())) {
        view.show_message(*problem);
        return false;
    }
    if (std::find(profiles.begin(), profiles.end(), name) != profiles.end()) {
        view.show_message(profile_name_taken_message(name));
        return false;
    }
    return true;
}

// Changes the line in memory and writes the list in one step, so the saved settings do not lag
// behind the running program.
void save_current_profile_line(const ProfileStoreEnvironment& environment, std::string_view line) {
    set_current_profile_line(environment.local_settings, line);
    save_local_settings_list(environment.data, environment.local_settings);
}

// Moves a folder; into an existing folder of that name its contents merge, overwriting.
void move_folder(const fs::path& from, const fs::path& to) {
    // With no target in the way a plain move is enough, but its parent folder has to exist first.
    if (!path_exists(to)) {
        create_folder(to.parent_path());
        move_path(from, to);
        return;
    }
    // The source is deleted only after the whole copy succeeded; an exception from the copy leaves
    // it in place.
    copy_tree(from, to);
    delete_tree(from);
}

}  // namespace

void ensure_new_profile_entry(TextList& profiles) {
    if (profiles.empty()) {
        profiles.emplace_back(k_designed_new_profile_entry);
    }
}

void set_new_profile_entry_text(TextList& profiles, std::string_view caption) {
    // Guarantees an entry for back(), which must not be called on an empty list.
    ensure_new_profile_entry(profiles);
    profiles.back() = std::string(caption);
}

bool is_new_profile_entry(const TextList& profiles, std::size_t index) {
    // Written as index + 1 rather than size() - 1, which would wrap around to a huge number for an
    // empty list.
    return index + 1 == profiles.size();
}

bool is_real_profile_entry(const TextList& profiles, std::optional<std::size_t> selected) {
    // With three entries, indexes 0 and 1 are real and 2 is the new-profile entry. No selection,
    // an index past the end and an empty list all give false.
    return selected && *selected + 1 < profiles.size();
}

void require_game_closed(const ProcessCheck& is_process_running) {
    if (is_process_running(k_game_process_name)) {
        throw Error(std::string(k_close_game_first_message));
    }
}

std::optional<std::string> reset_game_mod_folders(const fs::path& game_directory,
                                                  const LocalData& data,
                                                  const TextList& server_settings, LiveLog& log,
                                                  const ProcessCheck& is_process_running,
                                                  std::size_t workers) {
    // The process, folder and version checks all stand before the first change on disk, so a
    // refused reset leaves the game directory untouched.
    require_game_closed(is_process_running);
    if (!is_folder(game_directory)) {
        throw Error("the game directory is not a folder: " + game_directory.string());
    }
    std::vector<std::string> versions{
        server_line(server_settings, server_settings_line::k_game_version)};
    const std::string& second =
        server_line(server_settings, server_settings_line::k_second_game_version);
    if (!second.empty()) {
        versions.push_back(second);
    }
    // The version lines become folder names below the game directory, so they are checked before
    // any path is built from them.
    for (const std::string& version : versions) {
        require_plain_name("game version", version);
    }
    log.add_log_line(std::string(k_reset_game_folders_line));
    // Has to run before the deletions: whatever is still in the mod folders after this step is
    // lost with them.
    const MovedAside moved =
        move_unmanaged_files(game_directory, data, versions.front(), current_local_time());
    if (!moved.files.empty()) {
        log.add_log_line(moved_aside_line(moved));
    }
    for (const std::string& name : game_mod_folder_names(game_directory)) {
        delete_tree_on_workers(game_directory / name, workers);
    }
    for (const std::string_view part : k_game_mod_folders) {
        // A link in place of the folder goes too, its target stays.
        delete_tree_on_workers(game_directory / std::string(part), workers);
    }
    // Two mod folders and two versions give four folders, such as mods\<first> and
    // res_mods\<second>; with an empty second version there are two.
    for (const std::string_view part : k_game_mod_folders) {
        for (const std::string& version : versions) {
            create_folder(game_directory / std::string(part) / version);
        }
    }
    if (moved.first_time) {
        return moved_aside_message(moved);
    }
    return std::nullopt;
}

std::string profile_name_taken_message(std::string_view name) {
    return "A profile named \"" + std::string(name) + "\" exists already.";
}

bool add_new_profile(const ProfileStoreEnvironment& environment, ProfileStoreView& view) {
    if (game_running(environment, view)) {
        return false;
    }
    // Ensures at least one entry, so that size() - 1 further down cannot wrap around.
    ensure_new_profile_entry(environment.profiles);
    view.hide_start_screen();
    // Runs before the current-profile line is saved as "none": if the reset throws, the saved line
    // still names the previous profile.
    const std::optional<std::string> moved_aside = reset_game_mod_folders(
        environment.game_directory, environment.data, environment.server_settings, environment.log,
        environment.is_process_running);
    save_current_profile_line(environment, local_settings_value::k_none);
    const std::size_t entry = environment.profiles.size() - 1;
    view.select_entry(entry);
    // Must precede edit_new_profile, which empties the name field that this call fills.
    view.set_profile_name(environment.profiles[entry]);
    view.edit_new_profile();
    if (moved_aside) {
        view.show_message(*moved_aside);
    }
    return true;
}

std::optional<std::string> copy_profile(const ProfileStoreEnvironment& environment,
                                        std::optional<std::size_t> selected,
                                        const std::string& current_profile,
                                        ProfileStoreView& view) {
    TextList& profiles = environment.profiles;
    // The selection is tested first, so a command without a real entry ends silently, even while
    // the game runs.
    if (!is_real_profile_entry(profiles, selected) || game_running(environment, view)) {
        return std::nullopt;
    }
    // "Main" becomes "Main_COPY". A second copy of "Main" is refused as taken until the first one
    // is renamed or deleted.
    const std::string copy = current_profile + "_COPY";
    if (!accept_new_name(environment, copy, view)) {
        return std::nullopt;
    }
    const ProfileFiles source(environment, current_profile);
    const ProfileFiles target(environment, copy);
    // The options folder may not exist yet, and the file copy below needs it.
    create_folder(environment.data.on_disk(environment.data.path(local_files::k_options_folder)));
    // The choices file and the lists folder are both optional; a profile that has neither still
    // gets its copy as a list entry.
    if (path_exists(source.choices())) {
        platform::copy_file_replacing(source.choices(), target.choices());
    }
    if (is_folder(source.lists_folder())) {
        copy_tree(source.lists_folder(), target.lists_folder());
    }
    // end() - 1 is the new-profile entry. From {A, B, new} the list becomes {A, B, copy, new}:
    // size 4, with the copy at index 4 - 2 = 2, the one selected below.
    profiles.insert(profiles.end() - 1, copy);
    save_profiles(environment.data, profiles);
    view.select_entry(profiles.size() - 2);
    // Works on the highlighted entry, so it has to follow select_entry, and the copied files must
    // be in place by then.
    view.switch_to_selected();
    environment.log.add_log_line("INFO: Profile COPY OK: " + copy);
    view.rearm_profile_choice_refresh();
    return copy;
}

bool delete_profile(const ProfileStoreEnvironment& environment, std::optional<std::size_t> selected,
                    const std::optional<std::string>& current_profile, ProfileStoreView& view) {
    TextList& profiles = environment.profiles;
    if (!is_real_profile_entry(profiles, selected) || game_running(environment, view)) {
        return false;
    }
    // A copy of the text, not a reference: the entry is erased below while the name is still
    // needed for the comparison with the settings.
    const std::string name = profiles[*selected];
    const ProfileFiles files(environment, name);
    const fs::path lists = files.lists_folder();
    // An empty optional equals no name, so without a current profile no game files are removed.
    if (current_profile == name) {
        std::vector<std::string> list_files_found;
        list_files(lists, list_files_found, false, "*.txt");
        // The mods share the game's folders: one set of listings serves all their removals.
        PathResolver game(files.context.game_directory);
        for (const std::string& list : list_files_found) {
            const std::string file_name = fs::path(list).filename().string();
            // Cutting the four characters of ".txt" turns the list's file name into the mod's
            // name: "abc.txt" gives "abc".
            remove_mod_files(files.context, file_name.substr(0, file_name.size() - 4), game);
        }
    }
    // Must follow the removal of the mods, since these lists are the record of which game files
    // belong to them.
    delete_tree(lists);
    delete_file_if_exists(files.choices());
    environment.log.add_log_line("INFO: Profile Deleted: " + name);
    profiles.erase(profiles.begin() + static_cast<std::ptrdiff_t>(*selected));
    view.select_entry(std::nullopt);
    save_profiles(environment.data, profiles);
    // A start with line 1 naming a profile that is gone would select nothing and show the game
    // as holding mods it no longer has: the game holds none of them now.
    const TextList& settings = environment.local_settings;
    if (current_profile == name || (settings.size() > local_settings_line::k_profile &&
                                    settings[local_settings_line::k_profile] == name)) {
        save_current_profile_line(environment, local_settings_value::k_none);
        // After the erase, back() is still the new-profile entry, because the deleted entry was a
        // real one and stood before it.
        view.set_profile_name(profiles.back());
    }
    view.rearm_profile_choice_refresh();
    view.clear_profile_choice_selection();
    return true;
}

std::optional<std::string> rename_dialog_text(const TextList& profiles,
                                              std::optional<std::size_t> selected) {
    if (!is_real_profile_entry(profiles, selected)) {
        return std::nullopt;
    }
    return profiles[*selected];
}

bool rename_profile(const ProfileStoreEnvironment& environment, std::optional<std::size_t> selected,
                    const std::string& new_name, const std::optional<std::string>& current_profile,
                    ProfileStoreView& view) {
    TextList& profiles = environment.profiles;
    // The order matters: the selection test guards the index, and an unchanged name must end here
    // silently, or accept_new_name would find it in the list and report it as taken.
    if (!is_real_profile_entry(profiles, selected) || new_name.empty() ||
        new_name == profiles[*selected] || !accept_new_name(environment, new_name, view)) {
        return false;
    }
    // The current profile is the one whose mods are in the game: a rename of another entry must
    // not make it current, or its delete would take the game's files of the real current one.
    const bool renames_current = current_profile == profiles[*selected];
    const ProfileFiles from(environment, profiles[*selected]);
    const ProfileFiles to(environment, new_name);
    // The files move before the list changes, so when a move throws, the list still shows the old
    // name.
    if (path_exists(from.choices())) {
        move_path(from.choices(), to.choices());
    }
    if (is_folder(from.lists_folder())) {
        move_folder(from.lists_folder(), to.lists_folder());
    }
    if (renames_current) {
        view.set_profile_name(new_name);
    }
    // Comes after renames_current was worked out and both sets of paths were used, since those
    // start from the old name in this entry.
    profiles[*selected] = new_name;
    save_profiles(environment.data, profiles);
    // Saved after the list, so that the settings do not name a profile which the saved list lacks
    // when saving the list fails.
    if (renames_current) {
        save_current_profile_line(environment, new_name);
    }
    environment.log.add_log_line("INFO: Profile Rename OK: " + new_name);
    view.rearm_profile_choice_refresh();
    return true;
}

}  // namespace vorlix
