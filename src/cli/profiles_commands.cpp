/*
 * Lists, switches, creates, copies, renames, deletes, exports and imports profiles.
 * check_profiles_usage validates the arguments against a table of counts, and run_profiles_command
 * then picks the handler, which indexes the arguments without further tests. Apart from the
 * listing, the handlers work through the ProfileActions of a ConsoleProfileSession and turn the
 * result into an exit status with its outcome method. Creating a profile also needs an
 * EditorSession, opened after the first session has ended.
 */
#include "cli/profiles_commands.h"

#include <cstdint>
#include <iostream>

#include "cli/command_line.h"
#include "cli/console_profile_views.h"
#include "cli/editor_session.h"
#include "cli/mods_commands.h"

namespace vorlix::cli {
namespace {

using Arguments = std::vector<std::string>;

int list_profiles(CliSession& session) {
    const TextList& list = session.state().profiles;
    const std::optional<std::string>& current = session.state().current_profile;
    // The last row of the list is left out: with three rows, 0 and 1 are printed. Writing index +
    // 1 < size() also keeps an empty list from wrapping round, as size() - 1 would.
    for (std::size_t index = 0; index + 1 < list.size(); ++index) {
        // Comparing with an empty optional is false, so no row gets the star when no profile is
        // current.
        std::cout << (list[index] == current ? "* " : "  ") << list[index] << '\n';
    }
    std::cout.flush();
    return k_done;
}

int switch_profile(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    ProfileActions& actions = profiles.actions();
    if (actions.game_running()) {
        return k_failed;
    }
    // The flag takes the place of a name here and leads to the new-profile entry; anything else is
    // looked up as a profile.
    if (arguments[1] == "--vanilla") {
        actions.switch_to_new_profile_entry();
    } else if (const std::optional<std::size_t> index = profiles.named_profile(arguments[1])) {
        actions.switch_to_entry(*index);
    } else {
        return k_failed;
    }
    return profiles.outcome(true);
}

// "Add a new Profile", then the name typed into the editor, the mods ticked and installed.
int new_profile(CliSession& session, const Arguments& arguments) {
    const std::string& name = arguments[1];
    // Declared outside the block because the result has to outlive the profile session, which must
    // end before the editor session starts on the same CliSession.
    bool added = false;
    {
        ConsoleProfileSession profiles(session);
        ProfileActions& actions = profiles.actions();
        // The name is tested before anything is added, so a refused one leaves no new profile
        // behind.
        if (!actions.check_new_profile_name(name)) {
            return k_failed;
        }
        added = profiles.outcome(actions.add_new_profile()) == k_done;
    }
    if (!added) {
        return k_failed;
    }
    EditorSession editor_session(session);
    // add_new_profile takes no name; the name is given here, through the editor.
    editor_session.editor().set_profile_name(name);
    // Mod ids start at the third argument: `new NAME A B` passes A and B, and `new NAME` passes an
    // empty list.
    const bool enabled = enable_mods_in_editor(session, editor_session,
                                               Arguments(arguments.begin() + 2, arguments.end()));
    // The editor is closed whether or not the mods could be enabled. A failure there gives a
    // failed status, but nothing here takes the added profile away again.
    editor_session.close();
    return enabled ? k_done : k_failed;
}

// The profile window's commands act on its highlight, which a switch puts on the current
// profile.
std::optional<std::size_t> current_entry(CliSession& session, ProfileActions& actions) {
    // The message is shown here, so callers have nothing to add and just return k_failed on an
    // empty result.
    const std::optional<std::size_t> entry = actions.current_entry();
    if (!entry) {
        session.show_message("No profile is current: switch to one first");
    }
    return entry;
}

int copy_current_profile(CliSession& session) {
    ConsoleProfileSession profiles(session);
    const std::optional<std::size_t> entry = current_entry(session, profiles.actions());
    // copy_profile returns an optional, and having a value is what counts as success for the
    // outcome.
    return entry ? profiles.outcome(profiles.actions().copy_profile(entry).has_value()) : k_failed;
}

int rename_named_profile(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    const std::optional<std::size_t> index = profiles.named_profile(arguments[1]);
    if (!index) {
        return k_failed;
    }
    // Tested after the lookup, so an unknown old name is dealt with first. The comparison is
    // exact, so a new name that differs just in letter case goes on to rename_profile.
    if (arguments[1] == arguments[2]) {
        session.show_message("The profile is named " + arguments[2] + " already");
        return k_failed;
    }
    return profiles.outcome(profiles.actions().rename_profile(index, arguments[2]));
}

int delete_named_profile(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    const std::optional<std::size_t> index = profiles.named_profile(arguments[1]);
    // Without a match, delete_profile is not called at all.
    return index ? profiles.outcome(profiles.actions().delete_profile(index)) : k_failed;
}

int export_current_profile(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    const std::optional<std::size_t> entry = current_entry(session, profiles.actions());
    if (!entry) {
        return k_failed;
    }
    // export_profile receives just the entry, so the target file has to be on the view beforehand.
    profiles.view().set_export_file(arguments[1]);
    return profiles.outcome(profiles.actions().export_profile(entry));
}

int import_profile(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    ProfileActions& actions = profiles.actions();
    // start_import takes no path, so the archive's file must be set on the view before the call.
    profiles.view().set_import_file(arguments[1]);
    if (!actions.start_import()) {
        return k_failed;
    }
    // The usage check has made sure that a fourth argument can be nothing but --use-skins, so the
    // count alone tells whether the flag was given.
    const bool use_skins = arguments.size() == 4;
    // This is a notice and not a failure: the import goes on without archive skins to use.
    if (use_skins && !actions.import_dialog().use_archive_skins_visible) {
        session.show_message("The archive carries no skins; the profile keeps its own");
    }
    actions.set_use_archive_skins(use_skins);
    // A save that fails leaves the started import open, so it is cancelled before returning.
    if (!actions.save_import(arguments[2])) {
        actions.cancel_import();
        return k_failed;
    }
    return profiles.outcome(true);
}

// The argument counts leave out the command word itself, so `rename OLD NEW` counts as 2.
struct ProfilesCommand {
    std::string_view name;
    std::size_t min_arguments;
    std::size_t max_arguments;
    std::string_view usage;
};

// SIZE_MAX means no upper limit, for the list of mod ids after `new`. The optional flag of
// `import` is what makes its maximum 3.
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
        // The order of the tests matters: arguments[3] is read only when count is at least 3, that
        // is when the vector holds four or more elements.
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
    // Whatever is not matched above and is not "export" runs as an import. A command added to the
    // table needs its own branch here too, or it would pass the check and start an import.
    return what == "export" ? export_current_profile(session, arguments)
                            : import_profile(session, arguments);
}

}  // namespace vorlix::cli
