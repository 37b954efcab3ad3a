#include "app/admin/bug_report_admin_actions.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/admin/admin_access.h"
#include "app/app_state.h"
#include "app/shell_port.h"
#include "core/file_ops.h"
#include "mods/mod_context.h"
#include "platform/ascii.h"
#include "platform/error.h"
#include "support/bug_report.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_reporter_prefix = "User from BugReport: ";
constexpr std::string_view k_attachments_suffix = "_userbugfiles.txt";

std::string report_file(std::string_view name) {
    return std::string(k_bug_report_folder) + "/" + std::string(name);
}

std::string numbered(std::uint64_t number, std::string_view suffix) {
    return std::to_string(number) + std::string(suffix);
}

// Names the server keeps for the reports themselves, compared without case as a Windows server
// would: <n>.txt, <n>.vx2c, <n>_userbugfiles.txt and the counter.
bool is_report_own_file(const std::string& name) {
    const std::string folded = ascii_lower(name);
    if (folded == ascii_lower(std::string(local_files::k_ticket_count))) {
        return true;
    }
    const std::size_t digits = folded.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string::npos) {
        return false;
    }
    const std::string rest = folded.substr(digits);
    return rest == ".txt" || rest == ".vx2c" || rest == k_attachments_suffix;
}

std::vector<std::string> checked_attachments(const TextList& names, AdminView& view) {
    std::vector<std::string> kept;
    for (const std::string& name : names) {
        if (name.empty()) {
            continue;
        }
        if (!is_plain_name(name) || is_report_own_file(name)) {
            view.log("ADMIN: attachment name refused: " + name);
            continue;
        }
        kept.push_back(name);
    }
    return kept;
}

std::vector<std::string> fetch_attachments(AdminSession& session, const LocalData& data,
                                           std::uint64_t number, AdminView& view) {
    const std::string list = numbered(number, k_attachments_suffix);
    if (session.connection().size(report_file(list)) < 0) {
        return {};
    }
    const fs::path local = data.path(std::string(local_files::k_admin_folder) + "\\" + list);
    session.connection().get(report_file(list), local);
    return checked_attachments(load_text_list(local, data.code_page()), view);
}

void delete_ignoring_errors(AdminSession& session, const std::string& name) {
    try {
        session.connection().delete_file(name);
    } catch (const Error&) {
        // Each step of the deletion goes on without the file.
    }
}

bool is_address_character(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("._+-@").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::optional<std::uint64_t> parse_report_number(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::vector<std::uint64_t>> list_bug_reports(AppState& state, AdminView& view) {
    std::optional<std::vector<std::uint64_t>> numbers;
    run_admin_action(state, view, [&](AdminSession& session) {
        const fs::path counter = state.data.path(local_files::k_ticket_count);
        session.connection().get(report_file(local_files::k_ticket_count), counter);
        const std::uint64_t last = read_ticket_counter(counter, state.data.code_page());
        if (last > k_many_tickets) {
            view.show_message(std::string(k_many_tickets_message));
        }
        std::vector<std::uint64_t> found;
        for (std::uint64_t number = 0; number <= last; ++number) {
            if (session.connection().size(report_file(numbered(number, ".txt"))) >= 0) {
                found.push_back(number);
            }
        }
        numbers = std::move(found);
    });
    return numbers;
}

std::optional<OpenedReport> open_bug_report(AppState& state, AdminView& view,
                                            std::uint64_t number) {
    std::optional<OpenedReport> opened;
    run_admin_action(state, view, [&](AdminSession& session) {
        state.data.create_admin_folder();
        OpenedReport report;
        report.number = number;
        report.local_text = state.data.path(std::string(local_files::k_admin_folder) + "\\" +
                                            numbered(number, ".txt"));
        session.connection().get(report_file(numbered(number, ".txt")), report.local_text);
        report.has_config = session.connection().size(report_file(numbered(number, ".VX2C"))) >= 0;
        report.attachments = fetch_attachments(session, state.data, number, view);
        report.text = load_marked_text_list(report.local_text, state.data.code_page());
        opened = std::move(report);
    });
    return opened;
}

bool save_report_config(AppState& state, AdminView& view, std::uint64_t number,
                        const fs::path& target) {
    return run_admin_action(state, view, [&](AdminSession& session) {
        session.connection().get(report_file(numbered(number, ".VX2C")), target);
    });
}

bool download_report_attachment(AppState& state, AdminView& view, const OpenedReport& report,
                                const std::string& name, const fs::path& target) {
    if (std::find(report.attachments.begin(), report.attachments.end(), name) ==
        report.attachments.end()) {
        view.show_message("not an attachment of report " + std::to_string(report.number) + ": " +
                          name);
        return false;
    }
    return run_admin_action(state, view, [&](AdminSession& session) {
        session.connection().get(report_file(name), target);
    });
}

bool delete_bug_report(AppState& state, AdminView& view, std::uint64_t number) {
    return run_admin_action(state, view, [&](AdminSession& session) {
        state.data.create_admin_folder();
        std::vector<std::string> attachments;
        try {
            attachments = fetch_attachments(session, state.data, number, view);
        } catch (const Error&) {
            // Without the list the attachments stay; the report goes all the same.
        }
        delete_ignoring_errors(session, report_file(numbered(number, ".txt")));
        delete_ignoring_errors(session, report_file(numbered(number, ".VX2C")));
        for (const std::string& name : attachments) {
            delete_ignoring_errors(session, report_file(name));
        }
        delete_ignoring_errors(session, report_file(numbered(number, k_attachments_suffix)));
    });
}

std::optional<std::string> reporter_address(const TextList& report_text) {
    for (const std::string& line : report_text) {
        if (!line.starts_with(k_reporter_prefix)) {
            continue;
        }
        const std::string address = line.substr(k_reporter_prefix.size());
        const std::size_t at = address.find('@');
        const bool well_formed =
            at != std::string::npos && at > 0 && address.find('@', at + 1) == std::string::npos &&
            address.find('.', at) != std::string::npos && address.back() != '.' &&
            std::all_of(address.begin(), address.end(),
                        [](char c) { return is_address_character(static_cast<unsigned char>(c)); });
        return well_formed ? std::optional(address) : std::nullopt;
    }
    return std::nullopt;
}

bool answer_bug_report(const OpenedReport& report, ShellPort& shell, AdminView& view) {
    const std::optional<std::string> address = reporter_address(report.text);
    if (!address) {
        view.show_message("report " + std::to_string(report.number) +
                          " names no eMail address to answer");
        return false;
    }
    // The address holds only letters, digits and "._+-@", which a mailto link takes as they are,
    // so the player's text can add no header or recipient of its own.
    shell.open("mailto:" + *address + "?subject=Vorlix%20BugReport%20" +
               std::to_string(report.number));
    return true;
}

}  // namespace vorlix
