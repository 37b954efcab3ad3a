#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// `admin disabled set ID...`, `admin categories set --main KEY... [--single KEY...]
// [--columns N]`, `admin multiuse set PATH...`, `admin xvm set FILE...`. Throws UsageError for
// arguments that fit none.
void check_admin_catalog_usage(const std::vector<std::string>& arguments);
// Refused (status 1) outside admin mode; prints what the admin form would log and show.
int run_admin_catalog_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
