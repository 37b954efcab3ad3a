#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/profiles/profile_view.h"
#include "profiles/game_launch.h"
#include "profiles/game_ports.h"
#include "profiles/profile_store.h"
#include "profiles/profile_switching.h"
#include "profiles/profile_transfer.h"
#include "profiles/start_screen.h"

namespace vorlix {

namespace net {
class KeepAlive;
}

struct ProfileSetups;
class ProfileActionViews;

// What the profile actions need besides the state.
struct ProfilePorts {
    // Stopped while a switch, a preset's transfer or a game start uses the main connection.
    net::KeepAlive& keep_alive;
    SoundPlayer& sounds;
    // platform::is_process_running when empty.
    ProcessCheck is_process_running;
    // The launch values as the settings window shows them now, read on the user-interface thread;
    // the local settings' when empty.
    std::function<GameLaunchSettings()> launch_settings;
};

// Every user action on profiles: the profile window's list and menu, the rename dialog, the
// start screen's tiles and "Play Game". Held by a front end for as long as it shows profiles, on
// its user-interface thread: every public call runs there. The long parts (a switch, an export, a
// preset's transfer, a game start) run through the view's run_in_background; a failure of an
// action is shown as a message. The rules of which profile is current and what reaches the game
// directory are the ones of profiles/; the actions add what makes them safe from any front end:
// the current profile is the state's, whatever entry a front end names.
class ProfileActions {
public:
    ProfileActions(AppState& state, ProfilePorts ports, ProfileView& view);
    ProfileActions(const ProfileActions&) = delete;
    ProfileActions& operator=(const ProfileActions&) = delete;
    ~ProfileActions();

    // platform::is_process_running unless a test sets its own.
    void set_process_check(ProcessCheck check);

    // The entry named `name`, the new-profile entry left out.
    std::optional<std::size_t> find_profile(const std::string& name) const;
    // The entry of the profile in the game (the current profile).
    std::optional<std::size_t> current_entry() const;
    // Shows k_close_game_first_message and returns true while the game runs.
    bool game_running();
    // Whether background work that an action started still runs.
    bool busy() const { return m_background > 0; }
    // Whether an action or background work it started has ended on an error (shown as a
    // message) since the actions were made.
    bool failed() const { return m_failed; }

    const SwitchFlags& flags() const { return m_flags; }
    const ProfileImportDialog& import_dialog() const { return m_import_dialog; }
    // The import dialog's box "Remove my Skins and use the Skins of this Config".
    void set_use_archive_skins(bool use) { m_import_dialog.use_archive_skins = use; }
    // The start-up begins: no import is pending from an earlier run's state.
    void clear_import_pending() { m_flags.import_pending = false; }

    // ---- the profile window ----
    // A click on the list's entry: the game switched to it (the new-profile entry: the vanilla
    // game). The highlight moves there only when the switch made it current.
    void switch_to_entry(std::size_t index);
    // The new-profile entry.
    void switch_to_new_profile_entry();
    // Refuses a name that cannot be a new profile's (with its message): false.
    bool check_new_profile_name(const std::string& name);
    // "Add a new Profile".
    bool add_new_profile();
    // "Create a copy of selected Profile": the copy is made of the current profile.
    std::optional<std::string> copy_profile(std::optional<std::size_t> selected);
    // "Delete selected Profile": the game loses files only when the entry is the current profile.
    bool delete_profile(std::optional<std::size_t> selected);
    // "Rename selected Profile": the rename dialog for the entry.
    void begin_rename(std::optional<std::size_t> selected);
    // The rename dialog's "save"; true closes the dialog. The renamed entry stays current when it
    // was, and no other entry becomes current.
    bool rename_profile(std::optional<std::size_t> selected, const std::string& new_name);
    // "Import Profile": false when the player cancels or the archive is refused.
    bool start_import();
    // The import dialog's "save"; false when the name was refused (the dialog stays).
    bool save_import(const std::string& name);
    // The import dialog closed without "save".
    void cancel_import();
    // "Export Profile ": the current profile, while no other background work runs.
    bool export_profile(std::optional<std::size_t> selected);
    // "Play Game".
    void play_game();
    // "Edit Profile".
    void edit_profile();

    // ---- the start screen's tiles ----
    void play_vanilla();
    // "Play Light" / "Play Normal".
    void play_preset(const PresetProfile& preset);
    // "create a custom config of this profile".
    void create_custom_config(const PresetProfile& preset);
    // "Play Custom", "Edit Custom", a change of the profile choice and "Skin Section", with the
    // profile the start screen's choice holds.
    void play_custom(const std::optional<std::string>& chosen);
    void edit_custom(const std::optional<std::string>& chosen);
    void choose_profile(const std::optional<std::string>& chosen);
    void skin_section(const std::optional<std::string>& chosen);
    // The refresh timer's one shot.
    void refresh_profile_choice();

private:
    friend class ProfileActionViews;
    using PresetTile = std::function<void(StartScreen&, const ProfileSelection&)>;

    std::shared_ptr<ProfileSetups> make_setups();
    // Runs `action` with fresh setups (the run's lists as they are now) and shows a failure.
    void run_action(const std::function<void(ProfileSetups&)>& action);
    // A tile with the selection as the windows hold it now.
    void run_tile(const std::optional<std::string>& chosen, const PresetTile& tile);
    void run_background(std::function<void()> work);
    // After the game check, the preset's archive is fetched in the background with the windows
    // disabled and the keep-alive stopped; `tile` then runs unless the transfer failed.
    void run_preset_tile(const PresetProfile& preset, PresetTile tile);
    ProfileSelection selection(const std::optional<std::string>& chosen);
    GameLaunchSettings launch_settings() const;

    // The steps the profile logic asks of its views that are workflow, not display.
    void switch_to_selected();
    void run_profile_switching(const std::string& profile);
    void start_game();
    void finish_profile_import(bool switched);
    void set_profile_name(const std::string& name);

    AppState& m_state;
    ProfilePorts m_ports;
    ProfileView& m_view;
    std::unique_ptr<ProfileActionViews> m_views;
    SwitchFlags m_flags;
    ProfileImportDialog m_import_dialog;
    // The setups of the action under way, which a switch it starts keeps alive.
    std::shared_ptr<ProfileSetups> m_active;
    std::atomic<int> m_background{0};
    std::atomic<bool> m_failed{false};
};

}  // namespace vorlix
