#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "cli/console_editor_views.h"
#include "core/server_settings.h"
#include "mods/mod_editor.h"
#include "net/keep_alive.h"

namespace vorlix::cli {

// The mod editor opened on the console for the session's profile (the --profile name is put into
// the profile-name field, as the profile window puts the current profile there). The commands
// click it as the player would; the install button runs the whole batch on the calling thread.
class EditorSession {
public:
    explicit EditorSession(CliSession& session);
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    ModEditor& editor() { return m_editor; }
    // Whether the profile-name field names a profile: not empty, not the new-profile entry.
    bool has_profile() const;

    // A click on the mod's category caption, then on its item. Nothing (and a message) when the
    // catalog has no such mod.
    std::optional<std::size_t> select_mod(const std::string& mod_id);

    // The install button: save_profile, then the batch to its end. True when it completed
    // (nothing marked included); false when it stopped at a failure.
    bool press_install();
    // Whether every batch run so far (the install button or "save options") completed.
    bool batches_completed() const { return m_batches_completed; }

    // Closes the editor as the window's close does (the question about marks left is answered
    // No, so they are dropped).
    void close();

private:
    bool run_batch();

    CliSession& m_session;
    Categories m_categories;
    std::vector<CategoryItem> m_category_items;
    ServerSections m_sections;
    ConsoleModEditorView m_view;
    ConsoleBatchInstallView m_batch_view;
    net::KeepAlive m_keep_alive;
    ModEditor m_editor;
    bool m_batches_completed = true;
};

}  // namespace vorlix::cli
