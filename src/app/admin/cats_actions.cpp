#include "app/admin/cats_actions.h"

#include <memory>

#include "app/admin/admin_access.h"

#include <algorithm>

#include "admin/multiuse_list.h"
#include "admin/server_settings_upload.h"
#include "app/app_state.h"
#include "core/server_settings.h"
#include "net/upload_replacing.h"
#include "platform/error.h"

namespace vorlix {
namespace {

constexpr std::string_view k_saved_message = "ok";
constexpr std::string_view k_not_admin = "the admin form works in admin mode only";
constexpr std::string_view k_settings_work_file = "Admin\\settings_serverTEMP.txt";

// A failed save ends with the error's own message, logged and shown.
bool report_failure(const Error& error, AdminCatsView& view) {
    view.log(std::string("ERROR: ") + error.what());
    view.show_message(error.what());
    return false;
}

// Admin mode, then the target's own checks; the refusal is shown.
bool admitted(const AppState& state, const AdminTarget& target, AdminCatsView& view) {
    if (!state.mode.admin) {
        view.show_message(std::string(k_not_admin));
        return false;
    }
    if (target.preflight) {
        if (const std::optional<std::string> refusal = target.preflight()) {
            view.show_message(*refusal);
            return false;
        }
    }
    return true;
}

bool refused(const std::optional<std::string>& fault, AdminCatsView& view) {
    if (fault) {
        view.show_message(*fault);
    }
    return fault.has_value();
}

bool change_server_settings(AppState& state, const AdminTarget& target, std::string_view work_file,
                            const std::function<void(TextList&)>& edit, AdminCatsView& view) {
    try {
        state.data.create_admin_folder();
        state.server_settings =
            admin::replace_server_settings(target.connection, state.data.path(work_file), edit);
    } catch (const Error& error) {
        return report_failure(error, view);
    }
    view.show_message(std::string(k_saved_message));
    return true;
}

}  // namespace

AdminTarget main_connection_target(AppState& state) {
    return {state.connections.main, {}};
}

bool save_through_admin_session(AppState& state, AdminCatsView& view,
                                const std::function<bool(const AdminTarget&)>& save) {
    if (!state.mode.admin) {
        return save(main_connection_target(state));
    }
    std::unique_ptr<AdminSession> session;
    try {
        session = open_admin_session(state);
    } catch (const Error& error) {
        return report_failure(error, view);
    }
    AdminSession& admin = *session;
    return save({admin.connection(), [&admin]() -> std::optional<std::string> {
                     try {
                         admin.require_started_version();
                     } catch (const AdminRefused& refusal) {
                         return refusal.what();
                     }
                     return std::nullopt;
                 }});
}

CatsTabContent load_cats_tab(const AppState& state) {
    const Categories categories = load_categories(state.server_settings);
    const ServerSections sections = parse_server_sections(state.server_settings);
    return {{categories.keys, categories.single_categories, categories.columns_text},
            sections.disabled_mods,
            sections.xvm_files,
            admin::load_multiuse_list(state.data).value_or(TextList{})};
}

bool save_categories(AppState& state, const AdminTarget& target, const admin::CategoryEdit& edit,
                     AdminCatsView& view) {
    if (!admitted(state, target, view) || refused(admin::category_edit_fault(edit), view)) {
        return false;
    }
    return change_server_settings(
        state, target, local_files::k_server_settings,
        [&](TextList& settings) { admin::store_categories(settings, edit); }, view);
}

bool save_disabled_mods(AppState& state, const AdminTarget& target,
                        const std::vector<std::string>& ids, AdminCatsView& view) {
    if (!admitted(state, target, view) || refused(admin::disabled_mods_fault(ids), view)) {
        return false;
    }
    return change_server_settings(
        state, target, k_settings_work_file,
        [&](TextList& settings) { admin::store_disabled_mods(settings, ids); }, view);
}

bool save_xvm_option_files(AppState& state, const AdminTarget& target,
                           std::vector<std::string>& names,
                           const std::optional<std::filesystem::path>& chosen,
                           AdminCatsView& view) {
    if (!admitted(state, target, view)) {
        return false;
    }
    std::vector<std::string> listed = names;
    if (chosen) {
        const std::string name = chosen->filename().string();
        if (refused(admin::xvm_file_name_fault(name), view)) {
            return false;
        }
        try {
            net::upload_replacing(target.connection, *chosen, name);
        } catch (const Error& error) {
            return report_failure(error, view);
        }
        if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
            listed.push_back(name);
        }
        names = listed;
    }
    for (const std::string& listed_name : listed) {
        if (!listed_name.empty() && refused(admin::xvm_file_name_fault(listed_name), view)) {
            return false;
        }
    }
    return change_server_settings(
        state, target, k_settings_work_file,
        [&](TextList& settings) { admin::store_xvm_files(settings, listed); }, view);
}

bool save_multiuse(AppState& state, const TextList& lines, AdminCatsView& view) {
    if (!state.mode.admin) {
        view.show_message(std::string(k_not_admin));
        return false;
    }
    if (refused(admin::multiuse_list_fault(lines), view)) {
        return false;
    }
    try {
        admin::save_multiuse_list(state.data, lines);
    } catch (const Error& error) {
        return report_failure(error, view);
    }
    return true;
}

}  // namespace vorlix
