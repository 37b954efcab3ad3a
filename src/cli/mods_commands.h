#pragma once

#include <string>
#include <vector>

#include "cli/cli_session.h"

namespace vorlix::cli {

class EditorSession;

// `mods list`, `mods enable ID...`, `mods disable ID...`. Throws UsageError for arguments that
// fit none of them.
void check_mods_usage(const std::vector<std::string>& arguments);
// Runs a checked command after the start-up; returns the exit status.
int run_mods_command(CliSession& session, const std::vector<std::string>& arguments);

// Ticks each id on in order with the editor's rules, then presses install (the batch to its
// end). True when every tick was accepted and the batch completed.
bool enable_mods_in_editor(CliSession& session, EditorSession& editor_session,
                           const std::vector<std::string>& ids);

// `options show ID`, `options set ID K=INDEX...`.
void check_options_usage(const std::vector<std::string>& arguments);
int run_options_command(CliSession& session, const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
