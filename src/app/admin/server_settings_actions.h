#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "admin/admin_view.h"
#include "admin/server_settings_fields.h"

namespace vorlix {

struct AppState;
class ShellPort;

inline constexpr std::string_view k_beta_program_server_file = "EXE/Beta/Vorlix2.exe";
inline constexpr std::string_view k_release_program_server_file = "EXE/Release/Vorlix2.exe";
inline constexpr std::string_view k_server_replay_file = "server.wotreplay";

// What the "Server Settings" and "Grey Tab" tabs show when the form opens: the server settings
// as the start-up read them and the "BugReport ID count" of TicketCount.txt.
struct ServerSettingsTabContent {
    admin::ServerSettingsValues fields;
    std::string bug_report_count;
    admin::GreyTabValues grey_lists;
};
ServerSettingsTabContent load_server_settings_tab(const AppState& state);

// Each action below runs on the thread that runs the form's background work, through a session
// on the admin account (run_admin_action); a save of the server settings starts from the
// server's newest copy, so that another admin's edit of the other lines is kept, and keeps the
// result as the settings held in memory.

// "save changes": the version guard (skipped while `publishing`, when the admin is putting out a
// new program version), the "BugReport ID count" as BugReport/TicketCount.txt, then the fields'
// lines through Admin\settings_serverTEMP.txt; "OK". Values that no client could read back, and a
// count that is no decimal number (every report would then fail to take a ticket), are refused
// before anything is sent.
bool save_server_settings_tab(AppState& state, AdminView& view,
                              const admin::ServerSettingsValues& fields,
                              const std::string& bug_report_count, bool publishing);

// "Upload changes to server" of the Grey Tab: the version guard, the five sections rebuilt at the
// end; "OK".
bool save_grey_tab(AppState& state, AdminView& view, const admin::GreyTabValues& lists);

// "read new": the game executable's RFC 1321 digest for a hash field; a file that cannot be read
// is shown and gives nothing.
std::optional<std::string> read_exe_digest(const std::filesystem::path& executable,
                                           AdminView& view);

// "upload new server Replay": the file as server.wotreplay; "ok".
bool upload_server_replay(AppState& state, AdminView& view, const std::filesystem::path& replay);

// "THIS EXE UPLOAD BETA" / "THIS EXE UPLOAD RELEASE": the running program's executable, and its
// detached signature when one lies beside it (clients run no updater without it), as
// EXE/Beta/Vorlix2.exe or EXE/Release/Vorlix2.exe; "ok BETA" or "ok RELEASE".
enum class ProgramChannel { beta, release };
bool upload_program(AppState& state, AdminView& view, ProgramChannel channel,
                    const std::filesystem::path& executable);
// The same for the executable this program runs from.
bool upload_running_program(AppState& state, AdminView& view, ProgramChannel channel);

// "Edit Language File": the local languages.txt opened with the shell.
void open_language_file(const AppState& state, ShellPort& shell);
// "Reupload Language Files": the local languages.txt as languages.txt; "OK".
bool reupload_language_file(AppState& state, AdminView& view);
// The transfer of "Edit Language's / Translations": the server's languages.txt into the local
// data folder, for the language editor.
bool fetch_language_file(AppState& state, AdminView& view);

}  // namespace vorlix
