#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/local_data.h"
#include "profiles/imported_lists.h"
#include "profiles/profile_store.h"
#include "profiles/profile_switching.h"

namespace vorlix {

// Importing a profile archive (profile_archive.h) under a name the player chooses in the rename
// dialog, and finishing the import once the switch to it has ended.

inline constexpr std::string_view k_profile_import_ok_log = "INFO: Profile Import OK: ";
inline constexpr std::string_view k_import_ok_message = "Import OK";
inline constexpr std::string_view k_use_archive_skins_caption =
    "Remove my Skins and use the Skins of this Config";

// The message when the import name is the new-profile entry's text: that entry is the vanilla
// game, so nothing could be switched to and the import would never finish.
std::string import_into_new_profile_entry_message(std::string_view name);

// The rename dialog's import side, held for the run and changed only on the user-interface
// thread.
struct ProfileImportDialog {
    // Import mode: the import "save" button shown and default, the rename "save" hidden, the name
    // field empty. From the archive's extraction to the end of the import (or the dialog's
    // closing without "save").
    bool import_mode = false;
    // Whether the box k_use_archive_skins_caption is shown: only when the archive carries a
    // favourite-skins list.
    bool use_archive_skins_visible = false;
    // The box's state; the GUI writes it here when the player ticks it. It keeps its state between
    // imports (a preset import reads what the last file import left) and is cleared by every file
    // import's start.
    bool use_archive_skins = false;
    // What the saved import's lists held that the profile cannot use; the import's end reports
    // it in place of k_import_ok_message.
    ImportedListsCheck lists_check;
};

// The user-interface steps of an import; each call is one step on the user-interface thread.
class ProfileImportView {
public:
    virtual ~ProfileImportView() = default;
    // The open dialog: file type k_profile_archive_file_type, mask k_profile_archive_mask.
    // Nothing when the player cancels.
    virtual std::optional<std::filesystem::path> choose_import_file() = 0;
    // The dialog shown as `dialog` describes it and the profile window disabled.
    virtual void show_import_dialog(const ProfileImportDialog& dialog) = 0;
    virtual void close_import_dialog() = 0;
    // The dialog back in rename mode: the rename "save" shown and default, the import "save"
    // hidden and not default.
    virtual void show_rename_mode() = 0;
    virtual void enable_profile_window() = 0;
    virtual void show_message(const std::string& text) = 0;
    // The highlighted entry of the profile list (as ProfileStoreView's).
    virtual void select_entry(std::optional<std::size_t> index) = 0;
    // The mod editor's "Profile Name" field, which makes the name the current profile.
    virtual void set_profile_name(const std::string& name) = 0;
    // The start screen's first progress bar and the mod editor's taskbar progress at 0.
    virtual void reset_progress() = 0;
    // "Play Game" (start_game).
    virtual void start_game() = 0;
};

// What an import works with, all held for the run.
struct ProfileImportSetup {
    // The profile list, the local settings, the live log and the game check.
    const ProfileStoreEnvironment& store;
    // select_profile's setup: the flags (import pending, switch then play or edit) and the skin
    // catalog that the imported favourite-skins list is checked against.
    const ProfileSwitchSetup& switching;
    ProfileImportDialog& dialog;
};

// "Import Profile": clears the switch-then-play and switch-then-edit flags and asks for the
// archive; false when the player cancels. The archive is extracted (extract_profile_archive: an
// archive with an entry outside TEMPimpOPT\ and TEMPimpINF\, or no zip at all, is refused with
// vorlix::Error and nothing written); then the dialog goes into import mode with the box
// unticked, shown only when the archive carries Fav.skin, the import-pending flag is cleared and
// the dialog shown. The import is marked pending (PendingWork::profile_import) from before the
// extraction until it ends, with the name from the import "save" on, so that a start after a crash
// undoes it (the extracted folders removed) or, once saved, finishes it.
bool start_profile_import(const ProfileImportSetup& setup, ProfileImportView& view);

struct ProfileImportSave {
    // False when the name was empty or refused (with a message): the dialog stays in import mode.
    bool saved = false;
    // select_profile's result: the profile the caller runs profile_switching for on a worker
    // thread, whose end runs finish_profile_import. Nothing when no switch runs; the import is
    // then finished at once by finish_unswitched_profile_import.
    std::optional<std::string> switch_profile;
};

// The import "save" for the name `name`, also run without the dialog for a preset archive that
// the caller has extracted. Refused with a message before anything changes: a new name that
// profile_name_problem refuses, the new-profile entry's text
// (import_into_new_profile_entry_message), and any name while the game runs
// (k_close_game_first_message), since the switch would not run then. Otherwise: the
// import-pending flag set; inf_active\<name>\ created; a new name appended before the new-profile
// entry (and made the current profile), an existing one selected, and its files replaced as the
// archive has them: the box ticked, the archive's Fav.skin replaces Fav.skin, keeping only
// the skins the skin catalog holds; the archive's choices file replaces OPT\<name>.txt; the
// archive's lists are checked (check_imported_lists: lists of unknown mods and lines outside the
// game's mod folders left out, noted in the dialog's lists_check) and copied into the profile
// folder (lists of other mods stay). Then the progress
// reset, user_profiles.txt saved, select_profile run, the dialog closed, line 1 of the local
// settings saved and k_profile_import_ok_log + name logged.
// Throws vorlix::Error at a failing file step; the import-pending flag is then cleared again and
// the dialog stays in import mode, so that "save" can be tried again or the dialog closed.
ProfileImportSave save_profile_import(const ProfileImportSetup& setup, const std::string& name,
                                      ProfileImportView& view, ProfileSwitchView& switch_view);

// finish_profile_import, on the user-interface thread when the switch to the imported profile
// has ended well: the extracted folders removed (errors ignored), the dialog back in rename mode,
// then "Play Game" for the switch-then-play flag (cleared) or the message k_import_ok_message
// (imported_lists_message when the lists were not clean), and the profile window enabled.
void finish_profile_import(const ProfileImportSetup& setup, ProfileImportView& view);

// The end of an import whose switch did not run or did not end well (its failure is logged or
// shown already): the same steps as finish_profile_import, but the game is not started (the
// switch-then-play flag is cleared) and no k_import_ok_message is shown, since the game does not
// hold the imported profile. save_profile_import runs it itself when select_profile starts no
// switch.
void finish_unswitched_profile_import(const ProfileImportSetup& setup, ProfileImportView& view);

// The dialog closed in import mode without "save": the extracted folders removed, the dialog
// back in rename mode and the profile window enabled. Returns false and does nothing when the
// dialog was not waiting for "save" (rename mode, or an import pending after "save").
bool cancel_profile_import(const ProfileImportSetup& setup, ProfileImportView& view);

}  // namespace vorlix
