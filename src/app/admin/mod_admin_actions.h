#pragma once

#include <functional>

#include "admin/mod_admin.h"

namespace vorlix {

struct AppState;

// Runs one action of the admin form's "Mods" tab over the main connection, which the start-up
// left logged in and in the server base folder. The admin mode and the program-version check
// are the caller's, before this runs. A failure is logged ("ERROR: " and its message) and shown;
// the server files already uploaded stay. Afterwards the program's catalog is the server's newest,
// so the form's lists show the change. False when the action failed.
bool run_mod_admin_action(AppState& state, ModAdminView& view, bool add_changelog_line,
                          const std::function<void(const ModAdminContext&)>& action);

}  // namespace vorlix
