#include "gui/app/gui_startup_view.h"

#include <QCoreApplication>
#include <QWidget>

#include "gui/app/live_log_window.h"
#include "gui/app/server_timers.h"
#include "gui/app/window_ports.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {

GuiStartupView::GuiStartupView(ProgramContext& context) : m_context(context) {}

template <typename F>
void GuiStartupView::on_ui(F&& step) {
    if (m_shut_down) {
        return;
    }
    run_on_ui_thread(&m_receiver, [&] {
        if (!m_shut_down) {
            step();
        }
    });
}

QWidget* GuiStartupView::start_screen() const {
    return windows().start_screen != nullptr ? windows().start_screen->start_screen_widget()
                                             : nullptr;
}

void GuiStartupView::log(const std::string& line) {
    m_context.state.log.add_log_line(line);
}

void GuiStartupView::replace_log_line(std::size_t index, const std::string& text) {
    m_context.state.log.replace_line(index, text);
}

void GuiStartupView::show_log() {
    on_ui([&] {
        if (windows().live_log != nullptr) {
            windows().live_log->show_in_front();
        }
    });
}

void GuiStartupView::show_message(const std::string& text) {
    on_ui([&] { show_message_box(start_screen(), text); });
}

DialogAnswer GuiStartupView::ask_with_buttons(const DialogQuestion& question) {
    DialogAnswer answer = DialogAnswer::none;
    on_ui([&] { answer = gui::ask_with_buttons(start_screen(), question); });
    return answer;
}

void GuiStartupView::close_start_screen() {
    on_ui([&] {
        if (QWidget* screen = start_screen()) {
            screen->close();
        } else {
            QCoreApplication::quit();
        }
    });
}

void GuiStartupView::hide_connecting_panel() {
    on_ui([&] {
        if (windows().profile_window != nullptr) {
            windows().profile_window->hide_connecting_panel();
        }
    });
}

void GuiStartupView::lock_start_screen() {
    on_ui([&] {
        if (windows().start_screen != nullptr) {
            windows().start_screen->lock_start_screen();
        }
    });
}

void GuiStartupView::start_keep_alive() {
    on_ui([&] { m_context.keep_alive.start(); });
}

void GuiStartupView::enable_start_screen() {
    on_ui([&] {
        if (windows().start_screen != nullptr) {
            windows().start_screen->enable_start_screen();
        }
    });
}

void GuiStartupView::show_blocked_window(const TextList& message,
                                         const std::optional<std::filesystem::path>& picture) {
    on_ui([&] {
        if (windows().blocked_window != nullptr) {
            windows().blocked_window->show_blocked_window(message, picture);
        }
    });
}

void GuiStartupView::enable_admin_ui() {
    on_ui([&] {
        if (windows().start_screen != nullptr) {
            windows().start_screen->enable_admin_ui();
        }
        if (windows().profile_window != nullptr) {
            windows().profile_window->enable_admin_ui();
        }
        if (windows().mod_editor != nullptr) {
            windows().mod_editor->enable_admin_ui();
        }
    });
}

void GuiStartupView::show_test_server_label() {
    on_ui([&] {
        if (windows().start_screen != nullptr) {
            windows().start_screen->show_test_server_label();
        }
    });
}

void GuiStartupView::tick_tls_box() {
    on_ui([&] {
        if (windows().settings_window != nullptr) {
            windows().settings_window->tick_tls_box();
        }
    });
}

void GuiStartupView::dock_log_at_start(bool open) {
    LiveLogWindow* log = windows().live_log;
    QWidget* screen = start_screen();
    if (log == nullptr || screen == nullptr) {
        return;
    }
    if (open) {
        log->resize(log->width(), LiveLogWindow::k_expanded_height);
        log->dock_below(*screen);
        log->show_in_front();
    } else {
        log->show_collapsed_below(*screen);
    }
}

void GuiStartupView::show_local_settings(const LocalSettingsView& settings) {
    on_ui([&] {
        if (windows().profile_window != nullptr) {
            windows().profile_window->show_local_settings(settings);
        }
        if (windows().mod_editor != nullptr) {
            windows().mod_editor->show_local_settings(settings);
        }
        if (windows().settings_window != nullptr) {
            windows().settings_window->show_local_settings(settings);
        }
        dock_log_at_start(settings.log_open);
    });
}

void GuiStartupView::show_first_run_settings(const std::string& game_directory) {
    on_ui([&] {
        if (windows().settings_window != nullptr) {
            windows().settings_window->show_first_run_settings(game_directory);
        }
        LiveLogWindow* log = windows().live_log;
        QWidget* screen = start_screen();
        if (log != nullptr && screen != nullptr) {
            log->resize(log->width(), LiveLogWindow::k_expanded_height);
            log->dock_below(*screen);
            log->show_in_front();
        }
    });
}

void GuiStartupView::show_server_settings(const ServerSettingsOutcome& outcome) {
    on_ui([&] {
        if (windows().start_screen != nullptr) {
            windows().start_screen->show_server_settings(outcome);
        }
        if (windows().settings_window != nullptr) {
            windows().settings_window->show_server_settings(outcome);
        }
    });
}

void GuiStartupView::ask_for_game_directory() {
    on_ui([&] {
        show_message_box(start_screen(), "Please select you WoT Game Directory");
        if (windows().settings_window != nullptr) {
            windows().settings_window->show_game_directory_prompt();
        }
    });
}

void GuiStartupView::show_language(const LanguageShown& language) {
    on_ui([&] {
        if (windows().start_screen != nullptr) {
            windows().start_screen->show_language(language);
        }
        if (windows().profile_window != nullptr) {
            windows().profile_window->show_language(language);
        }
        if (windows().settings_window != nullptr) {
            windows().settings_window->show_language(language);
        }
        if (windows().mod_editor != nullptr) {
            windows().mod_editor->show_language(language);
        }
    });
}

void GuiStartupView::show_display_settings(const DisplaySettingsView& display) {
    on_ui([&] {
        if (windows().settings_window != nullptr) {
            windows().settings_window->show_display_settings(display);
        }
    });
}

void GuiStartupView::show_categories(const Categories& categories,
                                     const std::vector<CategoryItem>& items) {
    on_ui([&] {
        if (windows().mod_editor != nullptr) {
            windows().mod_editor->show_categories(categories, items);
        }
    });
}

void GuiStartupView::finish_startup_ui(bool open_news) {
    on_ui([&] {
        if (windows().profile_window != nullptr) {
            windows().profile_window->finish_startup(open_news);
        }
        if (windows().start_screen != nullptr) {
            windows().start_screen->finish_startup();
        }
    });
}

std::size_t GuiStartupView::begin_update_search(const std::string& line, std::size_t maximum) {
    const std::size_t index = m_context.state.log.add_log_line(line);
    set_search_maximum(maximum);
    return index;
}

void GuiStartupView::step_update_search(std::size_t line_index, const std::string& text,
                                        std::size_t position) {
    set_search_position(position);
    m_context.state.log.replace_line(line_index, text);
}

void GuiStartupView::set_search_maximum(std::size_t maximum) {
    on_ui([&] {
        if (windows().start_screen != nullptr) {
            windows().start_screen->set_search_maximum(maximum);
        }
    });
}

void GuiStartupView::set_search_position(std::size_t position) {
    on_ui([&] {
        if (windows().start_screen != nullptr) {
            windows().start_screen->set_search_position(position);
        }
    });
}

void GuiStartupView::set_download_maximum(std::int64_t bytes) {
    on_ui([&] {
        if (windows().start_screen != nullptr) {
            windows().start_screen->set_download_maximum(bytes);
        }
    });
}

}  // namespace vorlix::gui
