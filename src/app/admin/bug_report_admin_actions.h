#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/admin_view.h"
#include "core/text_list.h"

namespace vorlix {

struct AppState;
class ShellPort;

inline constexpr std::string_view k_many_tickets_message =
    "Info: Your Bug TicketCount ID is bigger then 50! (set it to 1 again for faster admin loading)";
inline constexpr std::uint64_t k_many_tickets = 50;

// The "BugReport" tab's actions, each on the thread that runs the form's background work, through
// a session on the admin account (run_admin_action). Nothing or false when it failed.

// "Refresh Server": the numbers 0 to the ticket counter whose report text is on the server.
std::optional<std::vector<std::uint64_t>> list_bug_reports(AppState& state, AdminView& view);

struct OpenedReport {
    std::uint64_t number = 0;
    // Admin\<n>.txt, for "open in editor".
    std::filesystem::path local_text;
    TextList text;
    bool has_config = false;
    // The attached files' names from <n>_userbugfiles.txt. The list is the player's: a name that
    // is no plain file name, or that names a report's own file (another report's text, the
    // counter), is logged and left out, so that neither a download nor a delete reaches it.
    std::vector<std::string> attachments;
};

// Selecting a report: its text fetched to Admin\<n>.txt, whether it has a configuration, its
// attachments.
std::optional<OpenedReport> open_bug_report(AppState& state, AdminView& view, std::uint64_t number);

// "Save Config on PC": BugReport/<n>.VX2C to `target`.
bool save_report_config(AppState& state, AdminView& view, std::uint64_t number,
                        const std::filesystem::path& target);
// "Download User File": an attachment of an opened report to `target`.
bool download_report_attachment(AppState& state, AdminView& view, const OpenedReport& report,
                                const std::string& name, const std::filesystem::path& target);

// "delete selected Report": the text, the configuration, the attachments and their list, each
// step's errors ignored.
bool delete_bug_report(AppState& state, AdminView& view, std::uint64_t number);

// "answer": a mail to the reporter, when the report's name field holds an address.
bool answer_bug_report(const OpenedReport& report, ShellPort& shell, AdminView& view);
// The address of the report's "User from BugReport: " line, or nothing.
std::optional<std::string> reporter_address(const TextList& report_text);

// A report number typed by the admin; nothing for anything but a decimal number.
std::optional<std::uint64_t> parse_report_number(const std::string& text);

}  // namespace vorlix
