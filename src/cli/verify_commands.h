#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// `verify [--repair]`: the installed mods of the profile compared with the game and their cache,
// and with --repair the damaged ones installed again. Exit status 0 when every mod is whole (after
// the repair), 1 when a file is missing or changed and was not repaired. Throws UsageError for
// other arguments.
void check_verify_usage(const std::vector<std::string>& arguments);
int run_verify_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
