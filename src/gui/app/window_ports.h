#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/startup_view.h"
#include "core/external_apps.h"
#include "core/text_list.h"

class QWidget;

namespace vorlix::gui {

// What the start-up and the live log ask of each window. A window implements its port next to
// QWidget; every step has an empty default, so a window overrides only the steps it shows. All
// calls run on the main thread.

// The start screen.
class StartScreenPort {
public:
    virtual ~StartScreenPort() = default;
    // The window itself: the live log docks below it, message boxes centre on it, and closing
    // it ends the program.
    virtual QWidget* start_screen_widget() = 0;
    // The start-up timer's single tick, just before the start-up sequence starts: the taskbar
    // overlay icon cleared, the pending-import flag of the profile import cleared.
    virtual void startup_timer_fired() {}
    // The play-mode panels, speed buttons and profile box refuse clicks (blocked server).
    virtual void lock_start_screen() {}
    virtual void enable_start_screen() {}
    virtual void enable_admin_ui() {}
    // The red label "TEST SERVER !!!".
    virtual void show_test_server_label() {}
    virtual void show_language(const LanguageShown& /*language*/) {}
    // The donation labels and the questionable-files warning icon.
    virtual void show_server_settings(const ServerSettingsOutcome& /*outcome*/) {}
    // The questionable files list has become empty.
    virtual void hide_questionable_files_warning() {}
    // The first progress bar and the taskbar progress.
    virtual void set_search_maximum(std::size_t /*maximum*/) {}
    virtual void set_search_position(std::size_t /*position*/) {}
    // The second progress bar: the size of the archive about to be downloaded.
    virtual void set_download_maximum(std::int64_t /*bytes*/) {}
    // The start-up's last step for this window, in order: taskbar progress none, first progress
    // bar 0, the window enabled, the profile choice's refresh armed.
    virtual void finish_startup() {}
    // The profile choice is read again from user_profiles.txt shortly.
    virtual void rearm_profile_choice_refresh() {}
};

// The profile window.
class ProfileWindowPort {
public:
    virtual ~ProfileWindowPort() = default;
    virtual QWidget* profile_window_widget() = 0;
    // The panel "Connecting to Vorlix Server..." that covers the window meanwhile.
    virtual void hide_connecting_panel() {}
    virtual void enable_admin_ui() {}
    // Selects the profile of line 1 (settings.selected_profile) in the profile list.
    virtual void show_local_settings(const LocalSettingsView& /*settings*/) {}
    virtual void show_language(const LanguageShown& /*language*/) {}
    // The start-up's last step for this window, in order: the news label enabled unless the
    // news window opens (`open_news`), "Edit Profile", "Play Game" and the profile list
    // enabled, the ping timer running.
    virtual void finish_startup(bool /*open_news*/) {}
    // The "//Mods:" and "//Skins:" counters with these numbers.
    virtual void show_counters(std::size_t /*mods*/, std::size_t /*skins*/) {}
    // The list's items from the run's profile list, with `selected` highlighted.
    virtual void show_profiles(std::optional<std::size_t> /*selected*/) {}
    // The highlighted entry of the profile list, if any.
    virtual std::optional<std::size_t> selected_entry() const { return std::nullopt; }
};

// The settings window.
class SettingsWindowPort {
public:
    virtual ~SettingsWindowPort() = default;
    virtual QWidget* settings_window_widget() = 0;
    // "Enable encoded TLS connection".
    virtual void tick_tls_box() {}
    virtual void show_local_settings(const LocalSettingsView& /*settings*/) {}
    // A first run: the directory field gets `game_directory` and "open log Window by startup"
    // is ticked (the live log is docked by the caller).
    virtual void show_first_run_settings(const std::string& /*game_directory*/) {}
    // After "Please select you WoT Game Directory": the first tab selected, the window shown.
    virtual void show_game_directory_prompt() {}
    virtual void show_server_settings(const ServerSettingsOutcome& /*outcome*/) {}
    // The language list (Sprache) and the texts of this window.
    virtual void show_language(const LanguageShown& /*language*/) {}
    virtual void show_display_settings(const DisplaySettingsView& /*display*/) {}
    // The start screen's "Settings": the window on its first tab, in front.
    virtual void show_on_first_tab() {}
    // The values the controls hold now (sounds, display mode, client, option mode, ...), which
    // the other windows read when they act; the designed values while there is no window.
    virtual LocalSettingsValues settings_values() const { return {}; }
    // The profile window's language box: the same language chosen in the language list (its
    // click), then "Save".
    virtual void choose_language_and_save(const std::string& /*language*/) {}
};

// The blocked-server window.
class BlockedWindowPort {
public:
    virtual ~BlockedWindowPort() = default;
    virtual QWidget* blocked_window_widget() = 0;
    // Shows the administrator's 8-bit message and picture in front of the start screen.
    virtual void show_blocked_window(const TextList& /*message*/,
                                     const std::optional<std::filesystem::path>& /*picture*/) {}
};

// The mod editor, once it exists.
class ModEditorPort {
public:
    virtual ~ModEditorPort() = default;
    virtual QWidget* mod_editor_widget() = 0;
    virtual void enable_admin_ui() {}
    // The profile name field gets settings.selected_profile.
    virtual void show_local_settings(const LocalSettingsView& /*settings*/) {}
    virtual void show_language(const LanguageShown& /*language*/) {}
    virtual void show_categories(const Categories& /*categories*/,
                                 const std::vector<CategoryItem>& /*items*/) {}
    // The outside applications' drop-down and its "open" button: hidden when `apps` has no
    // names, else shown with the first entry selected; "open" starts the path at the chosen
    // index (nothing for a name without a path).
    virtual void show_external_apps(const ExternalApps& /*apps*/) {}
};

}  // namespace vorlix::gui
