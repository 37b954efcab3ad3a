#include "app/support/changelog_actions.h"

#include <memory>

#include "app/admin/admin_access.h"

#include "app/app_state.h"
#include "net/upload_replacing.h"
#include "platform/error.h"
#include "support/changelog.h"

namespace vorlix {
namespace {

constexpr std::string_view k_saved_message = "OK";

}  // namespace

ChangelogText changelog_text(const AppState& state) {
    return {server_changes_newest_first(state.server_settings, state.data.code_page()),
            program_release_notes()};
}

bool save_changelog(AppState& state, const std::vector<std::string>& shown_lines,
                    ChangelogSaveView& view) {
    if (!state.mode.admin) {
        return false;
    }
    try {
        TextList settings = state.server_settings;
        store_server_changes(settings, shown_lines, state.data.code_page());
        const std::filesystem::path local = state.data.path(local_files::k_server_settings);
        save_text_list(local, settings);
        // The players' account may not write what every client reads.
        const std::unique_ptr<AdminSession> session = open_admin_session(state);
        session->require_started_version();
        state.server_settings = std::move(settings);
        net::upload_replacing(session->connection(), local,
                              std::string(local_files::k_server_settings));
    } catch (const Error& error) {
        view.log(std::string("ERROR: ") + error.what());
        view.show_message(error.what());
        return false;
    }
    view.show_message(std::string(k_saved_message));
    return true;
}

}  // namespace vorlix
