/*
 * Runs one console command from argument parsing to exit status. First the line is parsed and the
 * command's usage checked, then the configuration, data folder and lock are obtained, and only
 * then is the session started and the command run. A failure in the first two stages returns
 * k_not_started; a failed session start, or an exception from the session or command, returns
 * k_failed. The command table links each name to its check and run functions, and admin is divided
 * further by its arguments.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/program_info.h"
#include "cli/admin_catalog_commands.h"
#include "cli/admin_mod_commands.h"
#include "cli/admin_server_commands.h"
#include "cli/admin_skin_commands.h"
#include "cli/cli_session.h"
#include "cli/command_line.h"
#include "cli/console_view.h"
#include "cli/file_cleaner_commands.h"
#include "cli/mods_commands.h"
#include "cli/news_commands.h"
#include "cli/profiles_commands.h"
#include "cli/questionable_files_commands.h"
#include "cli/skins_commands.h"
#include "cli/support_commands.h"
#include "cli/verify_commands.h"
#include "core/file_bytes.h"
#include "platform/data_folder.h"
#include "platform/single_instance.h"

namespace {

using namespace vorlix;
using cli::k_done;
using cli::k_failed;
using cli::k_not_started;

// A command's arguments are checked before the start-up, so that a typing error costs no
// connection; the command itself runs after it.
struct Command {
    std::string_view name;
    void (*check_usage)(const std::vector<std::string>&);
    int (*run)(cli::CliSession&, const std::vector<std::string>&);
};

void check_start_usage(const std::vector<std::string>& arguments) {
    if (!arguments.empty()) {
        throw cli::UsageError("start takes no arguments");
    }
}

// The session has already been started when this is called, so nothing is left to do.
int run_start(cli::CliSession&, const std::vector<std::string>&) {
    return k_done;
}

// `admin mod ...` is the "Mods" tab's; block, reports, news and the like the server tabs';
// `admin skin ...` the skin panel's and `admin language ...` the language editor's; the other
// admin lists are the "Cats" tab's.
bool is_mod_admin(const std::vector<std::string>& arguments) {
    // The empty test comes first because arguments[0] must not be read from an empty list; bare
    // "admin" thus falls through to the later groups.
    return !arguments.empty() && arguments[0] == "mod";
}

bool is_skin_admin(const std::vector<std::string>& arguments) {
    return !arguments.empty() && (arguments[0] == "skin" || arguments[0] == "language");
}

void check_admin_usage(const std::vector<std::string>& arguments) {
    if (is_mod_admin(arguments)) {
        // The cli:: prefix is needed: without it the name would find the enclosing function, which
        // would call itself.
        cli::check_admin_usage(arguments);
    } else if (is_skin_admin(arguments)) {
        cli::check_admin_skin_usage(arguments);
    } else if (cli::is_server_admin_command(arguments)) {
        cli::check_server_admin_usage(arguments);
    } else {
        cli::check_admin_catalog_usage(arguments);
    }
}

// Tests the groups in the same order as check_admin_usage. Keep the two in step, or arguments
// checked by one group could be run by another.
int run_admin(cli::CliSession& session, const std::vector<std::string>& arguments) {
    if (is_mod_admin(arguments)) {
        return cli::run_admin_command(session, arguments);
    }
    if (is_skin_admin(arguments)) {
        return cli::run_admin_skin_command(session, arguments);
    }
    if (cli::is_server_admin_command(arguments)) {
        return cli::run_server_admin_command(session, arguments);
    }
    return cli::run_admin_catalog_command(session, arguments);
}

constexpr Command k_commands[] = {
    {"start", check_start_usage, run_start},
    {"mods", cli::check_mods_usage, cli::run_mods_command},
    {"options", cli::check_options_usage, cli::run_options_command},
    {"verify", cli::check_verify_usage, cli::run_verify_command},
    {"skins", cli::check_skins_usage, cli::run_skins_command},
    {"profiles", cli::check_profiles_usage, cli::run_profiles_command},
    {"play", cli::check_play_usage, cli::run_play_command},
    {"replay", cli::check_replay_usage, cli::run_replay_command},
    {"clean", cli::check_clean_usage, cli::run_clean_command},
    {"questionable", cli::check_questionable_usage, cli::run_questionable_command},
    {"report", cli::check_report_usage, cli::run_report_command},
    {"uninstall", cli::check_uninstall_usage, cli::run_uninstall_command},
    {"news", cli::check_news_usage, cli::run_news_command},
    {"changelog", cli::check_changelog_usage, cli::run_changelog_command},
    {"admin", check_admin_usage, run_admin},
};

// Returns a reference into the constant table, so the caller may keep its address. The usage check
// runs before the return, so a command that comes back has had its arguments accepted.
const Command& find_command(const cli::CommandLine& line) {
    for (const Command& command : k_commands) {
        if (command.name == line.command) {
            command.check_usage(line.arguments);
            return command;
        }
    }
    throw cli::UsageError("unknown command " + line.command);
}

int run(const std::vector<std::string>& arguments) {
    cli::CommandLine line;
    const Command* command = nullptr;
    try {
        line = cli::parse_command_line(arguments);
        // Help and version are answered before the command is looked up, so they need neither a
        // valid command nor the data folder or lock.
        if (line.help) {
            std::cout << cli::cli_usage();
            return k_done;
        }
        if (line.version) {
            std::cout << "vorlix-cli " << program_version() << "\n";
            return k_done;
        }
        command = &find_command(line);
    } catch (const cli::UsageError& error) {
        // The usage text follows the error only here; later failures print just their message.
        std::cerr << "vorlix-cli: " << error.what() << "\n" << cli::cli_usage();
        return k_not_started;
    }

    AppConfig config;
    std::filesystem::path data_dir;
    // Declared at function level so that the lock outlives the state and session below and is
    // released only when run() returns.
    std::optional<platform::SingleInstanceLock> lock;
    try {
        // A file named on the command line replaces the default configuration; its path is also
        // handed to the parser.
        config = line.config
                     ? parse_app_config(read_file_bytes(*line.config), line.config->string())
                     : load_app_config();
        data_dir = line.data_dir ? *line.data_dir : platform::local_data_folder();
        // Must precede the lock, whose file lies in this folder. A folder that already exists is
        // not an error.
        std::filesystem::create_directories(data_dir);
        lock = platform::SingleInstanceLock::try_acquire_file(data_dir / "vorlix.lock");
    } catch (const std::exception& error) {
        std::cerr << "vorlix-cli: " << error.what() << "\n";
        return k_not_started;
    }
    // An empty result means the lock was not obtained, which is reported apart from the exceptions
    // caught above.
    if (!lock) {
        std::cerr << "vorlix-cli: another Vorlix program is working on " << data_dir.string()
                  << "\n";
        return k_not_started;
    }

    AppState state(std::move(config), data_dir);
    // Set before the session is created, so that lines logged during its start-up are printed too.
    state.log.set_sink(std::make_shared<cli::ConsoleLogSink>(std::cout));
    try {
        cli::CliSession session(state, line.profile, std::cerr);
        if (!session.start()) {
            return k_failed;
        }
        return command->run(session, line.arguments);
    } catch (const std::exception& error) {
        std::cerr << "vorlix-cli: " << error.what() << "\n";
        return k_failed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Builds the argument list from an iterator range that skips the program name: "vorlix-cli
    // mods list" gives "mods" and "list".
    return run({argv + 1, argv + argc});
}
