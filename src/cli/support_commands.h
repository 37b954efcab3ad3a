#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// `report --name NAME --category INDEX --text TEXT [--attach FILE]...`. Throws UsageError for
// arguments that fit none.
void check_report_usage(const std::vector<std::string>& arguments);
// Sends the report; the last line printed is the ticket number alone.
int run_report_command(CliSession& session, const std::vector<std::string>& arguments);

// `uninstall --reason INDEX [--text TEXT] [--yes]`; without --yes it only prints what would go.
void check_uninstall_usage(const std::vector<std::string>& arguments);
int run_uninstall_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
