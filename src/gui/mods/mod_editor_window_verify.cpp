// The mod editor window's "verify" and "repair" buttons.

#include "app/app_state.h"
#include "app/mods/verify_mods.h"
#include "gui/app/server_timers.h"
#include "gui/mods/mod_editor_window.h"
#include "gui/mods/mod_list_panel.h"
#include "gui/widgets/ui_handover.h"

#include <QListWidget>
#include <QProgressBar>

#include <algorithm>

namespace vorlix::gui {

// The worker's progress on the batch bar, through the hand-over; nothing once the window is gone.
class ModEditorWindow::VerifyBar : public VerifyProgressView {
public:
    explicit VerifyBar(const QPointer<ModEditorWindow>& window) : m_window(window) {}

    void begin_progress(std::size_t maximum) override {
        run_on_ui_thread(m_window, [this, maximum] {
            m_window->m_batch_bar->setRange(0, static_cast<int>(std::max<std::size_t>(maximum, 1)));
            m_window->m_batch_bar->setValue(0);
        });
    }
    void set_progress(std::size_t position) override {
        run_on_ui_thread(m_window, [this, position] {
            m_window->m_batch_bar->setValue(static_cast<int>(position));
        });
    }

private:
    QPointer<ModEditorWindow> m_window;
};

void ModEditorWindow::start_verify(bool repair) {
    if (m_batch_running || m_verify_worker.busy()) {
        return;
    }
    const std::string profile = editor().context().profile;
    set_tool_row_enabled(false);
    m_list_panel->list()->setEnabled(false);
    const QPointer<ModEditorWindow> window(this);
    AppState& state = m_context.state;
    net::KeepAlive& keep_alive = m_context.keep_alive.keep_alive();
    m_verify_worker.run([window, &state, &keep_alive, profile, repair] {
        VerifyBar bar(window);
        verify_and_repair_mods(state, profile, repair, keep_alive, bar);
    });
}

void ModEditorWindow::verify_ended() {
    set_tool_row_enabled(true);
    m_list_panel->list()->setEnabled(true);
    m_batch_bar->setValue(0);
}

}  // namespace vorlix::gui
