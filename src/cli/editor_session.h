#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/mods/mod_editing.h"
#include "cli/cli_session.h"
#include "cli/console_editor_views.h"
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

    ModEditing& editing() { return m_editing; }
    ModEditor& editor() { return m_editing.editor(); }
    net::KeepAlive& keep_alive() { return m_keep_alive; }
    BatchInstallView& batch_view() { return m_batch_view; }
    bool has_profile() const { return m_editing.has_profile(); }

    // Whether every batch run so far by the editor's own install steps ("save options") completed.
    bool batches_completed() const { return m_batches_completed; }

    // Closes the editor as the window's close does (the question about marks left is answered
    // No, so they are dropped).
    void close();

private:
    ConsoleModEditorView m_view;
    ConsoleBatchInstallView m_batch_view;
    net::KeepAlive m_keep_alive;
    ModEditing m_editing;
    bool m_batches_completed = true;
};

}  // namespace vorlix::cli
