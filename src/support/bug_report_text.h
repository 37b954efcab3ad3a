#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix {

// What the report text says about the player, the program and the machine, gathered by the
// caller from the support window, the settings window and the state.
struct BugReportFacts {
    std::string reporter;
    std::string version;
    std::string date_text;
    // The game's roaming folder (preferences.xml below Wargaming.net\WorldOfTanks).
    std::filesystem::path roaming_folder;
    bool news_at_start = false;
    bool log_at_start = false;
    bool sounds = false;
    bool force_display = false;
    // The display mode box's item text; nothing when no item is selected.
    std::optional<std::string> display_mode;
    bool beta = false;
    bool tls = false;
    std::string category;
    std::string description;
    // The game directory as the settings window shows it.
    std::string game_directory;
    // "win32" or "win64", as chosen in the settings window.
    std::string client_folder;
    std::string game_version;
    // The folder that a Windows drive letter ('c' to 'z') names here.
    std::function<std::filesystem::path(char)> drive_folder;
};

// The report text, one entry a line, in the order and wording the server's readers know. Builds
// the log copies pythonVX.log (game directory and client folder) and xvmVX.log beside the logs
// they copy; remove_bug_report_log_copies takes them away again. Reading the log history and the
// game's logs is allowed to fail (the report then lacks that part); the file lists say
// "Directory not found: " for a missing folder, and a missing drive gives no names.
TextList build_bug_report_text(const BugReportFacts& facts, const LocalData& data);

// Deletes the log copies that build_bug_report_text made, where they exist; errors ignored.
void remove_bug_report_log_copies(const std::filesystem::path& game_directory,
                                  std::string_view client_folder) noexcept;

}  // namespace vorlix
