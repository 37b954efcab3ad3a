#include "cli/profiles_commands.h"

#include <cstdint>
#include <iostream>

#include "cli/command_line.h"
#include "cli/console_profile_views.h"
#include "cli/editor_session.h"
#include "cli/mods_commands.h"
#include "profiles/profile_name.h"

namespace vorlix::cli {
namespace {

using Arguments = std::vector<std::string>;

// Done when the step succeeded and nothing on the way logged an error.
int outcome(bool done, const ConsoleProfileSession& profiles) {
    return done && !profiles.errors_logged() ? k_done : k_failed;
}

std::optional<std::size_t> named_profile(CliSession& session, ConsoleProfileSession& profiles,
                                         const std::string& name) {
    const std::optional<std::size_t> index = profiles.find_profile(name);
    if (!index) {
        session.show_message("No profile named " + name);
    }
    return index;
}

int list_profiles(CliSession& session) {
    const TextList& list = session.state().profiles;
    const std::optional<std::string>& current = session.state().current_profile;
    for (std::size_t index = 0; index + 1 < list.size(); ++index) {
        std::cout << (list[index] == current ? "* " : "  ") << list[index] << '\n';
    }
    std::cout.flush();
    return k_done;
}

int switch_profile(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    if (profiles.game_running()) {
        return k_failed;
    }
    std::optional<std::size_t> index;
    if (arguments[1] == "--vanilla") {
        index = session.state().profiles.size() - 1;
    } else if (!(index = named_profile(session, profiles, arguments[1]))) {
        return k_failed;
    }
    profiles.select_entry(index);
    if (const std::optional<std::string> profile =
            select_profile(profiles.switching(), index, profiles)) {
        profiles.run_profile_switching(*profile);
    }
    return outcome(true, profiles);
}

// "Add a new Profile", then the name typed into the editor, the mods ticked and installed.
int new_profile(CliSession& session, const Arguments& arguments) {
    const std::string& name = arguments[1];
    if (const std::optional<std::string> problem =
            profile_name_problem(name, session.state().data.code_page())) {
        session.show_message(*problem);
        return k_failed;
    }
    bool added = false;
    {
        ConsoleProfileSession profiles(session);
        if (profiles.find_profile(name)) {
            session.show_message(profile_name_taken_message(name));
            return k_failed;
        }
        added = add_new_profile(profiles.store(), profiles) && !profiles.errors_logged();
    }
    if (!added) {
        return k_failed;
    }
    EditorSession editor_session(session);
    editor_session.editor().set_profile_name(name);
    const bool enabled = enable_mods_in_editor(session, editor_session,
                                               Arguments(arguments.begin() + 2, arguments.end()));
    editor_session.close();
    return enabled ? k_done : k_failed;
}

int copy_current_profile(CliSession& session) {
    ConsoleProfileSession profiles(session);
    if (!profiles.selected()) {
        session.show_message("No profile is current: switch to one first");
        return k_failed;
    }
    const std::optional<std::string> copy = copy_profile(
        profiles.store(), profiles.selected(), *session.state().current_profile, profiles);
    return outcome(copy.has_value(), profiles);
}

int rename_named_profile(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    const std::optional<std::size_t> index = named_profile(session, profiles, arguments[1]);
    if (!index) {
        return k_failed;
    }
    if (arguments[1] == arguments[2]) {
        session.show_message("The profile is named " + arguments[2] + " already");
        return k_failed;
    }
    return outcome(rename_profile(profiles.store(), index, arguments[2], profiles), profiles);
}

int delete_named_profile(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    const std::optional<std::size_t> index = named_profile(session, profiles, arguments[1]);
    if (!index) {
        return k_failed;
    }
    return outcome(
        delete_profile(profiles.store(), index, session.state().current_profile, profiles),
        profiles);
}

int export_current_profile(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    if (!profiles.selected()) {
        session.show_message("No profile is current: switch to one first");
        return k_failed;
    }
    profiles.set_export_file(arguments[1]);
    return outcome(export_profile(session.state().data, *session.state().current_profile,
                                  session.state().log, profiles),
                   profiles);
}

int import_profile(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    profiles.set_import_file(arguments[1]);
    if (!start_profile_import(profiles.import(), profiles)) {
        return k_failed;
    }
    const bool use_skins = arguments.size() == 4;
    if (use_skins && !profiles.import_dialog().use_archive_skins_visible) {
        session.show_message("The archive carries no skins; the profile keeps its own");
    }
    profiles.import_dialog().use_archive_skins = use_skins;
    const ProfileImportSave save =
        save_profile_import(profiles.import(), arguments[2], profiles, profiles);
    if (!save.saved) {
        cancel_profile_import(profiles.import(), profiles);
        return k_failed;
    }
    if (save.switch_profile) {
        profiles.run_profile_switching(*save.switch_profile);
    }
    return outcome(true, profiles);
}

struct ProfilesCommand {
    std::string_view name;
    std::size_t min_arguments;
    std::size_t max_arguments;
    std::string_view usage;
};

constexpr ProfilesCommand k_profiles_commands[] = {
    {"list", 0, 0, "profiles list"},
    {"switch", 1, 1, "profiles switch NAME|--vanilla"},
    {"new", 1, SIZE_MAX, "profiles new NAME [MOD_ID...]"},
    {"copy", 0, 0, "profiles copy"},
    {"rename", 2, 2, "profiles rename OLD NEW"},
    {"delete", 1, 1, "profiles delete NAME"},
    {"export", 1, 1, "profiles export FILE"},
    {"import", 2, 3, "profiles import FILE NAME [--use-skins]"},
};

}  // namespace

void check_profiles_usage(const Arguments& arguments) {
    if (arguments.empty()) {
        throw UsageError(
            "profiles needs list, switch, new, copy, rename, delete, export or import");
    }
    for (const ProfilesCommand& command : k_profiles_commands) {
        if (command.name != arguments.front()) {
            continue;
        }
        const std::size_t count = arguments.size() - 1;
        const bool flag_ok = command.name != "import" || count < 3 || arguments[3] == "--use-skins";
        if (count < command.min_arguments || count > command.max_arguments || !flag_ok) {
            throw UsageError("usage: vorlix-cli " + std::string(command.usage));
        }
        return;
    }
    throw UsageError("unknown profiles command " + arguments.front());
}

int run_profiles_command(CliSession& session, const Arguments& arguments) {
    const std::string& what = arguments.front();
    if (what == "list") {
        return list_profiles(session);
    }
    if (what == "switch") {
        return switch_profile(session, arguments);
    }
    if (what == "new") {
        return new_profile(session, arguments);
    }
    if (what == "copy") {
        return copy_current_profile(session);
    }
    if (what == "rename") {
        return rename_named_profile(session, arguments);
    }
    if (what == "delete") {
        return delete_named_profile(session, arguments);
    }
    return what == "export" ? export_current_profile(session, arguments)
                            : import_profile(session, arguments);
}

}  // namespace vorlix::cli
