#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/local_data.h"
#include "core/text_list.h"
#include "net/ftp_connection.h"
#include "profiles/unmanaged_files.h"

namespace vorlix {

inline constexpr std::string_view k_uninstall_statistic = "UNINSTALL_STAT.txt";
inline constexpr std::string_view k_uninstall_complete_message = "UNINSTALL COMPLETE !";
inline constexpr std::string_view k_uninstall_reporter = "UNINSTALL USER";

// The reasons of the "Why you UNINSTALL ?" group, by index, before a language replaces them.
inline constexpr std::size_t k_uninstall_reason_too_few_options = 1;
inline constexpr std::size_t k_uninstall_reason_other = 5;
const std::array<std::string_view, 6>& default_uninstall_reasons();

// The description of the report that a crash reason sends by itself, or nothing for a reason
// that sends none.
std::optional<std::string> automatic_report_description(std::size_t reason);

// One line of the statistic: "<date and time> - <computer name> - <reason text>".
std::string uninstall_statistic_line(const std::string& date_text, const std::string& computer_name,
                                     const std::string& reason_text);

// How many uninstalls the statistic holds, and how many gave each reason, most given first. A
// line is an uninstall when it has the form of uninstall_statistic_line; the free text after an
// "Other" line and the "START - <date>" line of a cleared statistic are not.
struct UninstallSummary {
    std::size_t uninstalls = 0;
    std::vector<std::pair<std::string, std::size_t>> reasons;
};
UninstallSummary summarize_uninstall_statistic(const TextList& lines);

// Appends `lines` to the server's UNINSTALL_STAT.txt through the local UNINSTALLS.txt, saved as
// UTF-16 LE with byte-order mark. Any failure (no connection, no statistic on the server) skips
// the statistic silently.
void record_uninstall_statistic(net::FtpConnection& ftp, const LocalData& data,
                                const TextList& lines) noexcept;

// The places an uninstall touches.
struct UninstallPlaces {
    std::filesystem::path game_directory;
    std::string game_version;
    // The roaming folder above the data folder, where the log history waits while the data folder
    // goes.
    std::filesystem::path history_refuge;
};

// Whether the game directory may be emptied: an existing folder. Anything else (empty, "none")
// throws vorlix::Error before anything changes.
void require_uninstallable_game_directory(const std::filesystem::path& game_directory);

// The local steps of the uninstall, in order: files in the game's mod folders that no list
// records moved aside into the data folder's unmanaged\ (move_unmanaged_files); the log history
// moved to the refuge (replacing one there; errors ignored); the data folder deleted, all but its
// unmanaged\ folder, which holds the player's own files; the history moved back when the data
// folder is still there (errors ignored); res_mods\ and mods\ of the game deleted and created
// again with the empty version folders (creation errors ignored). Throws vorlix::Error with the
// failing deletion's message; what was done before stays done.
MovedAside remove_vorlix_files(const LocalData& data, const UninstallPlaces& places,
                               const std::tm& now);

}  // namespace vorlix
