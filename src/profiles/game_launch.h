#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/local_settings.h"
#include "core/text_list.h"
#include "profiles/game_ports.h"

namespace vorlix {

// The game's own values for the sound of the sixth-sense perk, as it stores them in
// preferences.xml (pickled strings in Base64, five tabs deep).
inline constexpr std::string_view k_light_bulb_line =
    "\t\t\t\t\t<bulbVoices> UydsaWdodGJ1bGJfMDInCnAxCi4= </bulbVoices>";
inline constexpr std::string_view k_sixth_sense_line =
    "\t\t\t\t\t<bulbVoices> UydzaXh0aFNlbnNlJwpwMQou </bulbVoices>";
inline constexpr std::string_view k_settings_anchor_line = "\t\t\t\t<settings>";

inline constexpr std::string_view k_game_not_found_line = "ERROR: Cannot find WorldOfTanks.exe !";
inline constexpr std::string_view k_found_files_prefix = "DEBUG: This Files was found: ";

// The settings window's values that a game start reads.
struct GameLaunchSettings {
    bool sound_effects = true;
    bool force_display_mode = false;
    // k_display_windowed or k_display_full_screen; k_no_item leaves the window mode alone.
    int display_mode = k_display_full_screen;
    bool auto_sixth_sense = true;
    // k_client_win32 or k_client_win64; k_no_item fails the start (logged).
    int client_index = k_client_win32;
};

// The values as settings_local.txt holds them (lines 4, 7, 8, 9 and 10); a missing or unreadable
// line keeps the control's designed state, a client line that is no item gives k_no_item.
GameLaunchSettings game_launch_settings(const TextList& local_settings);

// "win32", "win64", or empty for k_no_item.
std::string_view client_folder_name(int client_index);

// <game>\<client>\WorldOfTanks.exe, found without regard to letter case. Throws vorlix::Error
// when no client is chosen.
std::filesystem::path game_executable_path(const std::filesystem::path& game_directory,
                                           int client_index);

// <roaming>\Wargaming.net\WorldOfTanks\preferences.xml, found without regard to letter case.
std::filesystem::path game_preferences_path(const std::filesystem::path& roaming_folder);

struct GameLaunch {
    const LocalData& data;
    std::filesystem::path game_directory;
    // The player's `[game] appdata` setting; empty finds the game's roaming folder from the game
    // directory.
    std::filesystem::path roaming_override;
    // Lines 92 and 93 hold the digests of the accepted game executables.
    const TextList& server_settings;
    GameLaunchSettings settings;
    LiveLog& log;
    GameRunner& runner;
    SoundPlayer& sounds;
};

// "Play Game": plays gamestart.wav, applies the forced window mode and the sixth-sense sound to
// the game's preferences.xml, then starts WorldOfTanks.exe of the chosen client in its own folder,
// or else the .exe of that folder whose digest the server accepts. Never throws: each failure is
// logged and the start goes on where it can. Callers test for a running game first.
void start_game(const GameLaunch& launch);

}  // namespace vorlix
