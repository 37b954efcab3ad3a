/*
 * Sends a bug report to the server under a ticket number that no other sender holds.
 * claim_ticket_number reads the last number from a counter file on the server and claims a later
 * one by creating a folder named after it. The caller hands that number over in the report, and
 * upload_bug_report stores the text, the attachments and, when a profile is given, its exported
 * configuration. Known secrets are masked in the text and the attachments before they leave. The
 * working files have fixed names in the local data folder, and remove_bug_report_temporaries
 * clears them afterwards.
 */
#include "support/bug_report.h"

#include "core/file_bytes.h"
#include "core/file_ops.h"
#include "platform/error.h"
#include "profiles/profile_archive.h"
#include "support/bug_report_text.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <thread>

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using namespace local_files;

// A burst of reports takes a few numbers at most; a server that refuses every MKD (no rights)
// must end the send instead of counting upwards for ever.
constexpr int k_ticket_tries = 100;
// Another sender may be storing the counter at this moment: the server then hands out an empty
// or half-written file. It is read again after a pause, a few times.
constexpr int k_counter_reads = 10;
constexpr std::chrono::milliseconds k_counter_read_pause{100};

const std::string k_report_folder_prefix = std::string(k_bug_report_folder) + "/";

std::string server_name(std::string_view name) {
    return k_report_folder_prefix + std::string(name);
}

std::string ticket_file(std::uint64_t ticket, std::string_view suffix) {
    return server_name(std::to_string(ticket) + std::string(suffix));
}

// The upload of a local file; an attachment that holds a secret goes as a redacted copy.
void put_redacted(net::FtpConnection& ftp, const fs::path& file, const std::string& name,
                  const LocalData& data, const std::vector<std::string>& secrets) {
    std::string bytes = read_file_bytes(file);
    // redact_secrets edits the bytes in place, so after a match they differ from the file and need
    // a file of their own to be sent from. Without a match the original is sent and no copy is
    // written.
    if (!redact_secrets(bytes, secrets)) {
        ftp.put(file, name);
        return;
    }
    const fs::path copy = data.path("redacted_" + file.filename().string());
    save_file_bytes(copy, bytes);
    // The copy is deleted on both paths, and the rethrow still lets a failed transfer end the
    // report.
    try {
        ftp.put(copy, name);
    } catch (...) {
        delete_file_if_exists(copy);
        throw;
    }
    delete_file_if_exists(copy);
}

// The configuration is an extra: a failure here is swallowed so that a report already sent still
// counts as sent. The catch also keeps the noexcept promise, since an escaping exception would end
// the program.
void upload_configuration(net::FtpConnection& ftp, const LocalData& data,
                          const BugReportUpload& report) noexcept {
    try {
        if (!report.profile) {
            return;
        }
        const fs::path work = build_profile_export_folder(data, *report.profile);
        const fs::path archive = data.path(k_bug_report_archive);
        write_profile_archive(work, archive);
        // Once the archive is written the folder has served its purpose. The archive itself stays
        // until remove_bug_report_temporaries.
        delete_tree(work);
        ftp.put(archive, ticket_file(report.ticket, k_profile_archive_extension));
    } catch (const std::exception&) {
        // The report goes without the configuration.
    }
}

}  // namespace

// The list is built on the first call and the same object is returned afterwards. The dashed
// separators are ordinary entries and count in a position taken from it.
const TextList& default_bug_report_categories() {
    static const TextList categories = {
        "WoT doesnt start",
        "Problem by Battle Loading",
        "Problem During Battle",
        "Problem at Battle end (Back to Hangar)",
        "Problem in Hangar",
        "Problem with Vorlix.exe",
        "Problem with Options of Mods",
        "Problems with Skins (Skin Manager)",
        "----------------------------------------------------",
        "Add this MOD  (Please add Download Link)",
        "Update this MOD (Please add Download Link)",
        "Add this SKIN (Please add Download Link)",
        "Update this SKIN (Please add Download Link)",
        "----------------------------------------------------",
        "Other",
        "I dont know",
    };
    return categories;
}

// The first line must be a number from end to end: "120" gives 120, while "120 ", "12a" and an
// empty file throw. claim_ticket_number takes that error as a sign to read the counter again.
std::uint64_t read_ticket_counter(const fs::path& local, const CodePage& code_page) {
    const TextList lines = load_marked_text_list(local, code_page);
    const std::string line = lines.empty() ? std::string() : lines.front();
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (line.empty() || error != std::errc() || end != line.data() + line.size()) {
        throw Error(server_name(k_ticket_count) + ": line 0 is not a number: '" + line + "'");
    }
    return value;
}

std::uint64_t claim_ticket_number(net::FtpConnection& ftp, const LocalData& data) {
    const fs::path local = data.path(k_ticket_count);
    std::uint64_t last = 0;
    for (int read = 1;; ++read) {
        // The transfer stands outside the try, so a failed download ends the claim at once; just
        // an unreadable counter is read again.
        ftp.get(server_name(k_ticket_count), local);
        try {
            last = read_ticket_counter(local, data.code_page());
            break;
        } catch (const Error&) {
            // The tenth failure is thrown before the pause, so the pauses add up to at most nine,
            // or 0.9 seconds.
            if (read == k_counter_reads) {
                throw;
            }
        }
        std::this_thread::sleep_for(k_counter_read_pause);
    }
    const std::string claims = server_name(k_ticket_claims_folder);
    try {
        ftp.make_dir(claims);
    } catch (const Error&) {
        // There already, as after the first report.
    }
    std::string refusal;
    for (int attempt = 1; attempt <= k_ticket_tries; ++attempt) {
        // Two senders may have read the same counter, but the server creates a given folder for
        // one of them. With a counter of 41 and folder 42 already there, the second attempt claims
        // 43, and 43 is stored as the new counter.
        const std::uint64_t ticket = last + static_cast<std::uint64_t>(attempt);
        try {
            ftp.make_dir(claims + "/" + std::to_string(ticket));
        } catch (const Error& error) {
            // A folder that exists and a missing right both arrive as an Error, so either one
            // moves on to the next number. The last message is kept for the final error.
            refusal = error.what();
            continue;
        }
        // A report text can exist without a claim folder. Its number is passed over, since the
        // upload would write to the same name.
        if (ftp.size(ticket_file(ticket, ".txt")) >= 0) {
            continue;
        }
        // The file is loaded again so that lines after the first are kept. It has a first line,
        // because read_ticket_counter throws on an empty list.
        TextList counter = load_marked_text_list(local, data.code_page());
        counter.front() = std::to_string(ticket);
        save_utf16_text_list(local, counter);
        ftp.put(local, server_name(k_ticket_count));
        return ticket;
    }
    throw Error("no ticket number after " + std::to_string(last) + " could be claimed: " + refusal);
}

bool redact_secrets(std::string& text, const std::vector<std::string>& secrets) {
    bool replaced = false;
    for (const std::string& secret : secrets) {
        // An empty secret is found at every position, so the loop below would insert asterisks
        // without end.
        if (secret.empty()) {
            continue;
        }
        for (std::size_t at = text.find(secret); at != std::string::npos;
             at = text.find(secret, at)) {
            text.replace(at, secret.size(), "********");
            replaced = true;
        }
    }
    return replaced;
}

void upload_bug_report(net::FtpConnection& ftp, const LocalData& data,
                       const BugReportUpload& report) {
    const fs::path text_file = data.path(k_bug_report_user);
    // The masking works on a copy, which leaves the caller's report as it was.
    TextList text = report.text;
    for (std::string& line : text) {
        redact_secrets(line, report.secrets);
    }
    save_utf16_text_list(text_file, text);
    ftp.put(text_file, ticket_file(report.ticket, ".txt"));

    if (!report.attachments.empty()) {
        TextList names;
        for (const fs::path& attachment : report.attachments) {
            // Attachments are stored under their own file names, without the ticket number. The
            // list sent after them, such as 43_userbugfiles.txt for ticket 43, ties them to the
            // report.
            const std::string name = attachment.filename().string();
            put_redacted(ftp, attachment, server_name(name), data, report.secrets);
            names.push_back(name);
        }
        const std::string list_name = std::to_string(report.ticket) + "_userbugfiles.txt";
        const fs::path list_file = data.path(list_name);
        save_text_list(list_file, names, data.code_page());
        ftp.put(list_file, server_name(list_name));
        delete_file_if_exists(list_file);
    }
    upload_configuration(ftp, data, report);
}

void remove_bug_report_temporaries(const LocalData& data, const fs::path& game_directory,
                                   std::string_view client_folder) noexcept {
    remove_bug_report_log_copies(game_directory, client_folder);
    for (const std::string_view name : {k_bug_report_user, k_ticket_count, k_bug_report_archive}) {
        // Each file has its own try, so one that cannot be deleted does not keep the next from
        // being removed.
        try {
            delete_file_if_exists(data.path(name));
        } catch (const std::exception&) {
            // Replaced by the next send.
        }
    }
}

}  // namespace vorlix
