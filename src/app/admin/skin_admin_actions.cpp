/*
 * Runs the skin panel's actions against the server and keeps the skin catalog in AppState in step
 * with them. Each admin_ function wraps its work in a lambda; run_skin_admin_action opens the
 * session, builds the context and turns an Error into false. In between, run_catalog_action stores
 * a returned catalog and tells a refusal from a success. Reuploading the catalog skips that layer
 * and stores its list itself.
 */
#include "app/admin/skin_admin_actions.h"

#include <algorithm>
#include <memory>

#include "app/admin/admin_access.h"
#include "app/app_state.h"
#include "platform/error.h"
#include "skins/skin_catalog.h"

namespace vorlix {

bool run_skin_admin_action(AppState& state, AdminView& view, bool add_changelog_line,
                           const std::function<void(const SkinAdminContext&)>& action) {
    try {
        const std::unique_ptr<AdminSession> session = open_admin_session(state);
        session->require_started_version();
        SkinAdminContext context{*session, state.data, view, {}};
        // Without the flag, changelog keeps the empty value from the braces above. With it, the
        // lambda refers to the local session, so the context must not be used after the action
        // returns.
        if (add_changelog_line) {
            context.changelog = [&](const std::string& line) {
                // The vorlix:: is needed: the bool parameter of the same name hides the function,
                // and an unqualified call would not compile.
                vorlix::add_changelog_line(state, *session, line);
            };
        }
        action(context);
    } catch (const Error& error) {
        view.log(std::string("ERROR: ") + error.what());
        view.show_message(error.what());
        return false;
    }
    return true;
}

bool run_catalog_action(
    AppState& state, AdminView& view, bool add_changelog_line,
    const std::function<std::optional<SkinAdminResult>(const SkinAdminContext&)>& action) {
    bool done = false;
    const bool ran = run_skin_admin_action(
        state, view, add_changelog_line, [&](const SkinAdminContext& context) {
            const std::optional<SkinAdminResult> result = action(context);
            // Three outcomes: no result gives false; a result without a catalog gives true and
            // leaves memory alone; a result with one gives true and replaces the catalog. If the
            // action throws, this is not reached and the old catalog stays.
            if (result && result->catalog) {
                state.skin_catalog = *result->catalog;
            }
            done = result.has_value();
        });
    return ran && done;
}

bool admin_upload_skin(AppState& state, AdminView& view, const SkinArchiveUpload& upload,
                       bool add_changelog_line) {
    return run_catalog_action(
        state, view, add_changelog_line,
        [&](const SkinAdminContext& context) { return upload_skin_archive(context, upload); });
}

bool admin_delete_skin(AppState& state, AdminView& view, const SkinDeletion& deletion,
                       bool add_changelog_line) {
    return run_catalog_action(state, view, add_changelog_line,
                              [&](const SkinAdminContext& context) {
                                  // The wrap gives the lambda the optional return type that
                                  // run_catalog_action expects.
                                  return std::optional(delete_skin(context, deletion));
                              });
}

bool admin_rename_skin(AppState& state, AdminView& view, const SkinRename& rename) {
    return run_catalog_action(state, view, false, [&](const SkinAdminContext& context) {
        return std::optional(rename_skin(context, rename));
    });
}

bool admin_accept_user_skin(AppState& state, AdminView& view, const UserSkinAcceptance& acceptance,
                            bool add_changelog_line) {
    return run_catalog_action(
        state, view, add_changelog_line,
        [&](const SkinAdminContext& context) { return accept_user_skin(context, acceptance); });
}

bool admin_reupload_skin_catalog(AppState& state, AdminView& view) {
    // Set when a catalog came back: the action can run without an error and still send nothing,
    // which must return false.
    bool sent = false;
    const bool done =
        run_skin_admin_action(state, view, false, [&](const SkinAdminContext& context) {
            if (std::optional<TextList> catalog = reupload_skin_catalog(context)) {
                state.skin_catalog = std::move(*catalog);
                sent = true;
            }
        });
    return done && sent;
}

std::vector<std::string> catalog_tank_names(const TextList& catalog) {
    std::vector<std::string> names;
    for (const SkinRecord& record : skin_records(catalog)) {
        // Converted before sorting, so order and duplicates go by the shown text.
        names.push_back(display_name(record.tank_name));
    }
    std::sort(names.begin(), names.end());
    // unique drops adjacent repeats only, hence the sort before it: "T-34", "IS", "T-34" sorts to
    // "IS", "T-34", "T-34" and ends as "IS", "T-34".
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace vorlix
