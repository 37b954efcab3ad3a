#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/local_data.h"
#include "core/server_settings.h"
#include "core/text_list.h"
#include "net/ftp_connection.h"

namespace vorlix {

inline constexpr std::string_view k_ticket_count_server_file = "BugReport/TicketCount.txt";

struct ServerSettingsRequest {
    const TextList& server_settings;
    // Line 2 of the local settings, a native path or "none".
    std::string game_directory;
    const LocalData& local_data;
};

// Lines 1, 0, 2 and 90, read before anything else.
struct ServerVersionFields {
    // The folder below mods and res_mods where mods go: the game version for the whole run.
    std::string game_version;
    std::string released_caption;
    std::string beta_caption;
    std::string second_game_version;
};

// The remaining admin fields. newest_donation and biggest_donation are also the start screen's
// two donation labels.
struct ServerAdminFields {
    // First line of TicketCount.txt, the admin "BugReport ID count" field.
    std::string bug_report_count;
    std::string discord_link;
    std::string homepage_link;
    std::string mod_id_count;
    std::string newest_donation;
    std::string biggest_donation;
    std::string credit_card_link;
    std::string paypal_link;
    std::string bitcoin_link;
    std::string win32_digest;
    std::string win64_digest;
    std::string cached_server_address;
};

// A path entry of a section that would reach outside its folder (absolute, a drive, a leading
// backslash, a ".." component, a symbolic link that leads out, or naming the folder itself). It is
// left alone; the caller logs it so that the admin sees a damaged or hostile settings file.
struct SkippedEntry {
    std::string_view section;  // the section's start marker
    std::string entry;
};

// What the steps after the "none" check produce.
struct AppliedServerSettings {
    ServerAdminFields admin_fields;
    // Every section's entries (the admin fields and the later steps read them).
    ServerSections sections;
    // DETECT-BADFILES entries, as written, whose file exists; the start screen's warning icon is
    // shown when this is not empty.
    std::vector<std::string> questionable_files;
    std::vector<SkippedEntry> skipped_entries;
};

struct ServerSettingsOutcome {
    ServerVersionFields versions;
    // Nothing when the game directory is "none": the start-up stops after the version fields.
    std::optional<AppliedServerSettings> applied;
};

// Applies the server settings at start-up: reads the version lines; unless the game directory
// is "none", downloads BugReport/TicketCount.txt into the local data folder, creates the version
// folders below mods and res_mods where missing (reusing folders spelled in another letter
// case), reads the admin fields, then works through the sections: deletes the listed old
// folders and files that exist, collects the questionable files that exist, and downloads each
// XVM file whose server size differs from the local copy's into the local data folder. Path
// entries stay inside the game directory (XVM files inside the local data folder); an entry
// that would leave it is skipped and reported in skipped_entries.
//
// Throws vorlix::Error, ending the start-up, when a fixed line is missing, line 1 or line 90 is
// not a single folder name, a download fails, or a folder or file cannot be created or deleted.
ServerSettingsOutcome apply_server_settings(const ServerSettingsRequest& request,
                                            net::FtpConnection& main);

}  // namespace vorlix
