#pragma once

#include <functional>
#include <string>
#include <vector>

#include "admin/skin_admin.h"
#include "admin/skin_user_uploads.h"

namespace vorlix {

struct AppState;

// Runs one action of the skin administration panel on a session on the admin account, after the
// version guard: the players' account may not write the skins every client reads. Outside admin
// mode, without an admin account and over the backup server nothing reaches the server. A
// failure is logged ("ERROR: " and its message) and shown; the server files already in place
// stay. With `add_changelog_line` the action's changelog line goes into the server settings,
// which become the ones held in memory. False when the action failed or was refused.
bool run_skin_admin_action(AppState& state, AdminView& view, bool add_changelog_line,
                           const std::function<void(const SkinAdminContext&)>& action);

// run_skin_admin_action for an action that may change the catalog: the catalog it returns
// becomes the skin catalog held in memory. False also when the action gave nothing (a refusal
// it showed).
bool run_catalog_action(
    AppState& state, AdminView& view, bool add_changelog_line,
    const std::function<std::optional<SkinAdminResult>(const SkinAdminContext&)>& action);

// The panel's actions on the state: a catalog the action changed becomes the skin catalog held
// in memory, so the browser's tank filter shows the change. False when nothing was done.
bool admin_upload_skin(AppState& state, AdminView& view, const SkinArchiveUpload& upload,
                       bool add_changelog_line);
bool admin_delete_skin(AppState& state, AdminView& view, const SkinDeletion& deletion,
                       bool add_changelog_line);
bool admin_rename_skin(AppState& state, AdminView& view, const SkinRename& rename);
bool admin_accept_user_skin(AppState& state, AdminView& view, const UserSkinAcceptance& acceptance,
                            bool add_changelog_line);
bool admin_reupload_skin_catalog(AppState& state, AdminView& view);

// The panel's tank list: every catalog tank once, as text to show, sorted.
std::vector<std::string> catalog_tank_names(const TextList& catalog);

}  // namespace vorlix
