#pragma once

#include <string>
#include <vector>

namespace vorlix {

struct AppState;

// What the changelog window shows: the server's changes, newest first, and the program's own
// release notes.
struct ChangelogText {
    std::vector<std::string> server_changes;
    std::string release_notes;
};
ChangelogText changelog_text(const AppState& state);

class ChangelogSaveView {
public:
    virtual ~ChangelogSaveView() = default;
    virtual void log(const std::string& line) = 0;
    virtual void show_message(const std::string& text) = 0;
};

// "Admin Save changes" (admin mode only), on the thread that runs the window's background work:
// `shown_lines` (the left area, newest first) become the server settings' changelog section,
// moved to the end of the settings; the settings are saved to settings_server.txt in the local
// data folder and replace the server's copy through net::upload_replacing, so that no client
// ever reads half of it; then "OK". A failure is logged ("ERROR: " and its message) and shown,
// and leaves the server's file as it was. False when nothing was saved or uploaded.
bool save_changelog(AppState& state, const std::vector<std::string>& shown_lines,
                    ChangelogSaveView& view);

}  // namespace vorlix
