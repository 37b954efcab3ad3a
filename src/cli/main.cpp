#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/mod_startup_hooks.h"
#include "app/shell_port.h"
#include "app/startup_sequence.h"
#include "cli/command_line.h"
#include "cli/console_view.h"
#include "core/file_bytes.h"
#include "platform/data_folder.h"
#include "platform/error.h"
#include "platform/game_locations.h"
#include "platform/process.h"
#include "platform/program_path.h"
#include "platform/single_instance.h"
#include "platform/system_language.h"

namespace {

using namespace vorlix;

// Exit status: 0 done, 1 refused or failed, 2 could not start.
constexpr int k_done = 0;
constexpr int k_failed = 1;
constexpr int k_not_started = 2;

int run_start(AppState& state) {
    cli::ConsoleStartupView view(state, std::cerr);
    PlatformShell shell(state.config.game.runner);
    const StartupEnvironment environment{
        shell, platform::current_executable(), platform::game_directory_candidates(),
        platform::system_language_name(), platform::is_process_running};
    ModStartupHooks hooks;
    return run_startup_sequence(state, view, environment, hooks) == StartupResult::completed
               ? k_done
               : k_failed;
}

int run(const std::vector<std::string>& arguments) {
    cli::CommandLine line;
    try {
        line = cli::parse_command_line(arguments);
        if (line.command != "start" || !line.arguments.empty()) {
            throw cli::UsageError("unknown command " + line.command);
        }
    } catch (const cli::UsageError& error) {
        std::cerr << "vorlix-cli: " << error.what() << "\n" << cli::k_usage;
        return k_not_started;
    }

    AppConfig config;
    std::filesystem::path data_dir;
    std::optional<platform::SingleInstanceLock> lock;
    try {
        config = line.config
                     ? parse_app_config(read_file_bytes(*line.config), line.config->string())
                     : load_app_config();
        data_dir = line.data_dir ? *line.data_dir : platform::local_data_folder();
        std::filesystem::create_directories(data_dir);
        lock = platform::SingleInstanceLock::try_acquire_file(data_dir / "vorlix.lock");
    } catch (const std::exception& error) {
        std::cerr << "vorlix-cli: " << error.what() << "\n";
        return k_not_started;
    }
    if (!lock) {
        std::cerr << "vorlix-cli: another Vorlix program is working on " << data_dir.string()
                  << "\n";
        return k_not_started;
    }

    AppState state(std::move(config), LocalData(data_dir));
    state.log.set_sink(std::make_shared<cli::ConsoleLogSink>(std::cout));
    try {
        return run_start(state);
    } catch (const std::exception& error) {
        std::cerr << "vorlix-cli: " << error.what() << "\n";
        return k_failed;
    }
}

}  // namespace

int main(int argc, char** argv) {
    return run({argv + 1, argv + argc});
}
