#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// `clean [--screenshots] [--replays] [--updates] [--cache]`. Throws UsageError for any other
// argument.
void check_clean_usage(const std::vector<std::string>& arguments);
// "clean now" with those boxes ticked, on the current game directory; 0 when every ticked option
// was cleaned completely.
int run_clean_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
