#include "app/admin/mod_admin_actions.h"

#include "app/app_state.h"
#include "platform/error.h"

namespace vorlix {

bool run_mod_admin_action(AppState& state, ModAdminView& view, bool add_changelog_line,
                          const std::function<void(const ModAdminContext&)>& action) {
    const ModAdminContext context{state.connections.main, state.data, view, add_changelog_line};
    try {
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
