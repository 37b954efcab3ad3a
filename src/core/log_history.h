#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vorlix {

class LiveLog;

// A profile window history longer than this is started afresh.
inline constexpr std::size_t k_profile_window_history_max_lines = 2000;
// A mod editor history longer than this is emptied before the run is appended.
inline constexpr std::size_t k_mod_editor_history_max_lines = 40000;

// Appends this run to VorlixLogHistory.txt when the profile window closes: the previous history,
// two empty lines, the live log and "INFO: CLOSE <caption> NOW (F1 onClose finish): <now_text>".
// A history of more than k_profile_window_history_max_lines lines is dropped first, so the file
// then looks as on the first run (two empty lines, the live log, the closing line). Throws
// vorlix::Error when the file cannot be read or written.
void append_profile_window_history(const std::filesystem::path& history_file, const LiveLog& log,
                                   const std::string& window_caption, const std::string& now_text);

// Appends this run to vxloghistory.log when the mod editor closes: a line with `now_text`, then
// the live log. A history of more than k_mod_editor_history_max_lines lines is emptied first.
// Failures are ignored: closing the editor must not stop on its history.
void append_mod_editor_history(const std::filesystem::path& history_file, const LiveLog& log,
                               const std::string& now_text) noexcept;

}  // namespace vorlix
