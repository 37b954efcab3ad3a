#include "app/support/uninstall_actions.h"

#include "app/app_state.h"
#include "core/date_time.h"
#include "platform/computer_name.h"
#include "profiles/unmanaged_files.h"
#include "support/uninstall.h"

#include <exception>

namespace vorlix {
namespace {

void send_automatic_report(AppState& state, const LocalSettingsValues& settings,
                           const std::string& description, BugReportView& report_view) noexcept {
    try {
        BugReportForm form;
        form.name = std::string(k_uninstall_reporter);
        form.category = 0;
        form.description = description;
        send_bug_report(state, settings, form, report_view, true);
    } catch (const std::exception&) {
        // The uninstall does not depend on the report.
    }
}

}  // namespace

std::vector<std::string> shown_uninstall_reasons(const AppState& state) {
    std::vector<std::string> reasons;
    for (std::size_t i = 0; i < default_uninstall_reasons().size(); ++i) {
        const std::optional<std::string>& translated = state.language_texts.uninstall_reasons.at(i);
        reasons.push_back(translated ? *translated : std::string(default_uninstall_reasons()[i]));
    }
    return reasons;
}

UninstallPreview preview_uninstall(const AppState& state) {
    const std::filesystem::path game = state.game_directory;
    require_uninstallable_game_directory(game);
    UninstallPreview preview;
    preview.deleted = {state.data.folder(), game / "res_mods", game / "mods"};
    preview.moved_aside =
        find_unmanaged_files(game, recorded_game_files(state.data, state.game_version));
    return preview;
}

bool uninstall_vorlix(AppState& state, const LocalSettingsValues& settings,
                      const UninstallChoice& choice, UninstallView& view,
                      BugReportView& report_view) {
    const std::vector<std::string> reasons = shown_uninstall_reasons(state);
    const std::string reason_text = choice.reason < reasons.size() ? reasons[choice.reason] : "";
    TextList statistic = {
        uninstall_statistic_line(current_date_time_text(), platform::computer_name(), reason_text)};
    if (choice.reason == k_uninstall_reason_other) {
        statistic.push_back(choice.other_text);
    }
    record_uninstall_statistic(state.connections.main, state.data, statistic);
    if (const std::optional<std::string> description =
            automatic_report_description(choice.reason)) {
        send_automatic_report(state, settings, *description, report_view);
    }
    const UninstallPlaces places{state.game_directory, state.game_version,
                                 state.data.folder().parent_path()};
    try {
        const MovedAside moved = remove_vorlix_files(state.data, places, current_local_time());
        if (!moved.files.empty()) {
            state.log.add_log_line(moved_aside_line(moved));
        }
    } catch (const std::exception& error) {
        view.show_message(error.what());
        return false;
    }
    view.show_message(std::string(k_uninstall_complete_message));
    state.flags.skip_log_history = true;
    view.end_program();
    return true;
}

}  // namespace vorlix
