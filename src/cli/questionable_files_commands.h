#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// `questionable list`, `questionable delete NAME...`. Throws UsageError for arguments that fit
// neither.
void check_questionable_usage(const std::vector<std::string>& arguments);
// Prints the questionable files window's rows, after deleting the named rows for `delete`; 1
// when a name is not a row or its deletion failed.
int run_questionable_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
