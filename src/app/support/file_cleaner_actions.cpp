#include "app/support/file_cleaner_actions.h"

#include "app/app_state.h"

namespace vorlix {
namespace {

class CleanToView : public CleanProgress {
public:
    CleanToView(LiveLog& log, FileCleanerView& view) : m_log(log), m_view(view) {}

    void log(const std::string& line) override { m_log.add_log_line(line); }
    void option_done() override { m_view.advance_clean_progress(); }

private:
    LiveLog& m_log;
    FileCleanerView& m_view;
};

}  // namespace

bool clean_now(AppState& state, const std::string& game_directory, const CleanChoices& choices,
               FileCleanerView& view) {
    if (chosen_clean_count(choices) == 0) {
        return false;
    }
    CleanToView progress(state.log, view);
    clean_game_folders({game_directory, {}, choices}, progress);
    view.show_message("OK");
    return true;
}

}  // namespace vorlix
