#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/parallel_tasks.h"
#include "core/server_settings.h"
#include "core/text_list.h"
#include "mods/mod_catalog.h"
#include "profiles/profile_store.h"
#include "skins/skin_install.h"

namespace vorlix {

namespace net {
class FtpConnection;
class KeepAlive;
}  // namespace net

// Below the game directory: the backup-config folders are kept here during a switch.
inline constexpr std::string_view k_switch_backup_folder = "vx_backup";

// Cached statistics of a mod that must not outlive the profile they were made for.
inline constexpr std::string_view k_stale_stats_files[] = {
    "mods\\configs\\yk-stats\\data\\wn8exp.json",
    "mods\\configs\\yk-stats\\data\\xvmscales.json",
    "mods\\configs\\yk-stats\\data\\xte.json",
};

// What the callers ask for once a switch has ended; held for the run and touched only on the
// user-interface thread. A switch to the new-profile entry runs no worker, so its flags stay set
// until the next switch of a real profile ends.
struct SwitchFlags {
    // Start the game afterwards ("Play Game").
    bool play_after = false;
    // Open the mod editor afterwards ("Edit Profile").
    bool edit_after = false;
    // Finish a profile import afterwards (finish_profile_import).
    bool import_pending = false;
};

// The user-interface steps of a switch. Each call is one step on the user-interface thread: the
// selection handler runs there, the worker reaches it through the GUI's synchronous hand-over.
// The second progress bar of the start screen is SkinProgressView's.
class ProfileSwitchView : public SkinProgressView {
public:
    virtual void show_message(const std::string& text) = 0;
    // Plays a sound effect asynchronously.
    virtual void play_sound(const std::filesystem::path& sound) = 0;
    // The start screen disabled, its first progress bar at 0, the taskbar progress state normal.
    virtual void begin_switch() = 0;
    // The mod editor's "Profile Name" field, which makes the name the current profile.
    virtual void set_profile_name(const std::string& name) = 0;
    // The profile window's counters: the "//Mods:" and "//Skins:" captions + the numbers.
    virtual void show_profile_counters(std::size_t mods, std::size_t skins) = 0;
    // The taskbar progress state none, the first progress bar at 0.
    virtual void end_selection_progress() = 0;
    // The vanilla game is in place: the start screen enabled again.
    virtual void enable_start_screen() = 0;
    // The worker's start step: the first progress bar and the taskbar progress at 0 with this
    // maximum (one per mod and favourite), the second progress bar shown, the start screen
    // disabled.
    virtual void begin_worker_progress(std::size_t maximum) = 0;
    // The first progress bar and the taskbar progress move on by `step`.
    virtual void advance_progress(std::size_t step) = 0;
    // The worker's finishing step, after success or failure: the start screen and the profile
    // list enabled, the "Mods: " counter, the "Skins: " counter and the start screen's skin
    // counter set (the latter number is also the installed-skins count), the first progress bar
    // at 0.
    virtual void finish_switch(std::size_t mods, std::size_t skins) = 0;
    // The end steps, in the order end_profile_switch calls them. `switched`: the switch to the
    // imported profile ended well (finish_profile_import), else finish_unswitched_profile_import.
    virtual void finish_profile_import(bool switched) = 0;
    virtual void rearm_profile_choice_refresh() = 0;
    virtual void start_game() = 0;
    virtual void edit_profile() = 0;
    // Runs `step` on the user-interface thread and returns once it has run there (inline when
    // called there already): the steps that need the run's shared lists, such as copying the
    // skin catalog for the favourites to fetch.
    virtual void run_on_ui_thread(const std::function<void()>& step) = 0;
};

// What a switch works with, all held for the run. The GUI keeps it alive until the worker ends.
struct ProfileSwitchSetup {
    const LocalData& data;
    std::filesystem::path game_directory;
    LiveLog& log;
    bool admin = false;
    bool skin_admin = false;
    bool sound_effects = true;
    // The profile list box's entries; the last is the new-profile entry.
    const TextList& profiles;
    // settings_local.txt; line 1 becomes the selected profile ("none" for the vanilla game).
    TextList& local_settings;
    // The run's missed-mods list: loaded for the selected profile, extended by the worker.
    TextList& missed_mods;
    // Lines 1 and 90 (the version folders).
    const TextList& server_settings;
    // The backup-config folders and the disabled mods.
    const ServerSections& sections;
    // For the mods' names in the log.
    const ModCatalog& mod_catalog;
    const std::vector<CategoryItem>& category_items;
    // For favourites that have to be fetched: the worker copies it on the user-interface thread
    // and fetches on its own.
    const TextList& skin_catalog;
    // The main connection in the server base folder: nothing else uses it during a switch (the
    // start screen is disabled and the keep-alive stopped).
    net::FtpConnection& connection;
    net::KeepAlive& keep_alive;
    SwitchFlags& flags;
    ProcessCheck is_process_running;
    // Threads that copy the mods' files; with one, the mods go into the game one after the other.
    std::size_t workers = machine_workers();
};

// Log lines of a switch.
inline constexpr std::string_view k_loading_profile_line = "INFO: Loading Profile: ";
inline constexpr std::string_view k_profile_loaded_line = "INFO: Profile loading finished: ";
inline constexpr std::string_view k_install_skins_admin_line = "ADMIN: Install Skins from Fav.skin";

// select_profile, the profile list's selection handler, on the user-interface thread. Nothing
// happens without a selection; while the game runs k_close_game_first_message is shown and
// nothing changes. Otherwise: the switch sound, the start screen disabled, the entry's name made
// the current profile; a vx_backup left by an interrupted switch is copied back into the game
// and deleted; the backup-config folders that exist are moved into <game>\vx_backup\; the mod
// folders reset; line 1 of the local settings saved; the profile's missed-mods list loaded
// (empty when it has no file).
// For the new-profile entry the counters show 0, the backup-config folders go back into the game
// and the start screen is enabled: nothing is returned. For a real profile its name is returned:
// the caller then runs profile_switching on a worker thread, which enables the start screen when
// it ends. A failure of an unguarded step is logged as "ERROR: Switch Profile (" + message + ")",
// the backup-config folders go back and the start screen is enabled again.
// From before its first change to its end (here for the new-profile entry or a failure, else at
// the end of profile_switching) the switch is marked pending (PendingWork::profile_switch), so
// that a start after a crash finishes it.
std::optional<std::string> select_profile(const ProfileSwitchSetup& setup,
                                          std::optional<std::size_t> selected,
                                          ProfileSwitchView& view);

// The worker profile_switching for `profile` (select_profile's result). Stops the keep-alive,
// then installs every mod of the profile's installed-files lists (inf_active\<profile>\):
// a mod the server has disabled is added to the missed-mods list and its files removed; a mod
// whose cached archive ZIP\<id>.zip has the server's size is installed from the cache
// ("Installing: " + name), any other is downloaded first ("Downloading: " + name + " (<MB> Mb)")
// — when the size request fails, a cached archive is used as it is ("INFO: " + id; without a
// cached archive "ERROR: " + id); then its options
// are applied (apply_kept_options: choices no longer offered dropped, then the XVM pages' when
// <id>_XVM_1.txt exists, else the profile's). A failed
// installation logs "ERROR: " + message + " " + id, takes the mod's files out of the game and
// discards its cache: its installed-files list stays, so the next switch fetches it afresh.
// Then every favourite skin missing from the game is copied from the skin cache or fetched on
// this thread (install_favourite_skin, which takes a favourite the server no longer offers out of
// Fav.skin; the windows that change skins stay disabled during a switch).
// Never throws: whatever happens, one exit path copies the backup-config folders back (the
// backup is kept when that fails), gives the windows back (finish_switch), starts the keep-alive
// again, deletes the stale statistics files and runs end_profile_switch on the user-interface
// thread; an error that ended the work early is logged as "ERROR: Switch Profile (...)" in
// place of k_profile_loaded_line.
// With more than one worker, each run of enabled mods whose cache is current is installed
// together (install_mods_in_parallel); the log, the view steps, the lists and the game end as
// with one worker, and a failed mod of the run is handled as above before the rest go on.
void profile_switching(const ProfileSwitchSetup& setup, const std::string& profile,
                       ProfileSwitchView& view);

// The end steps of a switch, on the user-interface thread: with import_pending the import is
// finished (which itself reads play_after), then the start screen's refresh re-armed, then the
// game started for play_after and the mod editor opened for edit_after; each flag is cleared
// before its step runs. After a switch that ended on an error (`switched` false) the import
// reports no success and the game does not start on the half-built profile.
void end_profile_switch(SwitchFlags& flags, ProfileSwitchView& view, bool switched);

}  // namespace vorlix
