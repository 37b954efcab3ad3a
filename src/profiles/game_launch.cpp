/*
 * Prepares and performs a game start from the player's stored settings. The settings lines are
 * first parsed into a plain struct, which the caller hands back inside a launch description
 * together with the log, the runner and the sound player. A start then edits the game's
 * preferences file where the settings ask for it, and only afterwards runs the executable, so that
 * the game finds the edited file. Errors from either preferences edit are logged on the spot and
 * do not keep the game from starting.
 */
#include "profiles/game_launch.h"

#include "core/date_time.h"
#include "core/digest.h"
#include "core/file_ops.h"
#include "core/paths.h"
#include "core/server_settings.h"
#include "platform/error.h"
#include "platform/roaming_folder.h"
#include "profiles/profile_store.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <system_error>
#include <vector>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_window_mode_tag = "<windowMode>";

// The result points into the list, so it is valid only while the list lives unchanged; null means
// the list is too short.
const std::string* optional_line(const TextList& lines, std::size_t index) {
    return index < lines.size() ? &lines[index] : nullptr;
}

std::optional<int> parse_int(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "12" passes, while an empty text, " 1", "+1" and "1x"
    // give no value.
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// The folder as the log lines name it, "<roaming>\Wargaming.net\" on Windows.
std::string wargaming_folder_text(const fs::path& roaming) {
    // Appending an empty component adds the trailing separator.
    return (roaming / "Wargaming.net" / "").string();
}

void force_window_mode(const GameLaunch& launch) {
    try {
        const fs::path roaming =
            platform::roaming_folder(launch.game_directory, launch.roaming_override);
        const fs::path preferences = game_preferences_path(roaming);
        // Without a preferences file there is nothing to edit; the step ends without a log line
        // and no file is created.
        if (!is_file(preferences)) {
            return;
        }
        TextList lines = load_text_list(preferences);
        for (std::string& line : lines) {
            // The tag may stand anywhere in the line, and the loop goes on after a hit, so every
            // line that holds it is treated.
            if (line.find(k_window_mode_tag) == std::string::npos) {
                continue;
            }
            launch.log.add_log_line("INFO: Modify Windows Settings @ " +
                                    wargaming_folder_text(roaming));
            // The line is replaced whole, including its indentation; a mode of 1 gives
            // "<windowMode> 1 </windowMode>". With k_no_item the line stays as it was.
            if (launch.settings.display_mode != k_no_item) {
                line = "<windowMode> " + std::to_string(launch.settings.display_mode) +
                       " </windowMode>";
            }
        }
        save_text_list(preferences, lines);
    } catch (const Error& error) {
        launch.log.add_log_line(std::string("ERROR: Modify Windows Settings, ") + error.what());
    }
}

// Brings the file to the sixth-sense line from one of three states: the light-bulb line is swapped
// for it, a line already there is kept, and with neither present it is inserted below the settings
// anchor. Repeated starts therefore add no second copy.
void set_sixth_sense_sound(const GameLaunch& launch) {
    try {
        const fs::path roaming =
            platform::roaming_folder(launch.game_directory, launch.roaming_override);
        const fs::path preferences = game_preferences_path(roaming);
        if (!is_file(preferences)) {
            return;
        }
        TextList lines = load_text_list(preferences);
        launch.log.add_log_line("INFO: Modify Sixt Sense Audio @ " +
                                wargaming_folder_text(roaming));
        // The comparison covers the whole line, leading tabs included, so a line with other
        // indentation or another value is not found. Only the first match is replaced.
        const auto light_bulb = std::find(lines.begin(), lines.end(), k_light_bulb_line);
        if (light_bulb != lines.end()) {
            *light_bulb = k_sixth_sense_line;
        } else if (std::find(lines.begin(), lines.end(), k_sixth_sense_line) == lines.end()) {
            const auto anchor = std::find(lines.begin(), lines.end(), k_settings_anchor_line);
            if (anchor == lines.end()) {
                launch.log.add_log_line("ERROR: Modifiy SS_Audio 2: no <settings> line in " +
                                        preferences.string());
            } else {
                // insert places the text before the given position, hence the + 1 to put it
                // directly below the anchor. The anchor is known not to be the end here, so the
                // step is valid.
                lines.insert(anchor + 1, std::string(k_sixth_sense_line));
            }
        }
        save_text_list(preferences, lines);
    } catch (const Error& error) {
        launch.log.add_log_line(std::string("ERROR: Modifiy SS_Audio 3: ") + error.what());
    }
}

// The found files one a line, the first after the prefix, as the log window showed the list.
void log_found_files(LiveLog& log, const std::vector<std::string>& files) {
    // front() needs at least one element, so an empty list logs the prefix alone.
    if (files.empty()) {
        log.add_log_line(std::string(k_found_files_prefix));
        return;
    }
    log.add_log_line(std::string(k_found_files_prefix) + files.front());
    for (auto file = files.begin() + 1; file != files.end(); ++file) {
        log.add_log_line(*file);
    }
}

// Tries the expected file name first, since that needs no digests, and computes them for the
// folder's .exe files only when it is missing. If no digest matches either, the files found are
// logged and nothing is started. Errors are left to start_game, which logs them.
void run_game_executable(const GameLaunch& launch) {
    const fs::path executable =
        game_executable_path(launch.game_directory, launch.settings.client_index);
    const fs::path folder = executable.parent_path();
    if (is_file(executable)) {
        launch.runner.run(executable, {}, folder);
        return;
    }

    // A launcher renamed by the player is still the game when its digest is one the server knows.
    std::vector<std::string> found;
    list_files(folder, found, false, "*.exe");
    const std::string& win32_digest =
        server_line(launch.server_settings, server_settings_line::k_win32_digest);
    const std::string& win64_digest =
        server_line(launch.server_settings, server_settings_line::k_win64_digest);
    std::optional<fs::path> candidate;
    // The loop does not stop at a match, so the last matching file in list order is the one
    // started. Either digest is accepted whichever client is chosen: a file with the win64 digest
    // in the win32 folder also counts.
    for (const std::string& file : found) {
        const std::string digest = file_digest_hex(file);
        if (digest == win32_digest || digest == win64_digest) {
            candidate = file;
        }
    }
    if (candidate) {
        launch.runner.run(*candidate, {}, candidate->parent_path());
        return;
    }
    launch.log.add_log_line(std::string(k_game_not_found_line));
    log_found_files(launch.log, found);
}

}  // namespace

GameLaunchSettings game_launch_settings(const TextList& local_settings) {
    namespace line = local_settings_line;
    namespace value = local_settings_value;
    GameLaunchSettings settings;
    if (const std::string* client = optional_line(local_settings, line::k_client)) {
        if (const std::optional<int> number = parse_int(*client)) {
            // A number that is neither client becomes k_no_item, which later fails the start,
            // whereas text that is no number leaves the win32 default in place.
            settings.client_index =
                *number == k_client_win32 || *number == k_client_win64 ? *number : k_no_item;
        }
    }
    if (const std::string* sound = optional_line(local_settings, line::k_sound)) {
        // Only the exact "no sound" value switches the sound off; other text, even an empty line,
        // means on. The sixth-sense line below is read the same way.
        settings.sound_effects = *sound != value::k_no_sound;
    }
    // Both display fields are assigned in any case, so for missing lines the defaults of this view
    // count, not those of GameLaunchSettings.
    DisplaySettingsView display;
    apply_display_settings(local_settings, display);
    settings.force_display_mode = display.force_window;
    settings.display_mode = display.display_mode;
    if (const std::string* sixth = optional_line(local_settings, line::k_auto_sixth_sense)) {
        settings.auto_sixth_sense = *sixth != value::k_no_auto_sixth_sense;
    }
    return settings;
}

std::string_view client_folder_name(int client_index) {
    switch (client_index) {
        case k_client_win32:
            return "win32";
        case k_client_win64:
            return "win64";
        default:
            return {};
    }
}

fs::path game_executable_path(const fs::path& game_directory, int client_index) {
    const std::string_view client = client_folder_name(client_index);
    if (client.empty()) {
        // The check comes before the path is built, because an empty client would leave a path
        // directly below the game folder. start_game turns this error into a log line.
        throw Error("no game client (win32 or win64) is chosen");
    }
    return resolve_path(game_directory,
                        std::string(client) + "\\" + std::string(k_game_process_name));
}

fs::path game_preferences_path(const fs::path& roaming_folder) {
    return resolve_path(roaming_folder, "Wargaming.net\\WorldOfTanks\\preferences.xml");
}

void start_game(const GameLaunch& launch) {
    if (launch.settings.sound_effects) {
        launch.sounds.play(launch.data.path(local_files::k_sound_game_start));
    }
    if (launch.settings.force_display_mode) {
        force_window_mode(launch);
    }
    if (launch.settings.auto_sixth_sense) {
        set_sixth_sense_sound(launch);
    }
    // Written before the start is tried, so this line alone does not show that the game ran. With
    // k_no_item the brackets are empty.
    launch.log.add_log_line("INFO: GAME START @ " + launch.game_directory.string() + " [" +
                            std::string(client_folder_name(launch.settings.client_index)) + "] - " +
                            format_default_date_time(std::chrono::system_clock::now()));
    try {
        run_game_executable(launch);
    } catch (const Error& error) {
        launch.log.add_log_line(std::string("ERROR: Game Start: ") + error.what());
    }
}

}  // namespace vorlix
