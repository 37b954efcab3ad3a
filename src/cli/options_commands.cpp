/*
 * Prints the options of one mod or saves new choices for them. check_options_usage parses each
 * K=INDEX purely for the exception it may throw, and run_options_command parses them again to
 * build the list it saves, so nothing is carried between the two. The run function reads arguments
 * by position without testing their count, so the check must have passed first. Showing reads a
 * model and prints it, while setting goes through an EditorSession.
 */
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <utility>

#include "app/mods/mod_options_actions.h"
#include "cli/command_line.h"
#include "cli/editor_session.h"
#include "cli/mods_commands.h"
#include "mods/option_catalog.h"
#include "platform/error.h"

namespace vorlix::cli {
namespace {

// The whole text has to be one non-negative int. "12x" fails because parsing stops before the end,
// "-3" fails on its sign, and a value too large for int comes back as an error from from_chars.
std::optional<int> parse_number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// K=INDEX
PanelChoice parse_setting(const std::string& argument) {
    // The split is at the first '=', so "2=0" gives option 2 and item 0, while "2=1=3" leaves
    // "1=3" as the index and is refused.
    const std::size_t equals = argument.find('=');
    const std::optional<int> option =
        equals == std::string::npos ? std::nullopt
                                    : parse_number(std::string_view(argument).substr(0, equals));
    const std::optional<int> item =
        equals == std::string::npos ? std::nullopt
                                    : parse_number(std::string_view(argument).substr(equals + 1));
    // Options count from 1 and items from 0, hence a lower bound for the option alone.
    if (!option || !item || *option < 1 || *option > k_max_options) {
        throw UsageError("option choice " + argument + " is not K=INDEX with K from 1 to " +
                         std::to_string(k_max_options));
    }
    return {*option, *item};
}

// Item lines start with a tab, which leaves their first column empty and sets them apart from the
// group line above them.
void print_groups(const std::vector<OptionGroup>& groups) {
    for (const OptionGroup& group : groups) {
        std::cout << group.number << '\t' << group.caption << '\t' << group.selected << '\n';
        for (std::size_t item = 0; item < group.items.size(); ++item) {
            std::cout << '\t' << item << '\t' << group.items[item] << '\n';
        }
    }
}

int show_options(CliSession& session, const std::string& mod_id) {
    ConsoleModEditorView messages(session.errors());
    const std::optional<ModOptionsModel> model =
        mod_options_to_show(session.state(), session.profile_name(), mod_id, messages);
    if (!model) {
        return k_failed;
    }
    // A model with pages has its groups printed page by page below; the model's own group list is
    // used just when there are no pages.
    if (model->pages.empty()) {
        print_groups(model->groups);
    }
    for (const OptionPage& page : model->pages) {
        std::cout << "page " << page.number << '\t' << page.caption << '\n';
        print_groups(page.groups);
    }
    std::cout.flush();
    return k_done;
}

int set_options(CliSession& session, const std::string& mod_id,
                const std::vector<PanelChoice>& choices) {
    EditorSession editor_session(session);
    const bool saved = save_mod_options(editor_session.editing(), mod_id, choices);
    // The outcome is read before the session is closed, and a failed save already decides it.
    const bool completed = saved && editor_session.batches_completed();
    editor_session.close();
    return completed ? k_done : k_failed;
}

}  // namespace

void check_options_usage(const std::vector<std::string>& arguments) {
    if (arguments.size() == 2 && arguments[0] == "show") {
        return;
    }
    if (arguments.size() > 2 && arguments[0] == "set") {
        for (std::size_t index = 2; index < arguments.size(); ++index) {
            parse_setting(arguments[index]);
        }
        return;
    }
    throw UsageError("options needs show ID or set ID K=INDEX...");
}

int run_options_command(CliSession& session, const std::vector<std::string>& arguments) {
    const std::string& mod_id = arguments[1];
    try {
        if (arguments[0] == "show") {
            return show_options(session, mod_id);
        }
        // The list is complete before set_options opens the editor session, so a malformed choice
        // stops the command before anything is edited.
        std::vector<PanelChoice> choices;
        for (std::size_t index = 2; index < arguments.size(); ++index) {
            choices.push_back(parse_setting(arguments[index]));
        }
        return set_options(session, mod_id, choices);
    } catch (const Error& error) {
        session.show_message(error.what());
        return k_failed;
    }
}

}  // namespace vorlix::cli
