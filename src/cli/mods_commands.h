#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// `mods list`, `mods enable ID...`, `mods disable ID...`. Throws UsageError for arguments that
// fit none of them.
void check_mods_usage(const std::vector<std::string>& arguments);
// Runs a checked command after the start-up; returns the exit status.
int run_mods_command(CliSession& session, const std::vector<std::string>& arguments);

// `options show ID`, `options set ID K=INDEX...`.
void check_options_usage(const std::vector<std::string>& arguments);
int run_options_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
