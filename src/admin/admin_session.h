#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/codec.h"
#include "core/text_list.h"
#include "net/ftp_connection.h"
#include "platform/error.h"

namespace vorlix {

inline constexpr std::string_view k_backup_server_refusal =
    "YOU ARE CONNECTED TO BACKUP SERVER. ADMIN FUTURES ARE NOT POSSIBLE !";
inline constexpr std::string_view k_version_change_refusal =
    "Please restart vx first! (version change)";
inline constexpr std::string_view k_no_admin_account_refusal =
    "no admin account configured: set user and password in the [admin] section of vorlix.ini";

// An admin action that must not run; what() is the text the admin sees.
class AdminRefused : public Error {
public:
    using Error::Error;
};

// Lines 0 and 2 of the server settings: the released and the beta program caption.
struct ProgramVersion {
    std::string released_caption;
    std::string beta_caption;
    bool operator==(const ProgramVersion&) const = default;
};
// Throws vorlix::Error when a line is missing.
ProgramVersion program_version_of(const TextList& server_settings);

// Whether the main connection is logged in with the backup server's account name: that server's
// copy is overwritten at its next synchronisation, so nothing admin may change it.
bool on_backup_server(const net::FtpSettings& main, const std::string& backup_user);

struct AdminAccount {
    std::string user;
    std::string password;
};

struct AdminSessionSetup {
    // The main connection's settings: its host, port, TLS and trust anchors are used, never its
    // account, which every player has.
    const net::FtpSettings& main;
    std::string base_dir;
    AdminAccount account;
    // The backup server's account name: a main connection logged in with it is on the backup
    // server, whose copy the next synchronisation would overwrite.
    std::string backup_user;
    // Admin\ in the data folder.
    std::filesystem::path work_folder;
    // The program version the server named when this program started.
    ProgramVersion started_version;
    // The code page of the server settings' lines.
    const CodePage& code_page;
};

// The admin actions' own connection, logged in with the admin account in the server base folder.
class AdminSession {
public:
    // Throws AdminRefused over the backup server or without an admin account, before anything
    // is sent; vorlix::Error when the connection or the base folder fails.
    explicit AdminSession(const AdminSessionSetup& setup);

    net::FtpConnection& connection() { return m_connection; }
    const std::filesystem::path& work_folder() const { return m_work_folder; }

    // The version guard: throws AdminRefused(k_version_change_refusal) when the server's
    // settings name another program version than at the start, as a save of the settings held
    // in memory would then take back the newer version another admin has published.
    void require_started_version();

    // The version guard, then `settings` saved to `local_copy` and put in place of the server's
    // settings_server.txt so that no client ever reads half of it.
    void save_server_settings(const TextList& settings, const std::filesystem::path& local_copy);

    // Replaces a server file through a temporary name beside it (net::upload_replacing).
    void replace_file(const std::filesystem::path& local_file, const std::string& server_name);

    // Creates the folders of a server file's path that are missing (EXE/Beta/, presets2/).
    void make_parent_folders(const std::string& server_name);

    // Appends `line` (UTF-8) to the changelog section of the newest server settings and uploads
    // them; returns those settings, which become the ones held in memory. No version guard: the
    // newest copy carries the newest version lines, so nothing is taken back. Throws
    // vorlix::Error, before anything is uploaded, when the code page cannot hold the line.
    TextList append_changelog_line(const std::string& line);

private:
    net::FtpConnection m_connection;
    std::filesystem::path m_work_folder;
    ProgramVersion m_started_version;
    const CodePage& m_code_page;
};

// The changelog section of `settings` rebuilt at their end with `stored_line` (in the settings'
// code page) after the entries it held.
void append_changelog_entry(TextList& settings, const std::string& stored_line);

// A step's folder below the work folder, emptied (or created) before the step fills it.
void prepare_work_folder(const std::filesystem::path& folder);
// An aborted step's folder, removed when present.
void remove_work_folder(const std::filesystem::path& folder);

}  // namespace vorlix
