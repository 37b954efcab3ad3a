#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// admin skin add|delete|rename|accept and admin language missing|set: the skin administration
// panel's and the language editor's actions, only in admin mode (ADMIN.txt holding the admin
// code of vorlix.ini) and on the admin account.
void check_admin_skin_usage(const std::vector<std::string>& arguments);
int run_admin_skin_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
