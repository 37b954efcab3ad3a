/*
 * Carries out admin actions on the uninstall statistic, the preset archives and the admin's own
 * disk. The server actions pass a lambda to run_admin_action, which supplies the session; results
 * leave through captured variables, and the success message waits for its return value. Both
 * statistic actions share one local copy as a stopover, deleted once used. The disk replacement
 * opens no session, so it checks admin mode itself.
 */
#include "app/admin/server_lists_actions.h"

#include "app/admin/admin_access.h"
#include "app/app_state.h"
#include "core/date_time.h"
#include "core/file_ops.h"
#include "platform/error.h"
#include "profiles/profile_archive.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_statistic_copy = "UNINSTALLS_Admin.txt";
constexpr std::string_view k_cleared_statistic_prefix = "START - ";

// The date part of the program's date and time text.
std::string today_text() {
    const std::string now = current_date_time_text();
    // Without a space, find gives npos and substr returns the whole text.
    return now.substr(0, now.find(' '));
}

}  // namespace

std::optional<UninstallStatistic> refresh_uninstall_statistic(AppState& state, AdminView& view) {
    // Filled by the lambda's last statement, so a transfer or read that throws leaves it empty;
    // that is why the bool of run_admin_action can be dropped.
    std::optional<UninstallStatistic> statistic;
    run_admin_action(state, view, [&](AdminSession& session) {
        const fs::path copy = state.data.path(k_statistic_copy);
        session.connection().get(std::string(k_uninstall_statistic), copy);
        TextList lines = load_marked_text_list(copy, state.data.code_page());
        delete_file_if_exists(copy);
        statistic = UninstallStatistic{lines, summarize_uninstall_statistic(lines)};
    });
    return statistic;
}

bool clear_uninstall_statistic(AppState& state, AdminView& view) {
    const bool done = run_admin_action(state, view, [&](AdminSession& session) {
        const fs::path copy = state.data.path(k_statistic_copy);
        save_utf16_text_list(copy, {std::string(k_cleared_statistic_prefix) + today_text()});
        session.replace_file(copy, std::string(k_uninstall_statistic));
        delete_file_if_exists(copy);
    });
    if (done) {
        view.show_message("OK");
    }
    return done;
}

bool upload_preset(AppState& state, AdminView& view, const PresetProfile& preset,
                   const fs::path& archive) {
    const bool done = run_admin_action(state, view, [&](AdminSession& session) {
        require_profile_archive_entries(archive);
        // The server file may lie in a folder that does not exist yet, so the folders come before
        // the transfer.
        session.make_parent_folders(std::string(preset.server_file));
        session.replace_file(archive, std::string(preset.server_file));
    });
    if (done) {
        view.show_message("OK uploaded " + archive.filename().string());
    }
    return done;
}

std::size_t replace_files_on_disk(const AppState& state, const admin::FileReplacement& replacement,
                                  admin::FileReplacementView& view) {
    if (!admin_reachable(state)) {
        view.show_message(std::string(k_no_admin_mode_refusal));
        return 0;
    }
    // A value here is the text of a refusal; an empty optional lets the replacement go ahead.
    if (const std::optional<std::string> fault = admin::file_replacement_fault(replacement)) {
        view.show_message(*fault);
        return 0;
    }
    return admin::replace_files_everywhere(replacement, view);
}

}  // namespace vorlix
