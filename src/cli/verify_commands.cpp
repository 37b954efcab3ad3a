/*
 * Checks the installed mods of the session's profile and, on request, repairs them. The command
 * line is reduced to one yes or no, and verify_and_repair_mods does the work with a keep-alive and
 * a progress view that ignores its calls. The exit status comes from whether the outcome is whole.
 */
#include "cli/verify_commands.h"

#include "app/mods/verify_mods.h"
#include "cli/command_line.h"
#include "core/local_data.h"
#include "net/keep_alive.h"

namespace vorlix::cli {
namespace {

constexpr std::string_view k_repair_option = "--repair";

// The console shows the log lines; a bar has no place between them.
struct NoProgress : VerifyProgressView {
    void begin_progress(std::size_t) override {}
    void set_progress(std::size_t) override {}
};

}  // namespace

void check_verify_usage(const std::vector<std::string>& arguments) {
    if (arguments.empty() || (arguments.size() == 1 && arguments.front() == k_repair_option)) {
        return;
    }
    throw UsageError("verify takes only " + std::string(k_repair_option));
}

int run_verify_command(CliSession& session, const std::vector<std::string>& arguments) {
    AppState& state = session.state();
    net::KeepAlive keep_alive(state.connections.main,
                              state.data.path(local_files::k_keep_alive_probe), session.view());
    NoProgress progress;
    // The check lets through nothing but --repair, so having any argument means that a repair is
    // wanted.
    const VerifyOutcome outcome = verify_and_repair_mods(state, session.profile_name(),
                                                         !arguments.empty(), keep_alive, progress);
    return outcome.whole() ? k_done : k_failed;
}

}  // namespace vorlix::cli
