/*
 * Saves the admin's edits of the server settings and moves the program, replay and language files
 * to or from the server. Input is checked before a session is opened; the transfers then run
 * inside run_admin_action, and "OK" or its like follows if that returned true. Both settings tabs
 * go through change_server_settings, which downloads, edits, uploads and then updates AppState.
 * Reading a digest and finding the running executable happen outside a session and catch Error
 * themselves.
 */
#include "app/admin/server_settings_actions.h"

#include <charconv>

#include "app/admin/admin_access.h"
#include "app/app_state.h"
#include "app/shell_port.h"
#include "core/digest.h"
#include "core/file_ops.h"
#include "platform/error.h"
#include "platform/program_path.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_ok = "OK";
constexpr std::string_view k_settings_work_file = "Admin\\settings_serverTEMP.txt";
const std::string k_server_settings{local_files::k_server_settings};
const std::string k_language_table{local_files::k_language_table};

// True when the whole text is one unsigned number that fits 64 bits. "0042" passes; "12a" fails
// because parsing stops at the 'a', "-1" and " 7" fail at their first character, and
// 18446744073709551616 fails as out of range.
bool is_decimal(const std::string& text) {
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The server's newest settings with `edit` applied, saved through the work file: after the
// version guard unless `publishing`.
void change_server_settings(AppState& state, AdminSession& session, bool publishing,
                            const std::function<void(TextList&)>& edit) {
    // The work file lies in the Admin folder, so that must exist before the download writes there.
    state.data.create_admin_folder();
    const fs::path work_file = state.data.path(k_settings_work_file);
    session.connection().get(k_server_settings, work_file);
    TextList settings = load_text_list(work_file, ByteOrderMark::drop);
    // The edit works on the fresh download, not on state.server_settings; if it throws, nothing
    // has been uploaded.
    edit(settings);
    // Publishing writes and sends the file directly, because save_server_settings would apply the
    // version guard.
    if (publishing) {
        save_text_list(work_file, settings);
        session.replace_file(work_file, k_server_settings);
    } else {
        session.save_server_settings(settings, work_file);
    }
    // Comes after the upload, so a failed transfer leaves the settings in memory as they were.
    state.server_settings = std::move(settings);
}

// Returns true when there is a fault, after showing it; callers then stop with false.
bool refused(const std::optional<std::string>& fault, AdminView& view) {
    if (fault) {
        view.show_message(*fault);
    }
    return fault.has_value();
}

}  // namespace

// Reads memory alone, with no transfer. While state.server is unset the count is empty, and
// save_server_settings_tab refuses an empty count until a number is entered.
ServerSettingsTabContent load_server_settings_tab(const AppState& state) {
    const CodePage& code_page = state.data.code_page();
    return {admin::read_server_settings_fields(state.server_settings, code_page),
            state.server ? state.server->admin_fields.bug_report_count : std::string(),
            admin::read_grey_tab(state.server_settings, code_page)};
}

bool save_server_settings_tab(AppState& state, AdminView& view,
                              const admin::ServerSettingsValues& fields,
                              const std::string& bug_report_count, bool publishing) {
    const CodePage& code_page = state.data.code_page();
    if (refused(admin::server_settings_fields_fault(fields, code_page), view)) {
        return false;
    }
    if (!is_decimal(bug_report_count)) {
        view.show_message("BugReport ID count: a decimal number, not '" + bug_report_count + "'");
        return false;
    }
    const bool saved = run_admin_action(state, view, [&](AdminSession& session) {
        // change_server_settings has a guard too, but the ticket count is sent before it is
        // reached. Checking here keeps an outdated program from replacing the count first.
        if (!publishing) {
            session.require_started_version();
        }
        const fs::path ticket_count = state.data.path(local_files::k_ticket_count);
        // One line, as UTF-16: the start-up reads this file with load_marked_text_list and takes
        // the first line as the count.
        save_utf16_text_list(ticket_count, {bug_report_count});
        session.replace_file(ticket_count, std::string(k_ticket_count_server_file));
        delete_file_if_exists(ticket_count);
        change_server_settings(state, session, publishing, [&](TextList& settings) {
            admin::store_server_settings_fields(settings, fields, code_page);
        });
        // state.server is optional; without it there is no count in memory to update, and the save
        // still succeeds.
        if (state.server) {
            state.server->admin_fields.bug_report_count = bug_report_count;
        }
    });
    if (saved) {
        view.show_message(std::string(k_ok));
    }
    return saved;
}

bool save_grey_tab(AppState& state, AdminView& view, const admin::GreyTabValues& lists) {
    const CodePage& code_page = state.data.code_page();
    if (refused(admin::grey_tab_fault(lists, code_page), view)) {
        return false;
    }
    const bool saved = run_admin_action(state, view, [&](AdminSession& session) {
        // The false keeps the version guard on: this tab has no publishing mode.
        change_server_settings(state, session, false, [&](TextList& settings) {
            admin::store_grey_tab(settings, lists, code_page);
        });
    });
    if (saved) {
        view.show_message(std::string(k_ok));
    }
    return saved;
}

std::optional<std::string> read_exe_digest(const fs::path& executable, AdminView& view) {
    try {
        // No run_admin_action surrounds this call, so an Error has to be turned into a message
        // here.
        return file_digest_hex(executable);
    } catch (const Error& error) {
        view.show_message(error.what());
        return std::nullopt;
    }
}

bool upload_server_replay(AppState& state, AdminView& view, const fs::path& replay) {
    const bool done = run_admin_action(state, view, [&](AdminSession& session) {
        session.replace_file(replay, std::string(k_server_replay_file));
    });
    if (done) {
        view.show_message("ok");
    }
    return done;
}

bool upload_program(AppState& state, AdminView& view, ProgramChannel channel,
                    const fs::path& executable) {
    const bool beta = channel == ProgramChannel::beta;
    const std::string target(beta ? k_beta_program_server_file : k_release_program_server_file);
    const bool done = run_admin_action(state, view, [&](AdminSession& session) {
        session.make_parent_folders(target);
        fs::path signature = executable;
        // Appends to the full name: Vorlix2.exe gives Vorlix2.exe.sig, whereas replace_extension
        // would give Vorlix2.sig.
        signature += ".sig";
        // A negative size means there is no such file, and the program then goes up without a
        // signature.
        if (local_file_size(signature) >= 0) {
            session.replace_file(signature, target + ".sig");
        }
        // The executable goes last, so its signature is already in place when it appears; if
        // sending the signature throws, the executable is not sent.
        session.replace_file(executable, target);
    });
    if (done) {
        view.show_message(beta ? "ok BETA" : "ok RELEASE");
    }
    return done;
}

bool upload_running_program(AppState& state, AdminView& view, ProgramChannel channel) {
    fs::path executable;
    try {
        // Looked up before upload_program opens a session, so a failure here ends the action with
        // nothing sent.
        executable = platform::current_executable();
    } catch (const Error& error) {
        view.show_message(error.what());
        return false;
    }
    return upload_program(state, view, channel, executable);
}

void open_language_file(const AppState& state, ShellPort& shell) {
    shell.open(state.data.path(local_files::k_language_table).string());
}

bool reupload_language_file(AppState& state, AdminView& view) {
    const bool done = run_admin_action(state, view, [&](AdminSession& session) {
        session.replace_file(state.data.path(local_files::k_language_table), k_language_table);
    });
    if (done) {
        view.show_message(std::string(k_ok));
    }
    return done;
}

// Overwrites the local file and leaves state.language_table as it is. Success shows no message;
// the caller learns of it from the return value.
bool fetch_language_file(AppState& state, AdminView& view) {
    return run_admin_action(state, view, [&](AdminSession& session) {
        session.connection().get(k_language_table, state.data.path(local_files::k_language_table));
    });
}

}  // namespace vorlix
