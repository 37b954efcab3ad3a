/*
 * Sends a bug report or uninstalls the program, both from named options. Each command has a set of
 * OptionRules, and parse_options turns the arguments into a map from option name to its values, or
 * throws UsageError. The check and run functions parse the same arguments separately, so the
 * check's work is repeated and not passed on. The console views forward messages to the session
 * and leave the window-only steps empty.
 */
#include "cli/support_commands.h"

#include <charconv>
#include <iostream>
#include <map>
#include <set>

#include "app/support/bug_report_actions.h"
#include "app/support/uninstall_actions.h"
#include "cli/command_line.h"
#include "support/bug_report.h"
#include "support/uninstall.h"

namespace vorlix::cli {
namespace {

using Arguments = std::vector<std::string>;
using Options = std::map<std::string, std::vector<std::string>, std::less<>>;

// A name in repeatable must be in with_value as well, because parse_options looks there first and
// calls anything else unknown. Names in required are looked up after the whole line has been read.
struct OptionRules {
    std::set<std::string, std::less<>> with_value;
    std::set<std::string, std::less<>> repeatable;
    std::set<std::string, std::less<>> flags;
    std::set<std::string, std::less<>> required;
};

// Values keep their order: `--attach a --attach b` ends as one entry holding a and b.
Options parse_options(std::string_view command, const Arguments& arguments,
                      const OptionRules& rules) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (rules.flags.contains(name)) {
            // Indexing creates an entry with no values, and its presence is the whole meaning of a
            // flag. Giving the flag twice changes nothing.
            options[name];
            continue;
        }
        if (!rules.with_value.contains(name)) {
            throw UsageError(std::string(command) + ": unknown argument " + name);
        }
        // Tested before the value is read below, as the option may be the last argument.
        if (i + 1 >= arguments.size()) {
            throw UsageError(std::string(command) + ": " + name + " needs a value");
        }
        if (options.contains(name) && !rules.repeatable.contains(name)) {
            throw UsageError(std::string(command) + ": " + name + " is given twice");
        }
        // The increment consumes the value, so the loop does not see it as an option. In `--text
        // --yes` the second word is therefore the text and not the flag.
        options[name].push_back(arguments[++i]);
    }
    for (const std::string& name : rules.required) {
        if (!options.contains(name)) {
            throw UsageError(std::string(command) + ": " + name + " is missing");
        }
    }
    return options;
}

// The whole text has to be an unsigned number: "-1", "3a" and a value too large for size_t all
// throw. The upper limit is left to the caller.
std::size_t index_value(std::string_view command, std::string_view name, const std::string& text) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        throw UsageError(std::string(command) + ": " + std::string(name) +
                         " needs a number from 0, not " + text);
    }
    return value;
}

// The braces follow the field order of OptionRules: with value, repeatable, flags, required. The
// static object is built on the first call, so the returned reference stays valid afterwards.
const OptionRules& report_rules() {
    static const OptionRules rules{{"--name", "--category", "--text", "--attach"},
                                   {"--attach"},
                                   {},
                                   {"--name", "--category", "--text"}};
    return rules;
}

const OptionRules& uninstall_rules() {
    static const OptionRules rules{{"--reason", "--text"}, {}, {"--yes"}, {"--reason"}};
    return rules;
}

// An absent option reads as an empty string. It must not be asked for a flag such as --yes, whose
// entry holds no values for front() to return.
std::string option_value(const Options& options, std::string_view name) {
    const auto it = options.find(name);
    return it == options.end() ? std::string() : it->second.front();
}

// The support window's steps as lines: its messages on the error stream.
class ConsoleBugReportView : public BugReportView {
public:
    explicit ConsoleBugReportView(CliSession& session) : m_session(session) {}
    void show_message(const std::string& text) override { m_session.show_message(text); }
    void drop_down_categories() override {}
    void thank_reporter() override { m_session.show_message(std::string(k_report_thanks_message)); }
    void clear_report_form() override {}

private:
    CliSession& m_session;
};

class ConsoleUninstallView : public UninstallView {
public:
    explicit ConsoleUninstallView(CliSession& session) : m_session(session) {}
    void show_message(const std::string& text) override { m_session.show_message(text); }
    // Nothing to end here: the command returns its exit status to its caller instead.
    void end_program() override {}

private:
    CliSession& m_session;
};

}  // namespace

void check_report_usage(const Arguments& arguments) {
    const Options options = parse_options("report", arguments, report_rules());
    // Called for its exception; the number is worked out again when the report is sent.
    index_value("report", "--category", option_value(options, "--category"));
}

int run_report_command(CliSession& session, const Arguments& arguments) {
    const Options options = parse_options("report", arguments, report_rules());
    BugReportForm form;
    form.name = option_value(options, "--name");
    form.category = index_value("report", "--category", option_value(options, "--category"));
    form.description = option_value(options, "--text");
    // --attach is optional, so it may have no entry, and the form then keeps its empty list of
    // attachments.
    if (const auto it = options.find("--attach"); it != options.end()) {
        form.attachments.assign(it->second.begin(), it->second.end());
    }
    ConsoleBugReportView view(session);
    AppState& state = session.state();
    try {
        const std::optional<std::uint64_t> ticket =
            send_bug_report(state, saved_settings_values(state), form, view);
        // No ticket means the report was not sent. The view is what carries messages during
        // sending, so none is added here.
        if (!ticket) {
            return k_failed;
        }
        // The ticket goes to standard output by itself, so a script can read it from there; endl
        // flushes it at once.
        std::cout << *ticket << std::endl;
        return k_done;
    } catch (const std::exception& error) {
        session.show_message(error.what());
        return k_failed;
    }
}

void check_uninstall_usage(const Arguments& arguments) {
    const Options options = parse_options("uninstall", arguments, uninstall_rules());
    const std::size_t reason =
        index_value("uninstall", "--reason", option_value(options, "--reason"));
    // Reasons count from 0, so the highest valid index is one below the size: with five reasons, 4
    // passes and 5 throws.
    if (reason >= default_uninstall_reasons().size()) {
        throw UsageError("uninstall: --reason needs a number from 0 to " +
                         std::to_string(default_uninstall_reasons().size() - 1));
    }
}

int run_uninstall_command(CliSession& session, const Arguments& arguments) {
    const Options options = parse_options("uninstall", arguments, uninstall_rules());
    AppState& state = session.state();
    // Without --yes the command prints a preview and returns before uninstall_vorlix can be
    // reached. --reason is required even then, because the option rules apply to both forms.
    if (!options.contains("--yes")) {
        try {
            const UninstallPreview preview = preview_uninstall(state);
            for (const std::filesystem::path& path : preview.deleted) {
                std::cout << "would delete: " << path.string() << '\n';
            }
            for (const std::string& file : preview.moved_aside) {
                std::cout << "would move aside: " << file << '\n';
            }
            std::cout.flush();
            return k_done;
        } catch (const std::exception& error) {
            session.show_message(error.what());
            return k_failed;
        }
    }
    UninstallChoice choice;
    choice.reason = index_value("uninstall", "--reason", option_value(options, "--reason"));
    choice.other_text = option_value(options, "--text");
    ConsoleUninstallView view(session);
    // uninstall_vorlix takes a report view besides its own, so both console views are needed for
    // the one call.
    ConsoleBugReportView report_view(session);
    return uninstall_vorlix(state, saved_settings_values(state), choice, view, report_view)
               ? k_done
               : k_failed;
}

}  // namespace vorlix::cli
