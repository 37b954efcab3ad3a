#include "cli/mods_commands.h"

#include <filesystem>
#include <iostream>

#include "cli/command_line.h"
#include "cli/editor_session.h"
#include "core/server_settings.h"
#include "mods/mod_catalog.h"
#include "mods/mod_context.h"
#include "platform/error.h"

namespace vorlix::cli {
namespace {

bool is_installed(const ModContext& context, const std::string& mod_id) {
    try {
        return std::filesystem::exists(context.installed_list_path(mod_id));
    } catch (const Error&) {
        return false;  // an id or profile that names no file has nothing installed
    }
}

int list_mods(CliSession& session) {
    AppState& state = session.state();
    const ServerSections sections = parse_server_sections(state.server_settings);
    const ModContext context{state.data, state.game_directory, session.profile_name(), state.log,
                             state.mode.admin};
    const bool has_profile = !context.profile.empty();
    for (const std::string& line : state.mod_catalog) {
        const ModRecord record(line);
        if (!record.has_field(2)) {
            continue;  // a damaged line names no mod
        }
        std::string mod_state = "-";
        if (is_mod_disabled(sections, record.id())) {
            mod_state = "disabled";
        } else if (has_profile && is_installed(context, record.id())) {
            mod_state = "installed";
        }
        std::cout << record.id() << '\t' << record.category() << '\t' << record.name() << '\t'
                  << mod_state << '\n';
    }
    std::cout.flush();
    return k_done;
}

// Ticks the mod on as a click on its check box does. True when the editor accepted it: the item
// is ticked afterwards (an installed or marked mod is ticked already and stays so).
bool tick_on(CliSession& session, EditorSession& editor_session, const std::string& mod_id) {
    ModEditor& editor = editor_session.editor();
    const std::optional<std::size_t> index = editor_session.select_mod(mod_id);
    if (!index) {
        return false;
    }
    if (editor.items()[*index].ticked) {
        return true;
    }
    if (!editor.items()[*index].enabled) {
        session.show_message("The mod " + mod_id + " is disabled by the server");
        return false;
    }
    editor.tick_item(*index, true);
    if (!editor.items()[*index].ticked) {
        return false;
    }
    // Option mode 0 shows the panel; the console accepts what it was filled with.
    if (editor.options_panel().shown()) {
        editor.options_panel().press_save();
    }
    return true;
}

int enable_mods(CliSession& session, const std::vector<std::string>& ids) {
    EditorSession editor_session(session);
    const bool enabled = enable_mods_in_editor(session, editor_session, ids);
    editor_session.close();
    return enabled ? k_done : k_failed;
}

int disable_mods(CliSession& session, const std::vector<std::string>& ids) {
    EditorSession editor_session(session);
    ModEditor& editor = editor_session.editor();
    if (!editor_session.has_profile()) {
        session.show_message("No profile: name one with --profile NAME");
        return k_failed;
    }
    bool removed = true;
    for (const std::string& mod_id : ids) {
        try {
            const std::optional<std::size_t> index = editor_session.select_mod(mod_id);
            if (!index) {
                removed = false;
                continue;
            }
            if (editor.items()[*index].ticked) {
                editor.tick_item(*index, false);
            }
            if (is_installed(editor.context(), mod_id)) {
                // The removal has logged what it could not delete; the list stays for another try.
                session.show_message("The mod " + mod_id + " is still installed");
                removed = false;
            }
        } catch (const Error& error) {
            session.show_message(error.what());
            removed = false;
        }
    }
    editor_session.close();
    return removed ? k_done : k_failed;
}

}  // namespace

bool enable_mods_in_editor(CliSession& session, EditorSession& editor_session,
                           const std::vector<std::string>& ids) {
    bool accepted = true;
    for (const std::string& mod_id : ids) {
        try {
            accepted = tick_on(session, editor_session, mod_id) && accepted;
        } catch (const Error& error) {
            session.show_message(error.what());
            accepted = false;
        }
    }
    bool completed = false;
    try {
        // Without a profile every tick was refused, and there is nothing to install into.
        completed = editor_session.has_profile() && editor_session.press_install();
    } catch (const Error& error) {
        session.show_message(error.what());
    }
    return accepted && completed;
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
    throw UsageError(what == "enable" || what == "disable" ? "mods " + what + " needs mod ids"
                                                           : "unknown mods command " + what);
}

int run_mods_command(CliSession& session, const std::vector<std::string>& arguments) {
    const std::vector<std::string> ids(arguments.begin() + 1, arguments.end());
    if (arguments.front() == "list") {
        return list_mods(session);
    }
    return arguments.front() == "enable" ? enable_mods(session, ids) : disable_mods(session, ids);
}

}  // namespace vorlix::cli
