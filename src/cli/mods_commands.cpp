/*
 * Lists mods, or switches them on and off through an editor session opened for the one command.
 * check_mods_usage must accept the arguments first, because run_mods_command reads the first one
 * and treats whatever is neither list nor enable as disable. The ids keep the order in which they
 * were typed.
 */
#include "cli/mods_commands.h"

#include <iostream>

#include "app/mods/mod_overview.h"
#include "app/mods/mod_ticks.h"
#include "cli/command_line.h"
#include "cli/editor_session.h"

namespace vorlix::cli {
namespace {

// Prints one mod per line with tab-separated fields: id, category, name and state.
int list_mods(CliSession& session) {
    for (const ModOverviewRow& row : mod_overview(session.state(), session.profile_name())) {
        std::cout << row.id << '\t' << row.category << '\t' << row.name << '\t' << row.state
                  << '\n';
    }
    std::cout.flush();
    return k_done;
}

int enable_mods(CliSession& session, const std::vector<std::string>& ids) {
    EditorSession editor_session(session);
    // The result is kept before the editor is closed, so marks dropped on closing do not alter the
    // exit status.
    const bool enabled = enable_mods_in_editor(session, editor_session, ids);
    editor_session.close();
    return enabled ? k_done : k_failed;
}

int disable_mods(CliSession& session, const std::vector<std::string>& ids) {
    EditorSession editor_session(session);
    // Checked before any mod is unticked; this path returns without calling close().
    if (!editor_session.has_profile()) {
        session.show_message("No profile: name one with --profile NAME");
        return k_failed;
    }
    const bool removed = untick_mods(editor_session.editing(), ids);
    editor_session.close();
    return removed ? k_done : k_failed;
}

}  // namespace

bool enable_mods_in_editor(CliSession&, EditorSession& editor_session,
                           const std::vector<std::string>& ids) {
    return tick_and_install_mods(editor_session.editing(), editor_session.keep_alive(),
                                 editor_session.batch_view(), ids);
}

void check_mods_usage(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        throw UsageError("mods needs list, enable or disable");
    }
    const std::string& what = arguments.front();
    if (what == "list" && arguments.size() == 1) {
        return;
    }
    if ((what == "enable" || what == "disable") && arguments.size() > 1) {
        return;
    }
    // "mods enable" without ids is told that ids are missing, while an unknown word such as "mods
    // foo" is named in the error.
    throw UsageError(what == "enable" || what == "disable" ? "mods " + what + " needs mod ids"
                                                           : "unknown mods command " + what);
}

int run_mods_command(CliSession& session, const std::vector<std::string>& arguments) {
    // Skips the subcommand word; forming begin() + 1 requires at least one argument.
    const std::vector<std::string> ids(arguments.begin() + 1, arguments.end());
    if (arguments.front() == "list") {
        return list_mods(session);
    }
    return arguments.front() == "enable" ? enable_mods(session, ids) : disable_mods(session, ids);
}

}  // namespace vorlix::cli
