#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

// `news [--page N]`: every news entry of the display language in paging order, or the page N
// alone. Throws UsageError for other arguments.
void check_news_usage(const std::vector<std::string>& arguments);
int run_news_command(CliSession& session, const std::vector<std::string>& arguments);

// `changelog`: the changelog window's text, the server's changes newest first, then the
// program's release notes.
void check_changelog_usage(const std::vector<std::string>& arguments);
int run_changelog_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
