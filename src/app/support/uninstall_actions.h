#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/support/bug_report_actions.h"
#include "core/local_settings.h"

namespace vorlix {

struct AppState;

// The reason chosen in "Why you UNINSTALL ?" and the text field beside it.
struct UninstallChoice {
    std::size_t reason = 0;
    // Recorded as a line of its own for the reason "Other", also when empty.
    std::string other_text;
};

class UninstallView {
public:
    virtual ~UninstallView() = default;
    virtual void show_message(const std::string& text) = 0;
    // The uninstall is done: the caller ends the program (the start screen closes).
    virtual void end_program() = 0;
};

// The reasons as the UNINSTALL tab shows them: the language's, else the defaults.
std::vector<std::string> shown_uninstall_reasons(const AppState& state);

// What an uninstall would change, for a look before it runs.
struct UninstallPreview {
    std::vector<std::filesystem::path> deleted;
    // Game-relative paths of the files that would be moved aside (no list records them).
    std::vector<std::string> moved_aside;
};
// Throws vorlix::Error when there is no game directory or a folder cannot be listed.
UninstallPreview preview_uninstall(const AppState& state);

// "UNINSTALL NOW" (and "yes, please uninstall"): the statistic line (with the computer name and,
// for "Other", the free text) appended on the server; for the two crash reasons a report sent as
// "UNINSTALL USER" in the first category through `report_view`, its failure ignored; the local
// files removed (remove_vorlix_files, its move-aside folder logged); then "UNINSTALL COMPLETE !",
// no log history at the close, and the program's end. A deletion that fails shows its own
// message and the program keeps running: false.
bool uninstall_vorlix(AppState& state, const LocalSettingsValues& settings,
                      const UninstallChoice& choice, UninstallView& view,
                      BugReportView& report_view);

}  // namespace vorlix
