/*
 * Applies the settings window's choices: it saves the values, switches the beta marker file and
 * derives a game directory from a chosen folder. Saving writes to disk before it updates the
 * state, so a rejected or failed save leaves the state's game directory unchanged. Failures reach
 * the user as messages and not as exceptions.
 */
#include "app/settings/settings_save.h"

#include <array>
#include <string_view>

#include "app/app_state.h"
#include "core/file_ops.h"
#include "platform/error.h"

namespace vorlix {
namespace {

constexpr std::string_view k_beta_marker_line = "BetaGen";
constexpr std::string_view k_restart_needed_message = "vorlix restart is needed";

}  // namespace

bool save_settings(AppState& state, const LocalSettingsValues& values, SettingsSaveView& view) {
    // Comes first and does not affect the result, so the applications list is saved even when the
    // settings below are rejected.
    save_external_apps_list(state, view);
    try {
        if (save_local_settings(state.data, state.local_settings, values) ==
            LocalSettingsSave::invalid_game_directory) {
            view.show_message(std::string(k_invalid_game_directory_message));
            return false;
        }
    } catch (const Error& error) {
        view.show_message(error.what());
        return false;
    }
    // Taken over once the save has succeeded, so the state and the saved settings name the same
    // directory.
    state.game_directory = values.game_directory;
    if (values.news_at_start) {
        view.load_news();
    } else {
        view.close_news();
    }
    // Last, because the view ends the program here; the settings are on disk and the news choice
    // has been handled by then.
    if (state.flags.restart_needed) {
        view.end_program_for_restart(std::string(k_restart_needed_message));
    }
    return true;
}

void switch_beta_mode(AppState& state, bool on, SettingsSaveView& view) {
    const std::filesystem::path marker = state.data.path(local_files::k_beta_marker);
    try {
        // Just the file changes here, not the running state; the admin version check looks for
        // this marker at start-up.
        if (on) {
            save_text_list(marker, {std::string(k_beta_marker_line)});
        } else {
            delete_file_if_exists(marker);
        }
    } catch (const Error& error) {
        view.show_message(error.what());
    }
}

// For example, "C:\Games\WoT\win64" becomes "C:\Games\WoT". A folder without these names comes
// back unchanged.
std::string game_directory_from_chosen_folder(std::string folder) {
    // A folder written with either separator (a path typed Windows-style or a native one).
    static constexpr std::array<std::string_view, 4> k_names = {"res_mods", "mods", "win32",
                                                                "win64"};
    for (const std::string_view name : k_names) {
        for (const char separator : {'\\', '/'}) {
            const std::string cut = separator + std::string(name);
            // The search resumes at the same position because erasing moves the following text
            // there: in "/mods/mods" the second match then starts where the first did, and both
            // go.
            for (std::size_t at = folder.find(cut); at != std::string::npos;
                 at = folder.find(cut, at)) {
                folder.erase(at, cut.size());
            }
        }
    }
    return folder;
}

}  // namespace vorlix
