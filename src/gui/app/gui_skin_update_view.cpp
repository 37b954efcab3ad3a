#include "gui/app/gui_skin_update_view.h"

#include "core/local_data.h"
#include "gui/app/window_ports.h"
#include "gui/support/settings_window.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/ui_handover.h"
#include "profiles/game_launch.h"

#include <chrono>
#include <thread>

namespace vorlix::gui {

namespace {

constexpr std::chrono::milliseconds k_upgrade_sound_pause{300};

}  // namespace

GuiSkinUpdateView::GuiSkinUpdateView(ProgramContext& context) : m_context(context) {}

void GuiSkinUpdateView::run_on_ui_thread(const std::function<void()>& step) {
    gui::run_on_ui_thread(&m_receiver, step);
}

void GuiSkinUpdateView::set_progress_maximum(std::int64_t bytes) {
    gui::run_on_ui_thread(&m_receiver, [&] {
        if (m_context.windows.start_screen != nullptr) {
            m_context.windows.start_screen->set_download_maximum(bytes);
        }
    });
}

void GuiSkinUpdateView::play_upgrade_complete_sound() {
    // The pause holds the update's thread, never the main one.
    std::this_thread::sleep_for(k_upgrade_sound_pause);
    gui::run_on_ui_thread(&m_receiver, [&] {
        // Read here: the settings window changes the local settings on the main thread.
        if (shown_launch_settings(m_context).sound_effects) {
            m_context.sounds.play(m_context.state.data.path(local_files::k_sound_upgrade_complete));
        }
    });
}

}  // namespace vorlix::gui
