#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// Whether the admin words are one of the commands below: block, unblock, reports, stats, news,
// preset.
bool is_server_admin_command(const std::vector<std::string>& arguments);

// `admin block [--beta] --message TEXT [--picture FILE] [--language L]`, `admin unblock
// [--beta]`, `admin reports list|show N|delete N`, `admin stats`, `admin news add --language L
// --title T --text X [--picture FILE]`, `admin preset set light|normal FILE.VX2C`. Throws
// UsageError for arguments that fit none.
void check_server_admin_usage(const std::vector<std::string>& arguments);
// Refused (status 1) outside admin mode and without the admin account; prints what the admin
// form would log and show, and what its lists would hold on standard output.
int run_server_admin_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
