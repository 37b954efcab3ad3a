/*
 * Lists the questionable files and deletes those named on the command line. Deletion goes through
 * the same action the window uses, with a view that just passes messages on to the session. Both
 * commands end by printing the rows as they stand then, so after `delete` the output shows what is
 * left.
 */
#include "cli/questionable_files_commands.h"

#include <algorithm>
#include <iostream>

#include "app/support/questionable_files_actions.h"
#include "cli/command_line.h"

namespace vorlix::cli {
namespace {

// The rows are printed by run_questionable_command once the work is over, so the calls that would
// refresh or hide parts of a window do nothing here.
class ConsoleQuestionableView : public QuestionableFilesView {
public:
    explicit ConsoleQuestionableView(CliSession& session) : m_session(session) {}

    void show_questionable_files(const std::vector<std::string>&) override {}
    void hide_questionable_files_warning() override {}
    void show_message(const std::string& text) override { m_session.show_message(text); }

private:
    CliSession& m_session;
};

// Each name deletes the first row written exactly so, as a click on that row would.
bool delete_named_rows(CliSession& session, const std::vector<std::string>& names) {
    ConsoleQuestionableView view(session);
    bool all_deleted = true;
    for (const std::string& name : names) {
        // Read afresh for each name because deletion goes by row index and a removed row shifts
        // the later ones. With rows A and B, deleting A moves B from index 1 to 0.
        const std::vector<std::string> rows = questionable_files(session.state());
        const auto row = std::find(rows.begin(), rows.end(), name);
        // A name without a row marks the command as failed, but the names after it are still
        // tried.
        if (row == rows.end()) {
            session.show_message("not a questionable file: " + name);
            all_deleted = false;
        } else if (!delete_questionable_file(session.state(),
                                             static_cast<std::size_t>(row - rows.begin()), view)) {
            all_deleted = false;
        }
    }
    return all_deleted;
}

}  // namespace

void check_questionable_usage(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        throw UsageError("questionable needs list or delete");
    }
    const std::string& what = arguments.front();
    if ((what == "list" && arguments.size() == 1) || (what == "delete" && arguments.size() > 1)) {
        return;
    }
    throw UsageError(what == "delete" ? "questionable delete needs file names"
                                      : "unknown questionable command " + what);
}

int run_questionable_command(CliSession& session, const std::vector<std::string>& arguments) {
    // For `list` the left side is true already, so delete_named_rows is not called.
    const bool done = arguments.front() == "list" ||
                      delete_named_rows(session, {arguments.begin() + 1, arguments.end()});
    for (const std::string& row : questionable_files(session.state())) {
        std::cout << row << '\n';
    }
    std::cout.flush();
    return done ? k_done : k_failed;
}

}  // namespace vorlix::cli
