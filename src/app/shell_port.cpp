/*
 * Forwards open and run requests to the platform layer, adding the stored runner and the
 * executable's own folder to each program start.
 */
#include "app/shell_port.h"

#include "platform/shell.h"

namespace vorlix {

PlatformShell::PlatformShell(std::vector<std::string> runner) : m_runner(std::move(runner)) {}

void PlatformShell::open(const std::string& link_or_file) {
    platform::open_with_shell(link_or_file);
}

void PlatformShell::run(const std::filesystem::path& executable) {
    platform::run_executable(m_runner, executable, {}, executable.parent_path());
}

}  // namespace vorlix
