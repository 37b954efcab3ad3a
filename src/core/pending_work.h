#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix {

// Work on the game's mod folders and the profile files that must not stay half-done: each kind
// leaves a marker file in the data folder, written (crash-safe) before the work and removed after
// it, so that the next start finds an interrupted one and finishes it before anything else.
enum class PendingWork {
    // A profile switch: the profile's name, or nothing for the game without mods (a profile may
    // be called "none").
    profile_switch,
    // A profile import: nothing while the archive is extracted, then the name and whether the
    // archive's favourite skins are taken (k_archive_skins_taken).
    profile_import,
    // An options save of installed mods: the profile, then the mods whose choices were saved.
    options_save,
    // A batch install: the profile, then the mods of the batch.
    install,
};

namespace local_files {
inline constexpr std::string_view k_switch_pending = "SWITCH_PENDING.txt";
inline constexpr std::string_view k_import_pending = "IMPORT_PENDING.txt";
inline constexpr std::string_view k_options_pending = "OPTIONS_PENDING.txt";
inline constexpr std::string_view k_install_pending = "INSTALL_PENDING.txt";
}  // namespace local_files

inline constexpr std::string_view k_archive_skins_taken = "use-skins";

std::string_view pending_work_marker(PendingWork work);

// Writes the marker with `lines` (in the data folder's code page), replacing an older one.
// Throws vorlix::Error when it cannot be written: the work must not start unmarked.
void mark_work_pending(const LocalData& data, PendingWork work, const TextList& lines);

// The marker's lines, or nothing when no such work is pending. Throws vorlix::Error when the
// marker cannot be read.
std::optional<TextList> pending_work(const LocalData& data, PendingWork work);

// The work is done (or given up with its error reported); nothing happens when no marker is
// there. Throws vorlix::Error when the marker cannot be deleted.
void clear_pending_work(const LocalData& data, PendingWork work);

// Takes out the temporary files that copies into `folder` or below it left when they were
// interrupted (platform::k_atomic_temp_marker in their names). Links to folders are not followed.
void remove_stray_temps_below(const std::filesystem::path& folder);

}  // namespace vorlix
