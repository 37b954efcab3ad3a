#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "admin/admin_session.h"
#include "admin/admin_view.h"

namespace vorlix {

struct AppState;
class ShellPort;

inline constexpr std::string_view k_no_admin_mode_refusal =
    "admin actions need admin mode (the [admin] code in vorlix.ini and ADMIN.txt)";

// Whether admin controls and commands exist at all: only in admin mode, which needs the admin
// code. Both front ends ask before they show or run anything admin.
bool admin_reachable(const AppState& state);

// Why the admin form, reached in admin mode, must close as it opens: over the backup server.
std::optional<std::string> admin_form_refusal(const AppState& state);

// Admin\ in the data folder.
std::filesystem::path admin_work_folder(const AppState& state);

// A session on the admin account in the server base folder, with the main connection's host,
// port and TLS. Throws AdminRefused outside admin mode, over the backup server and without an
// admin account, before anything reaches the server; vorlix::Error when the login fails.
std::unique_ptr<AdminSession> open_admin_session(AppState& state);

// Opens a session (open_admin_session) and runs `action` on it, on the thread that runs the
// form's background work. A refusal or a failure is logged ("ERROR: " and its message) and shown;
// what reached the server before stays. False when it failed.
bool run_admin_action(AppState& state, AdminView& view,
                      const std::function<void(AdminSession&)>& action);

// AdminSession::append_changelog_line, whose newest settings become the ones held in memory.
void add_changelog_line(AppState& state, AdminSession& session, const std::string& line);

// A step's folder below the work folder, emptied or created and shown in the file manager for
// the admin to fill.
void open_prepared_folder(ShellPort& shell, const std::filesystem::path& folder);

}  // namespace vorlix
