#include "cli/admin_server_commands.h"

#include <iostream>
#include <map>
#include <set>

#include "app/admin/blocked_server_actions.h"
#include "app/admin/bug_report_admin_actions.h"
#include "app/admin/news_admin_actions.h"
#include "app/admin/server_lists_actions.h"
#include "cli/command_line.h"
#include "cli/console_admin_view.h"

namespace vorlix::cli {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;

// One admin line: the words that are no option, and the options' values ("" for a flag).
struct ServerAdminLine {
    std::string command;
    Arguments words;
    std::map<std::string, std::string> options;

    std::optional<std::string> option(const std::string& name) const {
        const auto found = options.find(name);
        return found == options.end() ? std::nullopt : std::optional(found->second);
    }
};

struct CommandShape {
    const char* command;
    std::set<std::string> value_options;
    std::set<std::string> flags;
    std::set<std::string> required;
};

const std::vector<CommandShape>& command_shapes() {
    static const std::vector<CommandShape> shapes{
        {"block", {"--message", "--picture", "--language"}, {"--beta"}, {"--message"}},
        {"unblock", {}, {"--beta"}, {}},
        {"reports", {}, {}, {}},
        {"stats", {}, {}, {}},
        {"news",
         {"--language", "--title", "--text", "--picture"},
         {},
         {"--language", "--title", "--text"}},
        {"preset", {}, {}, {}},
    };
    return shapes;
}

const CommandShape* shape_of(const std::string& command) {
    for (const CommandShape& shape : command_shapes()) {
        if (command == shape.command) {
            return &shape;
        }
    }
    return nullptr;
}

ServerAdminLine parse_line(const Arguments& arguments) {
    ServerAdminLine line;
    line.command = arguments.at(0);
    const CommandShape& shape = *shape_of(line.command);
    for (std::size_t index = 1; index < arguments.size(); ++index) {
        const std::string& word = arguments[index];
        if (shape.value_options.count(word)) {
            if (index + 1 >= arguments.size()) {
                throw UsageError("admin " + line.command + ": " + word + " needs a value");
            }
            line.options[word] = arguments[++index];
        } else if (shape.flags.count(word)) {
            line.options[word] = "";
        } else if (word.starts_with("--")) {
            throw UsageError("admin " + line.command + ": unknown argument " + word);
        } else {
            line.words.push_back(word);
        }
    }
    for (const std::string& required : shape.required) {
        if (!line.option(required)) {
            throw UsageError("admin " + line.command + " needs " + required);
        }
    }
    return line;
}

void check_words(const ServerAdminLine& line) {
    const Arguments& words = line.words;
    const auto wrong = [&] { return UsageError("admin " + line.command + ": wrong arguments"); };
    if (line.command == "reports") {
        const bool list = words.size() == 1 && words[0] == "list";
        const bool numbered = words.size() == 2 && (words[0] == "show" || words[0] == "delete");
        if (!list && !numbered) {
            throw wrong();
        }
        if (numbered && !parse_report_number(words[1])) {
            throw UsageError("admin reports: not a report number: " + words[1]);
        }
    } else if (line.command == "news") {
        if (words.size() != 1 || words[0] != "add") {
            throw wrong();
        }
    } else if (line.command == "preset") {
        if (words.size() != 3 || words[0] != "set" ||
            (words[1] != "light" && words[1] != "normal")) {
            throw wrong();
        }
    } else if (!words.empty()) {
        throw wrong();
    }
}

// A message given on one command line holds its lines with "\n".
TextList message_lines(const std::string& text) {
    TextList lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::optional<fs::path> path_option(const ServerAdminLine& line, const std::string& name) {
    const std::optional<std::string> value = line.option(name);
    return value ? std::optional<fs::path>(*value) : std::nullopt;
}

bool run_reports(AppState& state, AdminView& view, const ServerAdminLine& line) {
    if (line.words[0] == "list") {
        const auto numbers = list_bug_reports(state, view);
        if (numbers) {
            for (const std::uint64_t number : *numbers) {
                std::cout << number << "\n";
            }
        }
        return numbers.has_value();
    }
    const std::uint64_t number = *parse_report_number(line.words[1]);
    if (line.words[0] == "delete") {
        return delete_bug_report(state, view, number);
    }
    const std::optional<OpenedReport> report = open_bug_report(state, view, number);
    if (report) {
        for (const std::string& text_line : report->text) {
            std::cout << text_line << "\n";
        }
        for (const std::string& name : report->attachments) {
            std::cout << "attachment: " << name << "\n";
        }
        if (report->has_config) {
            std::cout << "config: " << number << ".VX2C\n";
        }
    }
    return report.has_value();
}

bool run_stats(AppState& state, AdminView& view) {
    const std::optional<UninstallStatistic> statistic = refresh_uninstall_statistic(state, view);
    if (statistic) {
        for (const std::string& text_line : statistic->lines) {
            std::cout << text_line << "\n";
        }
        std::cout << "uninstalls: " << statistic->summary.uninstalls << "\n";
        for (const auto& [reason, count] : statistic->summary.reasons) {
            std::cout << count << " " << reason << "\n";
        }
    }
    return statistic.has_value();
}

}  // namespace

bool is_server_admin_command(const Arguments& arguments) {
    return !arguments.empty() && shape_of(arguments[0]) != nullptr;
}

void check_server_admin_usage(const Arguments& arguments) {
    check_words(parse_line(arguments));
}

int run_server_admin_command(CliSession& session, const Arguments& arguments) {
    AppState& state = session.state();
    ConsoleAdminView view(session);
    const ServerAdminLine line = parse_line(arguments);
    bool done = false;
    if (line.command == "block" || line.command == "unblock") {
        BlockChange change;
        change.beta = line.option("--beta").has_value();
        change.blocked = line.command == "block";
        if (const auto message = line.option("--message")) {
            change.message = message_lines(*message);
        }
        change.language = line.option("--language");
        change.picture = path_option(line, "--picture");
        done = vorlix::change_block(state, view, change);
    } else if (line.command == "reports") {
        done = run_reports(state, view, line);
    } else if (line.command == "stats") {
        done = run_stats(state, view);
    } else if (line.command == "news") {
        const NewsEntryDraft draft{*line.option("--language"), *line.option("--title"),
                                   message_lines(*line.option("--text")),
                                   path_option(line, "--picture")};
        if (const std::optional<int> number = add_news_entry(state, view, draft)) {
            std::cout << "news entry " << *number << "\n";
            done = true;
        }
    } else {
        const PresetProfile& preset = line.words[1] == "light" ? k_light_preset : k_normal_preset;
        done = upload_preset(state, view, preset, fs::path(line.words[2]));
    }
    return done ? k_done : k_failed;
}

}  // namespace vorlix::cli
