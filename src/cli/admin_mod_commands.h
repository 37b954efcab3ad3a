#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// admin mod add|update|media|rename|move|delete|version: the admin form's "Mods" tab actions,
// only in admin mode (ADMIN.txt holding the admin code of vorlix.ini).
void check_admin_usage(const std::vector<std::string>& arguments);
int run_admin_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
