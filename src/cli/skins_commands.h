#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// `skins list`, `skins install NAME...`, `skins remove NAME...`, `skins remove-all`. Throws
// UsageError for arguments that fit none of them.
void check_skins_usage(const std::vector<std::string>& arguments);
// Runs a checked command after the start-up; returns the exit status.
int run_skins_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
