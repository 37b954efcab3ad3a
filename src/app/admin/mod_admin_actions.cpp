#include "app/admin/mod_admin_actions.h"

#include <memory>

#include "app/admin/admin_access.h"

#include "app/app_state.h"
#include "platform/error.h"

namespace vorlix {

bool run_mod_admin_action(AppState& state, ModAdminView& view, bool add_changelog_line,
                          const std::function<void(const ModAdminContext&)>& action) {
    try {
        // The players' account may not write what every client reads: the changes go through a
        // session on the admin account, after the version guard.
        const std::unique_ptr<AdminSession> session = open_admin_session(state);
        session->require_started_version();
        const ModAdminContext context{session->connection(), state.data, view, add_changelog_line};
        action(context);
        state.mod_catalog = fetch_server_catalog(context);
    } catch (const Error& error) {
        view.log(std::string("ERROR: ") + error.what());
        view.show_message(error.what());
        return false;
    }
    return true;
}

}  // namespace vorlix
