#include "profiles/profile_transfer.h"

#include "core/codec.h"
#include "core/file_ops.h"
#include "core/local_settings.h"
#include "core/paths.h"
#include "core/pending_work.h"
#include "core/text_list.h"
#include "platform/error.h"
#include "platform/file_copy.h"
#include "profiles/profile_archive.h"
#include "profiles/profile_name.h"
#include "skins/skin_catalog.h"

#include <algorithm>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

void copy_file_over(const fs::path& from, const fs::path& to) {
    create_folder(to.parent_path());
    platform::copy_file_replacing(from, to);
}

// A skin the catalog no longer offers would be fetched in vain at every switch. Both sides are
// the catalog's UTF-8 bytes, compared as they are; a byte-order mark is not part of a name.
void replace_favourites(const ProfileImportSetup& setup, const fs::path& imported) {
    const fs::path favourites =
        resolve_path(setup.store.data.folder(), local_files::k_favourite_skins);
    copy_file_over(imported, favourites);
    const std::vector<SkinRecord> records = skin_records(setup.switching.skin_catalog);
    TextList kept;
    for (const std::string& name :
         load_marked_text_list(favourites, setup.store.data.code_page())) {
        const bool offered = std::any_of(records.begin(), records.end(),
                                         [&](const SkinRecord& r) { return r.skin_name == name; });
        if (offered) {
            kept.push_back(name);
        }
    }
    save_text_list(favourites, kept, setup.store.data.code_page());
}

// A name already in the list is used as it stands (an old name keeps working); a new one must be
// able to name its files on every system.
std::optional<std::string> import_name_problem(const ProfileStoreEnvironment& store,
                                               std::optional<std::size_t> index,
                                               const std::string& name) {
    const TextList& profiles = store.profiles;
    if (!index) {
        return profile_name_problem(name, store.data.code_page());
    }
    if (is_new_profile_entry(profiles, *index)) {
        return import_into_new_profile_entry_message(name);
    }
    return std::nullopt;
}

std::optional<std::size_t> find_entry(const TextList& profiles, const std::string& name) {
    const auto it = std::find(profiles.begin(), profiles.end(), name);
    return it == profiles.end() ? std::nullopt : std::optional<std::size_t>(it - profiles.begin());
}

// Everything the save does before the switch. Returns the selected entry.
std::size_t import_files(const ProfileImportSetup& setup, const std::string& name,
                         std::optional<std::size_t> index, ProfileImportView& view) {
    const LocalData& data = setup.store.data;
    TextList& profiles = setup.store.profiles;
    const fs::path lists_folder = profile_lists_folder(data, name);
    const fs::path options_file = profile_options_file(data, name);
    create_folder(lists_folder);
    if (index) {
        view.select_entry(index);
    } else {
        ensure_new_profile_entry(profiles);
        index = profiles.size() - 1;
        profiles.insert(profiles.begin() + static_cast<std::ptrdiff_t>(*index), name);
        view.select_entry(index);
        view.set_profile_name(name);
    }
    if (const auto favourites = extracted_favourites(data);
        favourites && setup.dialog.use_archive_skins) {
        replace_favourites(setup, *favourites);
    }
    if (const auto options = extracted_options(data)) {
        copy_file_over(*options, options_file);
    }
    // An archive of a profile without mods has no lists at all.
    if (const auto lists = extracted_lists_folder(data)) {
        setup.dialog.lists_check =
            check_imported_lists(*lists, setup.switching.mod_catalog,
                                 setup.switching.category_items, data.code_page(), setup.store.log);
        copy_tree(*lists, lists_folder);
    }
    view.reset_progress();
    save_profiles(data, profiles);
    return *index;
}

// What ends every import, saved or not: nothing is pending any more and the dialog is back in
// rename mode.
void end_import(const ProfileImportSetup& setup, ProfileImportView& view) {
    setup.switching.flags.import_pending = false;
    remove_extracted_profile(setup.store.data);
    clear_pending_work(setup.store.data, PendingWork::profile_import);
    setup.dialog.import_mode = false;
    view.show_rename_mode();
}

}  // namespace

std::string import_into_new_profile_entry_message(std::string_view name) {
    return "\"" + std::string(name) +
           "\" stands for the game without mods; please choose another profile name.";
}

bool start_profile_import(const ProfileImportSetup& setup, ProfileImportView& view) {
    SwitchFlags& flags = setup.switching.flags;
    flags.play_after = false;
    flags.edit_after = false;
    const std::optional<fs::path> archive = view.choose_import_file();
    if (!archive) {
        return false;
    }
    // Until "save" the import is undone by the next start: the extracted folders go.
    mark_work_pending(setup.store.data, PendingWork::profile_import, {});
    try {
        extract_profile_archive(setup.store.data, *archive);
    } catch (const Error&) {
        clear_pending_work(setup.store.data, PendingWork::profile_import);
        throw;
    }
    ProfileImportDialog& dialog = setup.dialog;
    dialog.import_mode = true;
    dialog.use_archive_skins = false;
    dialog.use_archive_skins_visible = extracted_favourites(setup.store.data).has_value();
    flags.import_pending = false;
    view.show_import_dialog(dialog);
    return true;
}

ProfileImportSave save_profile_import(const ProfileImportSetup& setup, const std::string& name,
                                      ProfileImportView& view, ProfileSwitchView& switch_view) {
    if (name.empty()) {
        return {};
    }
    const std::optional<std::size_t> existing = find_entry(setup.store.profiles, name);
    if (const auto problem = import_name_problem(setup.store, existing, name)) {
        view.show_message(*problem);
        return {};
    }
    if (setup.store.is_process_running(k_game_process_name)) {
        view.show_message(std::string(k_close_game_first_message));
        return {};
    }
    SwitchFlags& flags = setup.switching.flags;
    flags.import_pending = true;
    setup.dialog.lists_check = {};
    std::size_t selected = 0;
    // From here the next start finishes an import cut short: the files again from the extracted
    // folders, then the switch.
    mark_work_pending(setup.store.data, PendingWork::profile_import,
                      {name, setup.dialog.use_archive_skins ? std::string(k_archive_skins_taken)
                                                            : std::string()});
    try {
        selected = import_files(setup, name, existing, view);
    } catch (const Error&) {
        flags.import_pending = false;
        mark_work_pending(setup.store.data, PendingWork::profile_import, {});
        throw;
    }
    ProfileImportSave result{true, select_profile(setup.switching, selected, switch_view)};
    if (!result.switch_profile) {
        // No worker will end this import: the game started meanwhile, or the switch failed (and
        // said so). The files are in place, but the game does not hold the profile.
        finish_unswitched_profile_import(setup, view);
    }
    view.close_import_dialog();
    set_current_profile_line(setup.store.local_settings, name);
    save_local_settings_list(setup.store.data, setup.store.local_settings);
    setup.store.log.add_log_line(std::string(k_profile_import_ok_log) + name);
    return result;
}

void finish_profile_import(const ProfileImportSetup& setup, ProfileImportView& view) {
    SwitchFlags& flags = setup.switching.flags;
    end_import(setup, view);
    if (flags.play_after) {
        flags.play_after = false;
        view.start_game();
    } else if (setup.dialog.lists_check.clean()) {
        view.show_message(std::string(k_import_ok_message));
    } else {
        view.show_message(imported_lists_message(setup.dialog.lists_check));
    }
    view.enable_profile_window();
}

void finish_unswitched_profile_import(const ProfileImportSetup& setup, ProfileImportView& view) {
    setup.switching.flags.play_after = false;
    end_import(setup, view);
    view.enable_profile_window();
}

bool cancel_profile_import(const ProfileImportSetup& setup, ProfileImportView& view) {
    if (!setup.dialog.import_mode || setup.switching.flags.import_pending) {
        return false;
    }
    end_import(setup, view);
    view.enable_profile_window();
    return true;
}

}  // namespace vorlix
