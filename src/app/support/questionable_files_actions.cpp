#include "app/support/questionable_files_actions.h"

#include <exception>

#include "app/app_state.h"
#include "support/questionable_files.h"

namespace vorlix {

std::vector<std::string> questionable_files(const AppState& state) {
    return state.server ? state.server->questionable_files : std::vector<std::string>{};
}

bool delete_questionable_file(AppState& state, std::size_t row, QuestionableFilesView& view) {
    if (!state.server || row >= state.server->questionable_files.size()) {
        return false;
    }
    std::vector<std::string>& rows = state.server->questionable_files;
    if (!rows[row].empty()) {
        try {
            delete_questionable_entry(state.game_directory, rows[row]);
        } catch (const std::exception& error) {
            state.log.add_log_line(std::string("ERROR: questionable files, ") + error.what());
            view.show_message(error.what());
            return false;
        }
    }
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
    view.show_questionable_files(rows);
    if (rows.empty()) {
        view.hide_questionable_files_warning();
    }
    return true;
}

}  // namespace vorlix
