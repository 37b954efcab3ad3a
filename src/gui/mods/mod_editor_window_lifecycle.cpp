// The mod editor window's opening for a profile, its two sections, how it follows the game, its
// window state and the live log, and its closing.

#include "gui/mods/mod_editor_window.h"

#include "app/app_state.h"
#include "gui/app/live_log_window.h"
#include "gui/mods/mod_list_panel.h"
#include "gui/profiles/profile_controller.h"
#include "gui/skins/skins_section.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/window_placement.h"
#include "platform/error.h"
#include "platform/process.h"
#include "profiles/start_screen.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

namespace vorlix::gui {

void ModEditorWindow::connect_profile_controller(ProfileController& controller) {
    // "Edit Profile" edits the profile list's selected entry; nothing selected, no name.
    const auto edit_current = [this] {
        const ProfileWindowPort* profiles = m_context.windows.profile_window;
        if (profiles == nullptr) {
            open_for_profile(m_context.state.current_profile.value_or(std::string()));
            return;
        }
        const std::optional<std::size_t> selected = profiles->selected_entry();
        const TextList& names = m_context.state.profiles;
        open_for_profile(selected && *selected < names.size() ? names[*selected] : std::string());
    };
    connect(&controller, &ProfileController::edit_profile_requested, this, edit_current);
    connect(&controller, &ProfileController::new_profile_edit_requested, this, [this] {
        open_for_profile(std::string());
        m_profile_field->setEnabled(true);
        start_marker_blink();
    });
    connect(&controller, &ProfileController::profile_name_marker_requested, this,
            [this] { start_marker_blink(); });
    connect(&controller, &ProfileController::skin_section_requested, this, [this, edit_current] {
        edit_current();
        show_skins_section();
        if (m_skins_section != nullptr) {
            m_skins_section->select_first_country_and_class();
        }
    });
}

void ModEditorWindow::open_for_profile(const std::string& profile_name) {
    ModEditor& mods = editor();
    apply_current_settings();
    const bool new_profile_entry = mods.open_profile(profile_name);
    m_profile_field->setText(QString::fromStdString(profile_name));
    m_profile_field->setEnabled(new_profile_entry);
    show_mods_page();
    show_in_place(*this);
    raise();
    m_game_timer.start();
    check_game_running();
    guarded([&] {
        mods.show_window();
        if (!m_categories.items.empty()) {
            const int checked = std::max(0, m_list_panel->checked_category());
            m_list_panel->check_category(checked);
            mods.select_category(m_categories.items[static_cast<std::size_t>(checked)].key);
        }
    });
    set_install_caption(mods.install_caption());
    dock_live_log();
    if (is_preset_profile(profile_name)) {
        // The presets' mods are fixed: only their skins can be chosen.
        show_skins_section();
    }
}

void ModEditorWindow::show_mods_section() {
    if (m_sections_stack->currentWidget() == m_mods_page ||
        is_preset_profile(editor().profile_name())) {
        return;
    }
    play_click();
    show_mods_page();
}

void ModEditorWindow::show_mods_page() {
    m_sections_stack->setCurrentWidget(m_mods_page);
    m_profile_field->show();
}

void ModEditorWindow::show_skins_section() {
    if (m_skins_section == nullptr || m_sections_stack->currentWidget() != m_mods_page) {
        return;
    }
    stop_marker_blink();
    play_click();
    m_skins_section->enter();
    m_sections_stack->setCurrentWidget(m_skins_section);
    m_profile_field->hide();
}

void ModEditorWindow::play_click() {
    if (editor().settings().sound_effects) {
        m_context.sounds.play(m_context.state.data.path("clickonbutton.wav"));
    }
}

void ModEditorWindow::apply_current_settings() {
    // The settings window's values apply from the next step that reads them.
    ModEditorSettings settings;
    if (m_context.windows.settings_window != nullptr) {
        const LocalSettingsValues values = m_context.windows.settings_window->settings_values();
        settings.option_mode = values.option_mode;
        settings.sound_effects = values.sound;
    }
    editor().set_settings(settings);
}

void ModEditorWindow::check_game_running() {
    const bool running = platform::is_process_running(k_game_executable);
    if (running) {
        m_game_overlay->setGeometry(rect());
        m_game_overlay->raise();
    }
    m_game_overlay->setVisible(running);
    // Covered is not enough: the keyboard must not reach the lists either.
    m_header->setEnabled(!running);
    m_sections_stack->setEnabled(!running);
}

void ModEditorWindow::dock_live_log() {
    if (m_context.windows.live_log != nullptr && m_context.windows.live_log->isVisible()) {
        m_context.windows.live_log->dock_below(*this);
        m_context.windows.live_log->raise();
    }
}

void ModEditorWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    dock_live_log();
}

void ModEditorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place_options_panel();
    m_game_overlay->setGeometry(rect());
    if (!isMaximized()) {
        dock_live_log();
    }
}

void ModEditorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        follow_window_state();
    }
}

void ModEditorWindow::follow_window_state() {
    if (m_context.windows.live_log == nullptr) {
        return;
    }
    m_context.windows.live_log->follow_window_state(windowState());
    if (!isMinimized() && !isMaximized()) {
        dock_live_log();
    }
}

void ModEditorWindow::closeEvent(QCloseEvent* event) {
    if (m_batch_active || m_verify_worker.busy()) {
        event->ignore();
        return;
    }
    bool closes = true;
    guarded([&] { closes = editor().close_window(); });
    if (!closes) {
        event->ignore();
        return;
    }
    finish_closing();
    event->accept();
}

void ModEditorWindow::finish_closing() {
    m_game_timer.stop();
    m_game_overlay->hide();
    if (m_context.windows.profile_window != nullptr) {
        const ModEditor::ProfileCounters counters = editor().profile_counters();
        m_context.windows.profile_window->show_counters(counters.mods, counters.skins);
    }
    if (m_context.windows.start_screen != nullptr) {
        m_context.windows.start_screen->rearm_profile_choice_refresh();
    }
    if (m_context.windows.start_screen != nullptr) {
        show_in_place(*m_context.windows.start_screen->start_screen_widget());
    }
    dock_log_below_start_screen(m_context.windows);
}

}  // namespace vorlix::gui
