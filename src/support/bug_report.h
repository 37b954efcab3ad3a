#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec.h"
#include "core/local_data.h"
#include "core/text_list.h"
#include "net/ftp_connection.h"

namespace vorlix {

// One report on the server, all below BugReport/ and named after its ticket number n:
//   TicketCount.txt        line 0 the last number handed out (UTF-16 LE with byte-order mark)
//   Tickets/<n>            an empty folder: the claim on n (see claim_ticket_number)
//   <n>.txt                the report text (UTF-16 LE with byte-order mark)
//   <file name>            each attached file
//   <n>_userbugfiles.txt   the attached files' names, in the code page (only with attachments)
//   <n>.VX2C               the active profile's configuration, in the profile-export layout

inline constexpr std::string_view k_bug_report_folder = "BugReport";
inline constexpr std::string_view k_ticket_claims_folder = "Tickets";
inline constexpr std::string_view k_report_thanks_message = "OK, Thank You";
inline constexpr std::string_view k_report_name_missing_message = "Please enter a Name...";
inline constexpr std::string_view k_report_category_missing_message =
    "Please select a Problem Category";

// The problem categories of the support window before a language replaces them.
const TextList& default_bug_report_categories();

// A ticket number no other report has: the counter's next number and, when that one is taken,
// the ones after it. The counter alone cannot decide, since two players read and write it back
// without a lock; so a number counts as ours only once the folder Tickets/<n> has been created on
// the server. MKD is the one FTP command whose success means "that name was free and is now
// mine": the server creates folders with the file system's exclusive mkdir, while a STOR or a
// rename (RNTO) replaces an existing file without complaint, so a SIZE check before either still
// leaves a gap in which another client takes the same number. A claimed number whose <n>.txt
// exists already (sent by a program that does not claim) is skipped too. The counter is then
// written back as n (UTF-16 LE with byte-order mark), through the local TicketCount.txt.
// Throws vorlix::Error when the counter cannot be fetched, its line 0 is not a decimal number,
// or no number could be claimed within a bounded number of tries (the last MKD's message).
std::uint64_t claim_ticket_number(net::FtpConnection& ftp, const LocalData& data);

// Line 0 of a local copy of TicketCount.txt. Throws vorlix::Error when it is not a decimal
// number.
std::uint64_t read_ticket_counter(const std::filesystem::path& local, const CodePage& code_page);

// Replaces every occurrence of each secret (empty ones skipped) by asterisks. Returns whether
// anything was replaced.
bool redact_secrets(std::string& text, const std::vector<std::string>& secrets);

struct BugReportUpload {
    std::uint64_t ticket = 0;
    TextList text;
    std::vector<std::filesystem::path> attachments;
    // The active profile whose configuration goes with the report; nothing without one.
    std::optional<std::string> profile;
    // vorlix.ini's passwords and codes: none of them may reach the server in a report.
    std::vector<std::string> secrets;
};

// Uploads the report of a claimed ticket: the text as BugReportUser.txt to <n>.txt, each attached
// file to its file name (a file that holds a secret goes as a copy with the secret replaced),
// their names list, and the configuration archive. Any failure of the archive step is ignored
// (the report then has no <n>.VX2C); every other failure throws vorlix::Error with the
// transfer's or the file's own message, leaving the local temporary files for the next send.
void upload_bug_report(net::FtpConnection& ftp, const LocalData& data,
                       const BugReportUpload& report);

// The local temporary files of a send, and the game's log copies, deleted where they exist;
// errors ignored.
void remove_bug_report_temporaries(const LocalData& data,
                                   const std::filesystem::path& game_directory,
                                   std::string_view client_folder) noexcept;

}  // namespace vorlix
