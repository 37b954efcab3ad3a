#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/local_settings.h"
#include "core/text_list.h"

namespace vorlix {

// The game's process: while it runs, nothing in the game directory may change.
inline constexpr std::string_view k_game_process_name = "WorldOfTanks.exe";
inline constexpr std::string_view k_close_game_first_message =
    "Close World of Tanks first (WorldOfTanks.exe)";
inline constexpr std::string_view k_reset_game_folders_line =
    "INFO: Delete mods and res_mods directory";

// platform::is_process_running, or a stand-in that a test controls.
using ProcessCheck = std::function<bool(std::string_view executable_name)>;

// ---- the profile list (user_profiles.txt) ----
//
// The list held for the run is the profile window's list box. Its last entry is the new-profile
// entry whatever text it has (the language renames it): selecting it means the vanilla game; it
// is never copied, renamed or deleted, and new profiles go in just before it. Names compare as
// exact text; with duplicates the first one is found. Names already in the list are used as they
// are; only a path built from one is checked (require_plain_name), so an old name keeps working
// as far as it can name files at all.

// A list without entries (user_profiles.txt missing) gets the designed new-profile entry.
void ensure_new_profile_entry(TextList& profiles);

// The language's "//NewProfile" caption as the last entry's text.
void set_new_profile_entry_text(TextList& profiles, std::string_view caption);

bool is_new_profile_entry(const TextList& profiles, std::size_t index);

// Whether `selected` is an entry of the list other than the new-profile entry.
bool is_real_profile_entry(const TextList& profiles, std::optional<std::size_t> selected);

// Throws vorlix::Error with k_close_game_first_message while the game runs.
void require_game_closed(const ProcessCheck& is_process_running);

// Logs k_reset_game_folders_line, moves the files there that Vorlix did not put there aside
// (move_unmanaged_files; the folder is logged with moved_aside_line), deletes <game>\mods and
// <game>\res_mods (in whatever letter case they are spelled on disk) with everything in them, and
// creates them again with the version folder of server settings line 1 in each, plus the one of
// line 90 when that line is not empty. Nothing else in the game directory is touched; a link in
// place of either folder is removed, not followed. Returns the message for the player when the
// move made the data folder's unmanaged\ folder (moved_aside_message), so that the first move is
// told and the later ones are only logged. Throws vorlix::Error when the game runs
// (k_close_game_first_message), when the game directory is not a folder, when a version line is
// missing or not a plain folder name, or when a file cannot be moved aside or a folder deleted or
// created; nothing is deleted before every file was moved aside. The folders' subtrees are
// deleted on up to `workers` threads.
[[nodiscard]] std::optional<std::string> reset_game_mod_folders(
    const std::filesystem::path& game_directory, const LocalData& data,
    const TextList& server_settings, LiveLog& log, const ProcessCheck& is_process_running,
    std::size_t workers = 1);

// ---- the operations of the profile window ----

// The user-interface steps of the profile operations; each call is one step on the
// user-interface thread.
class ProfileStoreView {
public:
    virtual ~ProfileStoreView() = default;
    virtual void show_message(const std::string& text) = 0;
    virtual void hide_start_screen() = 0;
    // The highlighted entry of the profile list; nothing removes the highlight.
    virtual void select_entry(std::optional<std::size_t> index) = 0;
    // The mod editor's "Profile Name" field, which makes the name the current profile.
    virtual void set_profile_name(const std::string& name) = 0;
    // "Edit Profile" (the mod editor opens), then its "Profile Name" field is emptied, the
    // blinking profile-name marker starts and the field is enabled.
    virtual void edit_new_profile() = 0;
    // select_profile on the highlighted entry: the game is switched to it.
    virtual void switch_to_selected() = 0;
    // The start screen's one-shot refresh of its profile choice.
    virtual void rearm_profile_choice_refresh() = 0;
    virtual void clear_profile_choice_selection() = 0;
};

// What the operations work on, all held for the run.
struct ProfileStoreEnvironment {
    const LocalData& data;
    std::filesystem::path game_directory;
    LiveLog& log;
    bool admin = false;
    TextList& profiles;
    // settings_local.txt; line 1 is the current profile ("none" for the new-profile entry).
    TextList& local_settings;
    // Lines 1 and 90: the game's version folders.
    const TextList& server_settings;
    ProcessCheck is_process_running;
};

// The message when a new name is already an entry of the list: two entries of one name would
// share one option file and one profile folder, so the second would overwrite the first's files.
std::string profile_name_taken_message(std::string_view name);

// "Add a new Profile": while the game runs, k_close_game_first_message is shown and nothing
// changes (false). Otherwise: start screen hidden, game mod folders reset, line 1 of the local
// settings "none" (saved), the new-profile entry selected and its text the current profile, then
// the mod editor opened for a name. The profile itself comes into being when the mod editor
// saves it.
bool add_new_profile(const ProfileStoreEnvironment& environment, ProfileStoreView& view);

// "Create a copy of selected Profile": copies OPT\<c>.txt to OPT\<c>_COPY.txt and the folder
// inf_active\<c>\ into inf_active\<c>_COPY\, where <c> is `current_profile` (the profile in the
// game; the selection made it so), inserts "<c>_COPY" before the new-profile entry, selects and
// saves, switches to the copy (switch_to_selected), logs "INFO: Profile COPY OK: <c>_COPY" and
// re-arms the start screen refresh. Returns the copy's name.
// Nothing happens (nothing returned) when no real entry is selected. Refused with a message:
// while the game runs (k_close_game_first_message), when "<c>_COPY" is no valid new name
// (profile_name_problem) or is already in the list (profile_name_taken_message). Throws
// vorlix::Error when a file cannot be copied or saved; steps done stay done.
std::optional<std::string> copy_profile(const ProfileStoreEnvironment& environment,
                                        std::optional<std::size_t> selected,
                                        const std::string& current_profile, ProfileStoreView& view);

// "Delete selected Profile" (the front end has asked): when the selected profile is the current one
// (its mods are the ones in the game), every mod's files are removed through the profile's
// installed-files lists (remove_mod_files); a profile that is not in the game only loses its
// lists, since the files they name may now belong to the current profile. Then the folder
// inf_active\<d> and OPT\<d>.txt are deleted, "INFO: Profile Deleted: <d>" logged, the entry
// removed (nothing selected), the list saved, the start screen refresh re-armed and its profile
// choice cleared. When <d> was the current profile (or line 1 of the local settings named it),
// line 1 becomes "none" (saved) and the new-profile entry's text the current profile, as after
// "Play Vanilla"; otherwise both stay. <d>_missedmods.txt stays.
// Returns false without effect when no real entry is selected, or while the game runs
// (k_close_game_first_message shown). Throws vorlix::Error when a file cannot be deleted or the
// list saved.
bool delete_profile(const ProfileStoreEnvironment& environment, std::optional<std::size_t> selected,
                    const std::optional<std::string>& current_profile, ProfileStoreView& view);

// "Rename selected Profile": the text the rename dialog's name field starts with (the selected
// name), or nothing when the command stops (no real entry selected).
std::optional<std::string> rename_dialog_text(const TextList& profiles,
                                              std::optional<std::size_t> selected);

// The rename dialog's "save": nothing happens (false) when no real entry is selected or the name
// is empty or unchanged. A name that profile_name_problem refuses, or one already in the list,
// is refused with its message (false, the dialog stays open). Otherwise OPT\<o>.txt is moved to
// OPT\<n>.txt and inf_active\<o>\ to inf_active\<n>\ (merged into a folder of that name left
// behind), <n> replaces the entry (saved) and, when <o> is `current_profile` (the profile in the
// game), becomes the current profile and line 1 of the local settings (saved); a rename of any
// other entry leaves both alone. "INFO: Profile Rename OK: <n>" is logged and the refresh
// re-armed. True: the dialog closes. <o>_missedmods.txt keeps its name. Throws vorlix::Error when
// a file cannot be moved or saved; steps done stay done.
bool rename_profile(const ProfileStoreEnvironment& environment, std::optional<std::size_t> selected,
                    const std::string& new_name, const std::optional<std::string>& current_profile,
                    ProfileStoreView& view);

}  // namespace vorlix
