/*
 * Runs admin changes to the server's files over a connection of its own, which takes the main
 * connection's settings but logs in with the admin account. The constructor connects and enters
 * the base folder, and the server names used later are relative to it. Settings are fetched into a
 * local copy, and changed files go up through replace_file. Saving settings held in memory first
 * compares the server's program version with the one seen at the start; adding a changelog line
 * edits a freshly fetched copy instead.
 */
#include "admin/admin_session.h"

#include "core/file_ops.h"
#include "core/local_data.h"
#include "core/sections.h"
#include "core/server_settings.h"
#include "net/upload_replacing.h"

namespace vorlix {
namespace {

constexpr std::string_view k_version_copy = "tempserversetttingsforversion.txt";
constexpr std::string_view k_changelog_copy = "settings_serverTEMPaddlogg.txt";
const std::string k_server_settings{local_files::k_server_settings};

// Runs while m_connection is being initialised, so a refusal leaves the constructor before
// connect() is reached. Only the account is changed, and only in a copy of the main settings.
net::FtpSettings admin_settings(const AdminSessionSetup& setup) {
    if (on_backup_server(setup.main, setup.backup_user)) {
        throw AdminRefused(std::string(k_backup_server_refusal));
    }
    if (setup.account.user.empty() || setup.account.password.empty()) {
        throw AdminRefused(std::string(k_no_admin_account_refusal));
    }
    net::FtpSettings settings = setup.main;
    settings.user = setup.account.user;
    settings.password = setup.account.password;
    return settings;
}

// The server's newest settings, through a copy in the work folder that goes at once.
TextList download_server_settings(net::FtpConnection& connection,
                                  const std::filesystem::path& copy) {
    create_folder(copy.parent_path());
    connection.get(k_server_settings, copy);
    // With the byte order mark dropped, the first line holds just its text and can be compared as
    // a caption.
    TextList settings = load_text_list(copy, ByteOrderMark::drop);
    delete_file_if_exists(copy);
    return settings;
}

}  // namespace

bool on_backup_server(const net::FtpSettings& main, const std::string& backup_user) {
    // An empty name means no backup server is known; without that test an empty main user would
    // match it.
    return !backup_user.empty() && main.user == backup_user;
}

ProgramVersion program_version_of(const TextList& server_settings) {
    return {server_line(server_settings, server_settings_line::k_released_caption),
            server_line(server_settings, server_settings_line::k_beta_caption)};
}

// The setup is needed only during construction, except for its code page: m_code_page is a
// reference, so that object must outlive the session.
AdminSession::AdminSession(const AdminSessionSetup& setup)
    : m_connection(admin_settings(setup)),
      m_work_folder(setup.work_folder),
      m_started_version(setup.started_version),
      m_code_page(setup.code_page) {
    m_connection.connect();
    m_connection.change_dir(setup.base_dir);
}

void AdminSession::require_started_version() {
    const TextList newest = download_server_settings(m_connection, m_work_folder / k_version_copy);
    // Both captions are compared, so a new beta alone is enough to refuse.
    if (program_version_of(newest) != m_started_version) {
        throw AdminRefused(std::string(k_version_change_refusal));
    }
}

void AdminSession::save_server_settings(const TextList& settings,
                                        const std::filesystem::path& local_copy) {
    // Comes first so that a refusal leaves both the local copy and the server's file as they were.
    require_started_version();
    save_text_list(local_copy, settings);
    replace_file(local_copy, k_server_settings);
}

void AdminSession::replace_file(const std::filesystem::path& local_file,
                                const std::string& server_name) {
    net::upload_replacing(m_connection, local_file, server_name);
}

void AdminSession::make_parent_folders(const std::string& server_name) {
    // Goes from the outermost folder inwards, as a folder can only be made in one that exists.
    // "EXE/Beta/a.txt" makes "EXE", then "EXE/Beta"; the part after the last slash is the file,
    // and a name without a slash makes nothing.
    for (std::size_t slash = server_name.find('/'); slash != std::string::npos;
         slash = server_name.find('/', slash + 1)) {
        try {
            m_connection.make_dir(server_name.substr(0, slash));
        } catch (const Error&) {
            // A folder that exists refuses the MKD; a real failure shows in the upload after.
        }
    }
}

TextList AdminSession::append_changelog_line(const std::string& line) {
    // Converted before the download, so a line the code page cannot hold throws before the server
    // is contacted.
    const std::string stored_line = m_code_page.from_utf8(line);
    const std::filesystem::path copy = m_work_folder / k_changelog_copy;
    create_folder(m_work_folder);
    m_connection.get(k_server_settings, copy);
    TextList settings = load_text_list(copy, ByteOrderMark::drop);
    append_changelog_entry(settings, stored_line);
    save_text_list(copy, settings);
    // The copy that was downloaded is rewritten and then uploaded, so it can be deleted only after
    // this.
    replace_file(copy, k_server_settings);
    delete_file_if_exists(copy);
    return settings;
}

void append_changelog_entry(TextList& settings, const std::string& stored_line) {
    // The old entries have to be read before replace_block puts the new block in their place.
    // Entries a and b with a new line c give a, b, c.
    std::vector<std::string> lines =
        server_section_entries(settings, server_section::k_mod_changes);
    lines.push_back(stored_line);
    replace_block(settings, server_section::k_mod_changes.start, server_section::k_mod_changes.end,
                  lines);
}

void prepare_work_folder(const std::filesystem::path& folder) {
    delete_tree(folder);
    create_folder(folder);
}

void remove_work_folder(const std::filesystem::path& folder) {
    delete_tree(folder);
}

}  // namespace vorlix
