#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_list.h"

namespace vorlix {

class CodePage;
class LocalData;

// settings_local.txt: one value per line, addressed by index.
namespace local_settings_line {
inline constexpr std::size_t k_language = 0;
inline constexpr std::size_t k_profile = 1;
inline constexpr std::size_t k_game_directory = 2;
inline constexpr std::size_t k_log_at_start = 3;
inline constexpr std::size_t k_client = 4;
inline constexpr std::size_t k_option_mode = 5;
inline constexpr std::size_t k_auto_language = 6;
inline constexpr std::size_t k_sound = 7;
inline constexpr std::size_t k_force_display = 8;
inline constexpr std::size_t k_display_mode = 9;
inline constexpr std::size_t k_auto_sixth_sense = 10;
inline constexpr std::size_t k_news_at_start = 11;
// The settings dialog writes this many lines (a first run's defaults stop before line 10).
inline constexpr std::size_t k_saved_count = 12;
}  // namespace local_settings_line

// The words the lines hold.
namespace local_settings_value {
inline constexpr std::string_view k_default_language = "English";
inline constexpr std::string_view k_first_run_profile = "Profil_None";
inline constexpr std::string_view k_none = "none";
inline constexpr std::string_view k_open_log = "OPEN Log";
inline constexpr std::string_view k_no_log = "No Log";
inline constexpr std::string_view k_auto_language = "AutoLanguage";
inline constexpr std::string_view k_no_auto_language = "NoAutoLanguage";
inline constexpr std::string_view k_play_sound = "PlaySound";
inline constexpr std::string_view k_no_sound = "NoSound";
inline constexpr std::string_view k_force_window = "forcewindow";
inline constexpr std::string_view k_not_force_window = "NOTforcewindow";
inline constexpr std::string_view k_auto_sixth_sense = "YesAutoSixth";
inline constexpr std::string_view k_no_auto_sixth_sense = "NoAutoSixth";
inline constexpr std::string_view k_news = "YesNews";
inline constexpr std::string_view k_no_news = "NoNews";
}  // namespace local_settings_value

// Item indexes of the client and display-mode boxes; -1 means no item is selected.
inline constexpr int k_client_win32 = 0;
inline constexpr int k_client_win64 = 1;
inline constexpr int k_display_windowed = 0;
inline constexpr int k_display_full_screen = 1;
inline constexpr int k_no_item = -1;

inline constexpr std::string_view k_beta_mode_log_line = "INFO: BETA TESTER MODE ENABLED";
inline constexpr std::string_view k_invalid_game_directory_message = "Not valid WoT Directory";

// The ten lines of a first run. Line 2 is "none", replaced by the last candidate folder that
// exists: the caller lists the usual game folders in the order they are tried.
TextList default_local_settings(
    const std::vector<std::filesystem::path>& game_directory_candidates);

// user_profiles.txt as the profile list, in the data folder's code page: empty lines never name a
// profile and are dropped. A missing file gives an empty list; an unreadable one throws
// vorlix::Error.
TextList load_profile_list(const LocalData& data);

// Why user_profiles.txt cannot hold `name` (a character the code page has no byte for), or nothing.
std::optional<std::string> profile_list_storage_problem(const CodePage& code_page,
                                                        std::string_view name);

// Every entry, one a line, as user_profiles.txt. Throws vorlix::Error, before the file changes,
// when an entry cannot be stored in the code page.
void save_profiles(const LocalData& data, const TextList& profiles);

// What the controls show after the local settings were applied at start. The member values are
// the controls' designed states, which a missing optional line leaves as they are.
struct LocalSettingsView {
    // The profile named in line 1 when the profile list holds it; the GUI selects it, puts it
    // into the mod editor's profile name field and makes it the current profile.
    std::optional<std::string> selected_profile;
    std::string game_directory;
    int client_index = k_client_win32;
    bool beta_mode = false;
    int option_mode = 1;
    bool auto_language = true;
    bool sound = true;
    bool auto_sixth_sense = true;
    bool news_at_start = true;
    bool log_open = true;
    // Lines for the live log, in the order the reader produced them.
    TextList log_lines;
};

// Applies the local settings to `view` step by step (the order matters, see below). Lines 5, 6,
// 7, 10 and 11 may be missing; a missing line 1, 2, 3 or 4, or a line 4 that is not a number,
// throws vorlix::Error naming the line. On a throw `view` keeps what the steps before the failing
// one set, as the start-up goes on with whatever was loaded. Order: profile (line 1), game
// directory (2), client (4), beta mode, option mode (5), automatic language (6), sound (7),
// sixth sense (10), news (11), log window (3).
void apply_local_settings(const TextList& settings, const TextList& profiles, bool beta_marker,
                          LocalSettingsView& view);

// The forced display mode group. Designed state: box unticked, "Vollbild".
struct DisplaySettingsView {
    bool force_window = false;
    int display_mode = k_display_full_screen;
};

// Lines 8 and 9 into `view`. Runs at every start and again after a language change; a missing
// line, or a line 9 that is not a number, stops it silently and leaves the rest as it was.
void apply_display_settings(const TextList& settings, DisplaySettingsView& view);

// The settings dialog's values as the save takes them.
struct LocalSettingsValues {
    std::optional<std::string> language;  // "English" when none is selected
    std::optional<std::string> profile;   // "none" when none is selected
    std::string game_directory;
    bool log_open = true;
    int client_index = k_client_win32;
    int option_mode = 1;
    bool auto_language = true;
    bool sound = true;
    bool force_window = false;
    int display_mode = k_display_full_screen;
    bool auto_sixth_sense = true;
    bool news_at_start = true;
    bool tls = false;
};

// The twelve lines the settings dialog writes.
TextList build_local_settings(const LocalSettingsValues& values);

enum class LocalSettingsSave { saved, invalid_game_directory };

// The settings dialog's save. Refuses, changing nothing, when the game directory names no
// existing folder (the caller shows k_invalid_game_directory_message). Otherwise: with TLS
// ticked the settings as they were before this save become NEW_CONNECTION.txt, else that file is
// removed; then `settings` is replaced by the new lines and saved as settings_local.txt. Ending
// the program when a restart is needed is the caller's, after a `saved` result. Throws
// vorlix::Error when a file cannot be written or removed.
LocalSettingsSave save_local_settings(const LocalData& data, TextList& settings,
                                      const LocalSettingsValues& values);

// The writers that change one line only (profile rename, import, deletion and switching; the
// language choice) set it here and then save the whole list. Throw vorlix::Error when the list
// is too short to hold the line.
void set_current_profile_line(TextList& settings, std::string_view profile);
void set_language_line(TextList& settings, std::string_view language);

// settings_local.txt, in the data folder's code page (line 1 is a profile name, line 2 a folder).
TextList load_local_settings_list(const LocalData& data);
// Saves the whole list as settings_local.txt.
void save_local_settings_list(const LocalData& data, const TextList& settings);

}  // namespace vorlix
