/*
 * Lists skins and installs or removes them by name or all at once. The usage check admits four
 * commands and demands names for `install` and `remove` alone; the run function relies on that and
 * picks one of three helpers. The two that change skins hand the work to the skin actions, with a
 * ConsoleSkinView writing to the session's error stream, and turn the returned bool into an exit
 * status.
 */
#include "cli/skins_commands.h"

#include <iostream>

#include "app/skins/skin_actions.h"
#include "cli/command_line.h"
#include "cli/console_skin_views.h"
#include "net/keep_alive.h"

namespace vorlix::cli {
namespace {

int list_skins(CliSession& session) {
    for (const SkinOverviewRow& row : skin_overview(session.state())) {
        // Five tab-separated columns, the last being "installed" or "-", so the output can be
        // split by a script.
        std::cout << row.country << '\t' << row.skin_class << '\t' << display_name(row.tank_name)
                  << '\t' << display_name(row.skin_name) << '\t'
                  << (row.installed ? "installed" : "-") << '\n';
    }
    std::cout.flush();
    return k_done;
}

int switch_named_skins(CliSession& session, const std::vector<std::string>& names,
                       SkinSwitchAction action) {
    AppState& state = session.state();
    // Installing and removing both go through switch_skins, which takes a keep-alive; it is built
    // for this call and ends with it.
    net::KeepAlive keep_alive(state.connections.main,
                              state.data.path(local_files::k_keep_alive_probe), session.view());
    ConsoleSkinView view(state, session.errors());
    return switch_skins(state, keep_alive, names, action, view) ? k_done : k_failed;
}

int remove_every_skin(CliSession& session) {
    ConsoleSkinView view(session.state(), session.errors());
    return remove_all_skins(session.state(), view) ? k_done : k_failed;
}

}  // namespace

void check_skins_usage(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        throw UsageError("skins needs list, install, remove or remove-all");
    }
    const std::string& what = arguments.front();
    if ((what == "list" || what == "remove-all") && arguments.size() == 1) {
        return;
    }
    if ((what == "install" || what == "remove") && arguments.size() > 1) {
        return;
    }
    throw UsageError(what == "install" || what == "remove" ? "skins " + what + " needs skin names"
                                                           : "unknown skins command " + what);
}

int run_skins_command(CliSession& session, const std::vector<std::string>& arguments) {
    const std::string& what = arguments.front();
    // The command word is skipped. For `list` and `remove-all` the result is empty, since the
    // check allows nothing after them.
    const std::vector<std::string> names(arguments.begin() + 1, arguments.end());
    if (what == "list") {
        return list_skins(session);
    }
    if (what == "remove-all") {
        return remove_every_skin(session);
    }
    // Just `install` and `remove` can get this far, so one comparison is enough to tell them
    // apart.
    return switch_named_skins(
        session, names, what == "install" ? SkinSwitchAction::install : SkinSwitchAction::remove);
}

}  // namespace vorlix::cli
