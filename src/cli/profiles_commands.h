#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// `profiles list`, `profiles switch NAME|--vanilla`, `profiles new NAME [MOD_ID...]`,
// `profiles copy`, `profiles rename OLD NEW`, `profiles delete NAME`, `profiles export FILE`,
// `profiles import FILE NAME [--use-skins]`. Throws UsageError for arguments that fit none.
void check_profiles_usage(const std::vector<std::string>& arguments);
// Runs a checked command after the start-up; returns the exit status.
int run_profiles_command(CliSession& session, const std::vector<std::string>& arguments);

// `play [--vanilla|--light|--normal|--profile NAME]`.
void check_play_usage(const std::vector<std::string>& arguments);
int run_play_command(CliSession& session, const std::vector<std::string>& arguments);

// `replay [--user FILE_NAME]`.
void check_replay_usage(const std::vector<std::string>& arguments);
int run_replay_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
