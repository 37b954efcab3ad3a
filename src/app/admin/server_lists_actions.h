#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "admin/admin_view.h"
#include "admin/file_replacement.h"
#include "core/text_list.h"
#include "profiles/start_screen.h"
#include "support/uninstall.h"

namespace vorlix {

struct AppState;

// The "UNINSTALL STATISTIC" and "Presets" tabs' actions, each on the thread that runs the form's
// background work, through a session on the admin account (run_admin_action).

struct UninstallStatistic {
    TextList lines;
    UninstallSummary summary;
};
// "Refresh": UNINSTALL_STAT.txt through UNINSTALLS_Admin.txt, which goes again at once.
std::optional<UninstallStatistic> refresh_uninstall_statistic(AppState& state, AdminView& view);

// "delete list": the statistic replaced by the single line "START - <today>"; "OK".
bool clear_uninstall_statistic(AppState& state, AdminView& view);

// "upload new Minimal config" / "upload new Standart config": a profile export as the preset's
// server archive; "OK uploaded <name>". An archive that is not in the profile-export layout is
// refused before anything is sent: every client's import would refuse it.
bool upload_preset(AppState& state, AdminView& view, const PresetProfile& preset,
                   const std::filesystem::path& archive);

// "OK, replace all" of the "FILE TOOLS" tab, on the admin's own disk and only in admin mode: a
// fault is shown and nothing is copied. Returns the number of files replaced.
std::size_t replace_files_on_disk(const AppState& state, const admin::FileReplacement& replacement,
                                  admin::FileReplacementView& view);

}  // namespace vorlix
