#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "admin/admin_view.h"
#include "admin/catalog_settings.h"
#include "core/text_list.h"
#include "net/ftp_connection.h"

namespace vorlix {

struct AppState;

using AdminCatsView = AdminView;

// The checks an admin save runs after admin mode and before it touches the server (the admin
// session's own account and its version guard): the refusal to show, or nothing to go on.
using AdminPreflight = std::function<std::optional<std::string>()>;

// Where the "Cats" tab's saves go: a connection logged in and in the server base folder, and the
// checks before each save (none besides admin mode when empty).
struct AdminTarget {
    net::FtpConnection& connection;
    AdminPreflight preflight;
};

// The main connection of the state's session, with no further checks.
AdminTarget main_connection_target(AppState& state);

// Opens a session on the admin account (open_admin_session) and runs `save` with a target on its
// connection whose check is the version guard: the players' account may not write what every
// client reads. Outside admin mode the save itself refuses; a session that cannot be opened (no
// admin account, the backup server, a failed login) is logged and shown, and gives false.
bool save_through_admin_session(AppState& state, AdminCatsView& view,
                                const std::function<bool(const AdminTarget&)>& save);

// What the "Cats" tab shows when the form opens: the server settings as the start-up read them
// and the MultiUse list as last saved.
struct CatsTabContent {
    admin::CategoryEdit categories;
    std::vector<std::string> disabled_mods;
    std::vector<std::string> xvm_files;
    TextList multiuse;
};
// Throws vorlix::Error when the server settings lack a category line.
CatsTabContent load_cats_tab(const AppState& state);

// Each save below runs on the thread that runs the form's background work, only in admin mode,
// and refuses (shown, nothing sent) an entry that could not be read back by every client. It
// changes the server's newest settings_server.txt (admin::replace_server_settings), keeps the
// result as the state's server settings and shows "ok"; a failure is logged ("ERROR: " and its
// message) and shown, and leaves the server's file as it was. False when nothing was saved.

// "Save Cats on Server": lines 4 to 38, 40 to 74 and 77, through settings_server.txt in the
// local data folder.
bool save_categories(AppState& state, const AdminTarget& target, const admin::CategoryEdit& edit,
                     AdminCatsView& view);

// "save" below "disabled mods": the section of the non-empty lines, through
// Admin\settings_serverTEMP.txt.
bool save_disabled_mods(AppState& state, const AdminTarget& target,
                        const std::vector<std::string>& ids, AdminCatsView& view);

// "add xvm option file": `chosen` (nothing when the dialog was cancelled) is uploaded under its
// file name into the server base folder through net::upload_replacing and added to `names` when
// missing; then the section of `names` is saved as for the disabled mods.
bool save_xvm_option_files(AppState& state, const AdminTarget& target,
                           std::vector<std::string>& names,
                           const std::optional<std::filesystem::path>& chosen, AdminCatsView& view);

// The MultiUse list, saved locally on every change (Admin\MultiUseLocalSave.txt); a line that
// would leave the mod's folder is shown and nothing is saved.
bool save_multiuse(AppState& state, const TextList& lines, AdminCatsView& view);

}  // namespace vorlix
