#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/local_settings.h"
#include "core/text_list.h"

namespace vorlix {

struct AppState;

// What the support window holds when "Send Support.log now" is pressed.
struct BugReportForm {
    std::string name;
    // An index into shown_bug_report_categories; nothing when none is selected.
    std::optional<std::size_t> category;
    std::string description;
    // Full paths, in the list's order.
    std::vector<std::filesystem::path> attachments;
};

// The user-interface steps of a send, each one step on the user-interface thread.
class BugReportView {
public:
    virtual ~BugReportView() = default;
    virtual void show_message(const std::string& text) = 0;
    // The category list dropped down, after "Please select a Problem Category".
    virtual void drop_down_categories() = 0;
    // A player's send ended well: the profile window in front, k_report_thanks_message shown and
    // the support window closed.
    virtual void thank_reporter() = 0;
    // The category selection, the name, the description and the attached files cleared.
    virtual void clear_report_form() = 0;
};

// The settings as settings_local.txt holds them, for a front end without a settings window; the
// TLS box is the NEW_CONNECTION.txt marker.
LocalSettingsValues saved_settings_values(const AppState& state);

// The category list as the support window shows it: the language's, else the defaults.
TextList shown_bug_report_categories(const AppState& state);

// "Send Support.log now" over the main connection, with the settings window's values as they
// are now. A missing name or category shows its message (the category list then drops down) and
// sends nothing: the result is then empty. Otherwise the ticket is claimed (claim_ticket_number),
// the report text built and uploaded with the attachments and the configuration archive
// (upload_bug_report); then, unless the uninstaller sent it, the player is thanked; the
// temporary files are removed and the form cleared; the ticket number is returned. Throws
// vorlix::Error with the failing transfer's own message; the form then keeps its input.
std::optional<std::uint64_t> send_bug_report(AppState& state, const LocalSettingsValues& settings,
                                             const BugReportForm& form, BugReportView& view,
                                             bool sent_by_uninstaller = false);

}  // namespace vorlix
