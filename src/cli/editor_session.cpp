/*
 * Sets up a mod editor without a window loop. The install action, settings and profile name are in
 * place before show_window() opens the editor.
 */
#include "cli/editor_session.h"

#include "app/mods/install_marked_mods.h"

namespace vorlix::cli {
namespace {

ModEditorSettings editor_settings(const ConsoleStartupView& view) {
    ModEditorSettings settings;
    // Without local settings the ModEditorSettings defaults stay.
    if (const std::optional<LocalSettingsView>& local = view.local_settings()) {
        settings.option_mode = local->option_mode;
        settings.sound_effects = local->sound;
    }
    return settings;
}

}  // namespace

EditorSession::EditorSession(CliSession& session)
    : m_view(session.errors()),
      m_batch_view(session.state().log),
      m_keep_alive(session.state().connections.main,
                   session.state().data.path(local_files::k_keep_alive_probe), session.view()),
      m_editing(session.state(), m_view, editor_categories(session.state())) {
    m_view.set_install_action([this] {
        // The install call stands left of && so that it runs even after an earlier batch failed;
        // the flag, once false, stays false. The lambda captures this, which is why the session
        // must not be copied.
        m_batches_completed =
            install_marked_mods(m_editing, m_keep_alive, m_batch_view) && m_batches_completed;
    });
    ModEditor& editor = m_editing.editor();
    editor.set_settings(editor_settings(session.view()));
    editor.set_profile_name(session.profile_name());
    editor.show_window();
}

void EditorSession::close() {
    m_editing.editor().close_window();
}

}  // namespace vorlix::cli
