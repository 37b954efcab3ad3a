#pragma once

#include "app/app_state.h"
#include "app/startup_view.h"

namespace vorlix {

// Log lines of the start-up when it finds work that a crash cut short (core/pending_work.h).
inline constexpr std::string_view k_finish_import_line =
    "INFO: Finishing the interrupted profile import: ";
inline constexpr std::string_view k_undo_import_line =
    "INFO: Undoing the interrupted profile import: its extracted files are removed";
inline constexpr std::string_view k_finish_switch_line =
    "INFO: Finishing the interrupted profile switch: ";
inline constexpr std::string_view k_finish_options_line =
    "INFO: Installing again with their saved options, after an interrupted options save: ";
inline constexpr std::string_view k_finish_install_line =
    "INFO: Installing again, after an interrupted install: ";

// The start-up's step for work a crash cut short, run once the game directory, the server
// settings and the profile list are there and before the game's mods are touched otherwise.
// Each kind is finished with a log line, in this order, and its marker cleared:
// - an import before its "save": undone, the extracted folders removed;
// - an import after it: the save again from the extracted folders (under the saved name, with the
//   archive's skins when they were taken), then the switch to the profile;
// - a switch: made again to the profile the marker names (the new-profile entry when it names
//   none or a profile no longer listed), which puts back what an interrupted switch left in
//   vx_backup and every recorded mod of the profile whole;
// - an options save, then a batch install, of the current profile: each of its mods installed
//   again from its cache (downloaded first when the cache is missing) with its saved options.
// Interrupted copies' temporary files in the game's mod folders and vx_backup go first. A failure
// is logged and the start-up goes on; only a marker that cannot be read or cleared throws.
void finish_interrupted_work(AppState& state, StartupView& view);

}  // namespace vorlix
