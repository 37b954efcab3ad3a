/*
 * Installs the mods marked in the editor as one batch: start saves and prepares, the worker
 * installs, and the marks that remain tell whether it completed.
 */
#include "app/mods/install_marked_mods.h"

#include "app/app_state.h"
#include "app/mods/mod_editing.h"

namespace vorlix {

bool MarkedModsInstall::start() {
    ModEditor& editor = m_editing.editor();
    // The profile and its deferred files are saved before the setup is built from the editor's
    // context.
    editor.save_profile();
    editor.save_deferred_profile_files();
    AppState& state = m_editing.state();
    m_setup.emplace(BatchInstallSetup{editor.context(), state.connections.main, m_keep_alive,
                                      state.mod_catalog, m_editing.install_button_text(),
                                      editor.settings().sound_effects});
    m_setup->transfer_connections =
        static_cast<std::size_t>(state.config.server.transfer_connections);
    return press_install_button(*m_setup, editor.marks(), m_view);
}

// Needs an earlier start, which fills the setup used here.
void MarkedModsInstall::run_worker() {
    thread_install_optional_list(*m_setup, m_editing.editor().marks(), m_view);
}

// Completion is read from the marks, so it is also true when nothing was marked.
bool MarkedModsInstall::completed() const {
    return m_editing.editor().marks().marked_count() == 0;
}

bool install_marked_mods(ModEditing& editing, net::KeepAlive& keep_alive, BatchInstallView& view) {
    MarkedModsInstall install(editing, keep_alive, view);
    if (install.start()) {
        install.run_worker();
    }
    return install.completed();
}

}  // namespace vorlix
