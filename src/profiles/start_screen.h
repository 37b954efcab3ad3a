#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_list.h"
#include "profiles/game_ports.h"
#include "profiles/profile_store.h"
#include "profiles/profile_switching.h"
#include "profiles/profile_transfer.h"

namespace vorlix {

// A profile the start screen builds from a profile archive on the server, and the name of the
// player's editable copy of it.
struct PresetProfile {
    std::string_view name;
    // Relative to the server base directory.
    std::string_view server_file;
    // In the local data folder.
    std::string_view local_file;
    std::string_view custom_name;
};

inline constexpr PresetProfile k_light_preset{"VX_Minimal", "presets2/VorlixMinimalConfig.vx2c",
                                              "VorlixMinimalConfig.vx2c", "VX_Minimal_Custom"};
inline constexpr PresetProfile k_normal_preset{"VX_Standart", "presets2/VorlixStandartConfig.vx2c",
                                               "VorlixStandartConfig.vx2c", "VX_Standart_Custom"};

// The two presets' own profiles: the mod editor edits only their skins.
bool is_preset_profile(std::string_view name);

// The start screen and the profile window's list as the tiles drive them. Each call is
// one step on the user-interface thread.
class StartScreenView : public ProfileStoreView {
public:
    // "Edit Profile": the mod editor opens for the profile list's selected entry.
    virtual void edit_profile() = 0;
    // The mod editor's blinking profile-name marker.
    virtual void start_profile_name_marker() = 0;
    // The mod editor on its SKINS section, with the skin browser's first country and first class
    // chosen (and clicked) where none is.
    virtual void open_skin_section() = 0;
    // The start screen's profile choice: its items, and the chosen one (nothing: none).
    virtual void show_profile_choice(const std::vector<std::string>& items,
                                     std::optional<std::size_t> chosen) = 0;
    // Runs the worker profile_switching for `profile` (select_profile has run).
    virtual void run_profile_switching(const std::string& profile) = 0;
};

// What the windows hold when a tile is clicked.
struct ProfileSelection {
    // The profile window's highlighted entry.
    std::optional<std::size_t> selected_entry;
    // The mod editor's "Profile Name" field.
    std::optional<std::string> current_profile;
    // The start screen's profile choice (after the change, for choose_profile).
    std::optional<std::string> chosen_profile;
};

struct StartScreenSetup {
    // The profile list, the local settings, the game check, the main connection and the flags.
    const ProfileImportSetup& import;
    // The player's `[game] appdata` setting.
    std::filesystem::path roaming_override;
    GameRunner& runner;
    SoundPlayer& sounds;
};

// The profile choice's items from the lines of user_profiles.txt: without the last line (the
// new-profile entry) and without the preset profiles, which are rebuilt at every play.
std::vector<std::string> profile_choice_items(const TextList& profile_lines);

// Whether a preset tile fetches its archive itself or finds it fetched already.
enum class PresetArchive { download, downloaded };

// The transfer of play_preset and create_custom_config, which needs no user-interface thread:
// the preset's archive presets2/<file> fetched over the main connection into the local data
// folder (returned). A front end that runs it first on a worker passes
// PresetArchive::downloaded to the tile. Throws vorlix::Error when the transfer fails.
std::filesystem::path download_preset_archive(const StartScreenSetup& setup,
                                              const PresetProfile& preset);

// The start screen's tiles, on the user-interface thread. Every tile first looks for the running
// game and, when it runs, shows k_close_game_first_message and does nothing else. A failing file
// or server step throws vorlix::Error; the front end shows the message.
class StartScreen {
public:
    StartScreen(const StartScreenSetup& setup, StartScreenView& view,
                ProfileImportView& import_view, ProfileSwitchView& switch_view);

    // "Play Vanilla": the game's mod folders reset to the empty version folders, no profile
    // current ("none" in the local settings, the new-profile entry selected), the game started
    // (the switch view's start_game, which a front end runs on a worker).
    void play_vanilla();

    // "Play Light" / "Play Normal": the preset profile deleted where listed, its archive fetched
    // from the server (unless `archive` says it is there) and imported under its name; the
    // switch to it ends by starting the game.
    void play_preset(const PresetProfile& preset, const ProfileSelection& selection,
                     PresetArchive archive = PresetArchive::download);

    // "create a custom config of this profile": as play_preset, importing under the custom name
    // (an existing custom profile receives the archive's files) and without starting the game.
    void create_custom_config(const PresetProfile& preset, const ProfileSelection& selection,
                              PresetArchive archive = PresetArchive::download);

    // "Play Custom": the game started at once for the current profile (the switch view's
    // start_game), else after a switch to the chosen one; a switch that does not start leaves
    // no play flag behind. Nothing happens without a choice.
    void play_custom(const ProfileSelection& selection);

    // "Edit Custom": the start screen hidden and the mod editor opened, after a switch when the
    // chosen profile is not the one in the game; a switch to it that does not start leaves no
    // edit flag behind. For no choice a new profile: no worker runs for the new-profile entry,
    // so the edit flag stays set until the next switch of a real profile ends.
    void edit_custom(const ProfileSelection& selection);

    // A change of the profile choice: a switch to the chosen profile unless it is current.
    void choose_profile(const ProfileSelection& selection);

    // "Skin Section": the mod editor on its SKINS section, the start screen hidden.
    void skin_section(const ProfileSelection& selection);

    // The refresh timer's one shot: the choice rebuilt from user_profiles.txt (empty while there
    // is none), the current profile chosen when it is among the items.
    void refresh_profile_choice(const std::optional<std::string>& current_profile);

    // "Play Game" (start_game) with the local settings' launch values, on the calling thread: a
    // front end's start_game view step, which the tiles and the switch's and the import's end
    // steps call.
    void play_game();

    // Whether the game runs; shows k_close_game_first_message when it does. Every tile looks
    // first; a front end looks too before work of its own for a tile.
    bool game_running();

private:
    void select_new_profile_entry();
    // Selects `name` in the profile list, switches to it and makes it current. True when a switch
    // worker runs: false when the list does not hold the name or the selection handler stopped.
    bool switch_to(const std::string& name);
    // select_profile on the entry, then its worker; true when the worker runs.
    bool start_switch(std::size_t entry);
    // True when a switch to the imported profile runs.
    bool import_preset(const PresetProfile& preset, std::string_view import_name,
                       const ProfileSelection& selection, PresetArchive archive);

    StartScreenSetup m_setup;
    StartScreenView& m_view;
    ProfileImportView& m_import_view;
    ProfileSwitchView& m_switch_view;
};

}  // namespace vorlix
