/*
 * Connects the game-runner port to the operating system by passing each start, with the runner
 * words kept from construction, to the platform layer, whose errors reach the caller.
 */
#include "profiles/game_ports.h"

#include "platform/shell.h"

namespace vorlix {

PlatformGameRunner::PlatformGameRunner(std::vector<std::string> runner)
    : m_runner(std::move(runner)) {}

void PlatformGameRunner::run(const std::filesystem::path& executable,
                             const std::vector<std::string>& arguments,
                             const std::optional<std::filesystem::path>& working_folder) {
    platform::run_executable(m_runner, executable, arguments, working_folder);
}

}  // namespace vorlix
