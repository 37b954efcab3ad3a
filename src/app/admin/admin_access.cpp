#include "app/admin/admin_access.h"

#include "app/app_state.h"
#include "app/shell_port.h"
#include "platform/error.h"

namespace vorlix {

bool admin_reachable(const AppState& state) {
    return state.mode.admin;
}

std::optional<std::string> admin_form_refusal(const AppState& state) {
    if (on_backup_server(state.connections.main.settings(), state.config.server.backup_user)) {
        return std::string(k_backup_server_refusal);
    }
    return std::nullopt;
}

std::filesystem::path admin_work_folder(const AppState& state) {
    return state.data.path(local_files::k_admin_folder);
}

std::unique_ptr<AdminSession> open_admin_session(AppState& state) {
    if (!admin_reachable(state)) {
        throw AdminRefused(std::string(k_no_admin_mode_refusal));
    }
    if (!state.admin_started_version) {
        state.admin_started_version = program_version_of(state.server_settings);
    }
    const AdminSessionSetup setup{state.connections.main.settings(),
                                  state.mode.base_dir,
                                  {state.config.admin.user, state.config.admin.password},
                                  state.config.server.backup_user,
                                  admin_work_folder(state),
                                  *state.admin_started_version,
                                  state.data.code_page()};
    return std::make_unique<AdminSession>(setup);
}

bool run_admin_action(AppState& state, AdminView& view,
                      const std::function<void(AdminSession&)>& action) {
    try {
        const std::unique_ptr<AdminSession> session = open_admin_session(state);
        action(*session);
    } catch (const Error& error) {
        view.log(std::string("ERROR: ") + error.what());
        view.show_message(error.what());
        return false;
    }
    return true;
}

void add_changelog_line(AppState& state, AdminSession& session, const std::string& line) {
    state.server_settings = session.append_changelog_line(line);
}

void open_prepared_folder(ShellPort& shell, const std::filesystem::path& folder) {
    prepare_work_folder(folder);
    shell.open(folder.string());
}

}  // namespace vorlix
