/*
 * Turns the options of the clean command into a set of choices, runs the cleaner and compares its
 * progress with the number of choices. The same parser serves the usage check and the run, so both
 * accept the same options.
 */
#include "cli/file_cleaner_commands.h"

#include "app/support/file_cleaner_actions.h"
#include "cli/command_line.h"

namespace vorlix::cli {
namespace {

// Ties an option's text to the CleanChoices flag it sets, through a pointer to member; a new
// option needs one more row in the table below and no change to the parser.
struct CleanOption {
    std::string_view name;
    bool CleanChoices::*choice;
};

constexpr CleanOption k_clean_options[] = {
    {"--screenshots", &CleanChoices::screenshots},
    {"--replays", &CleanChoices::replays},
    {"--updates", &CleanChoices::update_files},
    {"--cache", &CleanChoices::cache},
};

CleanChoices clean_choices(const std::vector<std::string>& arguments) {
    CleanChoices choices;
    for (const std::string& argument : arguments) {
        bool known = false;
        for (const CleanOption& option : k_clean_options) {
            if (argument == option.name) {
                // Order does not matter, and repeating an option only sets the same flag again.
                choices.*option.choice = true;
                known = true;
            }
        }
        if (!known) {
            throw UsageError("unknown clean option " + argument);
        }
    }
    return choices;
}

class ConsoleCleanerView : public FileCleanerView {
public:
    explicit ConsoleCleanerView(CliSession& session) : m_session(session) {}

    void advance_clean_progress() override { ++m_done; }
    void show_message(const std::string& text) override { m_session.show_message(text); }

    std::size_t done() const { return m_done; }

private:
    CliSession& m_session;
    std::size_t m_done = 0;
};

}  // namespace

void check_clean_usage(const std::vector<std::string>& arguments) {
    // The choices are dropped; only the exception for an unknown option matters here.
    clean_choices(arguments);
}

int run_clean_command(CliSession& session, const std::vector<std::string>& arguments) {
    const CleanChoices choices = clean_choices(arguments);
    ConsoleCleanerView view(session);
    clean_now(session.state(), session.state().game_directory, choices, view);
    // Success is judged by the count of progress calls: with two options chosen and one call
    // received, the command fails.
    return view.done() == chosen_clean_count(choices) ? k_done : k_failed;
}

}  // namespace vorlix::cli
