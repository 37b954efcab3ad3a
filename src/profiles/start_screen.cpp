/*
 * Carries out the start screen's buttons: playing without mods, playing or copying a preset, and
 * playing, editing or choosing a profile. Actions that change the profile or the mod folders first
 * stop at game_running(). They then act at once or begin a switch, by start_switch() or
 * import_preset(), which hand the profile to the view's run_profile_switching(). What happens when
 * that switch ends is decided by the shared play_after and edit_after flags, so a flag has to be
 * set before its switch begins. Both functions return whether a switch began, and
 * flag_for_switch() takes the flag back if none did.
 */
#include "profiles/start_screen.h"

#include "core/local_data.h"
#include "core/local_settings.h"
#include "net/ftp_connection.h"
#include "profiles/game_launch.h"
#include "profiles/profile_archive.h"

#include <algorithm>

namespace vorlix {
namespace {

// Names are compared exactly, letter case included, and the first match wins.
std::optional<std::size_t> find_entry(const TextList& profiles, std::string_view name) {
    const auto found = std::find(profiles.begin(), profiles.end(), name);
    if (found == profiles.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - profiles.begin());
}

// Sets `flag` for the end of the switch that `start` begins (start returns whether a switch
// worker runs). Left set without a switch to end, the flag would start the game or open the mod
// editor at the end of some later, unrelated switch.
template <typename Start>
void flag_for_switch(bool& flag, const Start& start) {
    // Raised before start(), because the end of the switch begun in there is what reads it.
    flag = true;
    bool switching = false;
    try {
        switching = start();
    } catch (...) {
        flag = false;
        throw;
    }
    if (!switching) {
        flag = false;
    }
}

}  // namespace

// From the lines "A", a preset's name, "B" and the new-profile entry, "A" and "B" remain.
// Positions in the result therefore differ from those in the profile list, and a choice has to be
// looked up again by name.
std::vector<std::string> profile_choice_items(const TextList& profile_lines) {
    std::vector<std::string> items = profile_lines;
    // The last line first: were a preset's name the last line, taking the presets out first
    // would make a real profile the "last" one.
    if (!items.empty()) {
        items.pop_back();
    }
    std::erase_if(items, [](const std::string& item) { return is_preset_profile(item); });
    return items;
}

bool is_preset_profile(std::string_view name) {
    return name == k_light_preset.name || name == k_normal_preset.name;
}

std::filesystem::path download_preset_archive(const StartScreenSetup& setup,
                                              const PresetProfile& preset) {
    // The same local path is read by import_preset() when it is told not to download, so an
    // archive fetched earlier is found there.
    std::filesystem::path archive = setup.import.store.data.path(preset.local_file);
    setup.import.switching.connection.get(std::string(preset.server_file), archive);
    return archive;
}

StartScreen::StartScreen(const StartScreenSetup& setup, StartScreenView& view,
                         ProfileImportView& import_view, ProfileSwitchView& switch_view)
    : m_setup(setup), m_view(view), m_import_view(import_view), m_switch_view(switch_view) {}

// No profile switch is involved: the mod folders are reset here and the game is started directly,
// without the play_after flag.
void StartScreen::play_vanilla() {
    if (game_running()) {
        return;
    }
    const ProfileStoreEnvironment& store = m_setup.import.store;
    const std::optional<std::string> moved_aside =
        reset_game_mod_folders(store.game_directory, store.data, store.server_settings, store.log,
                               store.is_process_running);
    // Written only after the reset has returned; if the reset throws, the settings still name the
    // previous profile.
    set_current_profile_line(store.local_settings, local_settings_value::k_none);
    save_local_settings_list(store.data, store.local_settings);
    select_new_profile_entry();
    // back() is the new-profile entry, which select_new_profile_entry() has just made sure of;
    // before that call the list might be empty.
    m_view.set_profile_name(store.profiles.back());
    if (moved_aside) {
        m_view.show_message(*moved_aside);
    }
    m_switch_view.start_game();
}

void StartScreen::play_preset(const PresetProfile& preset, const ProfileSelection& selection,
                              PresetArchive archive) {
    if (game_running()) {
        return;
    }
    // With play_after set, the end of the import starts the game in place of showing its result
    // message.
    flag_for_switch(m_setup.import.switching.flags.play_after,
                    [&] { return import_preset(preset, preset.name, selection, archive); });
}

void StartScreen::create_custom_config(const PresetProfile& preset,
                                       const ProfileSelection& selection, PresetArchive archive) {
    if (game_running()) {
        return;
    }
    // No flag is raised, so this import does not ask for the game to be started at its end. The
    // profile is saved under custom_name; an existing profile of that name is not deleted first
    // but has its files replaced by the import.
    import_preset(preset, preset.custom_name, selection, archive);
}

void StartScreen::play_custom(const ProfileSelection& selection) {
    if (game_running() || !selection.chosen_profile) {
        return;
    }
    // The current profile needs no switch, and without one nothing would act on play_after, so the
    // game is started directly. A missing current profile never equals the choice, which is known
    // to be set here.
    if (selection.chosen_profile == selection.current_profile) {
        m_switch_view.start_game();
        return;
    }
    flag_for_switch(m_setup.import.switching.flags.play_after,
                    [&] { return switch_to(*selection.chosen_profile); });
}

// Three ways lead to the editor: without a valid choice it opens on the new-profile entry, with
// the current profile highlighted it opens at once, and otherwise it is left to the end of a
// switch by way of edit_after.
void StartScreen::edit_custom(const ProfileSelection& selection) {
    if (game_running()) {
        return;
    }
    const ProfileStoreEnvironment& store = m_setup.import.store;
    SwitchFlags& flags = m_setup.import.switching.flags;
    // A choice the list no longer holds counts as no choice.
    const std::optional<std::size_t> chosen =
        selection.chosen_profile ? find_entry(store.profiles, *selection.chosen_profile)
                                 : std::nullopt;
    if (!chosen) {
        m_view.hide_start_screen();
        // No worker runs for the new-profile entry: the flag waits for the next real switch.
        flags.edit_after = true;
        select_new_profile_entry();
        m_view.switch_to_selected();
        m_view.edit_profile();
        m_view.start_profile_name_marker();
        return;
    }
    // The index is checked against the list before it is used: with 4 entries, 3 is compared and 4
    // counts as not current. No highlighted entry counts as not current too, and leads to a
    // switch.
    const bool selected_is_current =
        selection.selected_entry && *selection.selected_entry < store.profiles.size() &&
        selection.current_profile == store.profiles[*selection.selected_entry];
    if (!selected_is_current) {
        flag_for_switch(flags.edit_after, [&] {
            m_view.select_entry(*chosen);
            m_view.set_profile_name(*selection.chosen_profile);
            // A switch that does not start opens no editor: the start screen stays.
            const bool switching = start_switch(*chosen);
            if (switching) {
                m_view.hide_start_screen();
            }
            return switching;
        });
        return;
    }
    m_view.hide_start_screen();
    // The editor is opened right here, so a flag left from earlier must not open it again after a
    // later switch.
    flags.edit_after = false;
    m_view.edit_profile();
}

void StartScreen::choose_profile(const ProfileSelection& selection) {
    if (game_running()) {
        return;
    }
    SwitchFlags& flags = m_setup.import.switching.flags;
    // play_after is dropped even if no switch follows, while edit_after is kept until a different
    // profile has really been chosen.
    flags.play_after = false;
    if (!selection.chosen_profile || selection.chosen_profile == selection.current_profile) {
        return;
    }
    flags.edit_after = false;
    switch_to(*selection.chosen_profile);
}

void StartScreen::skin_section(const ProfileSelection& selection) {
    if (game_running()) {
        return;
    }
    // Without a highlighted entry the editor would have no profile to work on, so the new-profile
    // entry is taken first.
    if (!selection.selected_entry) {
        select_new_profile_entry();
        m_view.switch_to_selected();
    }
    m_view.edit_profile();
    m_view.open_skin_section();
    m_view.hide_start_screen();
}

void StartScreen::refresh_profile_choice(const std::optional<std::string>& current_profile) {
    const LocalData& data = m_setup.import.store.data;
    // The list is read from the saved file, not from the one in memory. A current profile that is
    // a preset is not among the items and leaves the choice empty.
    const std::vector<std::string> items = profile_choice_items(load_profile_list(data));
    std::optional<std::size_t> chosen;
    if (current_profile) {
        chosen = find_entry(items, *current_profile);
    }
    m_view.show_profile_choice(items, chosen);
}

void StartScreen::play_game() {
    const ProfileStoreEnvironment& store = m_setup.import.store;
    // The launch settings are derived from the local settings at each call, so a change made on
    // the way counts for the next start.
    start_game({store.data, store.game_directory, m_setup.roaming_override, store.server_settings,
                game_launch_settings(store.local_settings), store.log, m_setup.runner,
                m_setup.sounds});
}

// Tells the player itself, so callers just return when it is true.
bool StartScreen::game_running() {
    if (m_setup.import.store.is_process_running(k_game_process_name)) {
        m_view.show_message(std::string(k_close_game_first_message));
        return true;
    }
    return false;
}

void StartScreen::select_new_profile_entry() {
    TextList& profiles = m_setup.import.store.profiles;
    ensure_new_profile_entry(profiles);
    // The new-profile entry is the last line, and the call above ensures there is one, so size() -
    // 1 cannot wrap around.
    m_view.select_entry(profiles.size() - 1);
}

// A name the list does not hold changes nothing and returns false, which makes flag_for_switch()
// lower its flag. For a known name the name field is set even when no switch starts.
bool StartScreen::switch_to(const std::string& name) {
    const std::optional<std::size_t> index = find_entry(m_setup.import.store.profiles, name);
    if (!index) {
        return false;
    }
    m_view.select_entry(*index);
    const bool switching = start_switch(*index);
    m_view.set_profile_name(name);
    return switching;
}

bool StartScreen::start_switch(std::size_t entry) {
    const std::optional<std::string> profile =
        select_profile(m_setup.import.switching, entry, m_switch_view);
    // Nothing from select_profile() means that no switch is to run, so no worker may be started.
    if (!profile) {
        return false;
    }
    m_view.run_profile_switching(*profile);
    return true;
}

bool StartScreen::import_preset(const PresetProfile& preset, std::string_view import_name,
                                const ProfileSelection& selection, PresetArchive archive) {
    const ProfileStoreEnvironment& store = m_setup.import.store;
    // The preset is rebuilt from the server's archive every time, never kept from the last play.
    if (const std::optional<std::size_t> index = find_entry(store.profiles, preset.name)) {
        m_view.select_entry(*index);
        // The entry is deleted under the preset's own name, even when the import goes to
        // custom_name. This shifts later entries, so the index must not be used after it;
        // save_profile_import() looks its name up afresh.
        delete_profile(store, *index, selection.current_profile, m_view);
    }
    const std::filesystem::path archive_file = archive == PresetArchive::download
                                                   ? download_preset_archive(m_setup, preset)
                                                   : store.data.path(preset.local_file);
    // Must come before the save, which takes the profile's files from the extracted folders.
    extract_profile_archive(store.data, archive_file);
    const ProfileImportSave save =
        save_profile_import(m_setup.import, std::string(import_name), m_import_view, m_switch_view);
    if (save.switch_profile) {
        m_view.run_profile_switching(*save.switch_profile);
    }
    // A saved import without a switch still sets the name field, but the result below is then
    // false: it tells whether a switch runs, not whether the import was saved.
    if (save.saved) {
        m_view.set_profile_name(std::string(import_name));
    }
    return save.switch_profile.has_value();
}

}  // namespace vorlix
