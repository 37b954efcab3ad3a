// The mod editor window's view steps for the core: the MODS section's and the batch install's.

#include "gui/mods/mod_editor_window.h"

#include "app/app_state.h"
#include "gui/app/live_log_window.h"
#include "gui/app/server_timers.h"
#include "gui/mods/mod_list_panel.h"
#include "gui/mods/mod_media_panel.h"
#include "gui/mods/mod_tool_row.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/taskbar_progress.h"
#include "gui/widgets/ui_handover.h"
#include "platform/error.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QStringList>

namespace vorlix::gui {
// The batch's steps; the worker's reach the window through the hand-over, and stop once the
// window is gone.
class ModEditorWindow::BatchView : public BatchInstallView {
public:
    explicit BatchView(ModEditorWindow& window)
        : m_window(&window), m_log(window.m_context.state.log), m_sounds(window.m_context.sounds) {}

    void log(const std::string& line) override { m_log.add_log_line(line); }
    void enable_mod_list() override {
        on_window([](ModEditorWindow& w) { w.m_list_panel->list()->setEnabled(true); });
    }
    void begin_batch_progress(std::size_t maximum) override {
        on_window([maximum](ModEditorWindow& w) {
            w.m_batch_bar->setRange(0, static_cast<int>(std::max<std::size_t>(maximum, 1)));
            w.m_batch_bar->setValue(0);
            w.m_download_bar->setValue(0);
            if (TaskbarProgress* taskbar = w.m_context.taskbar) {
                taskbar->set_state(TaskbarProgress::State::normal);
                taskbar->set_position(0);
                taskbar->set_maximum(maximum);
            }
        });
    }
    void disable_editor() override {
        on_window([](ModEditorWindow& w) { w.setEnabled(false); });
    }
    void hide_profile_window() override {
        on_window([](ModEditorWindow& w) {
            if (w.m_context.windows.profile_window != nullptr) {
                w.m_context.windows.profile_window->profile_window_widget()->hide();
            }
        });
    }
    void set_batch_position(std::size_t position) override {
        on_window([position](ModEditorWindow& w) {
            w.m_batch_bar->setValue(static_cast<int>(position));
            if (TaskbarProgress* taskbar = w.m_context.taskbar) {
                taskbar->set_position(position);
            }
        });
    }
    void set_download_maximum(std::int64_t bytes) override {
        on_window([bytes](ModEditorWindow& w) { w.set_download_progress_maximum(bytes); });
    }
    void show_download_counter(const std::string& text) override {
        on_window([&text](ModEditorWindow& w) { w.show_download_counter(text); });
    }
    void set_install_caption(const std::string& caption) override {
        on_window([&caption](ModEditorWindow& w) { w.set_install_caption(caption); });
    }
    void bring_editor_to_front() override {
        on_window([](ModEditorWindow& w) {
            w.raise();
            w.activateWindow();
        });
    }
    void close_editor() override {
        // The window closes once the worker has ended, so the close never waits for it.
        on_window([](ModEditorWindow& w) { w.m_close_when_done = true; });
    }
    void hide_options_panel() override {
        on_window([](ModEditorWindow& w) { w.hide_options_panel(); });
    }
    void enable_editor() override {
        on_window([](ModEditorWindow& w) {
            w.setEnabled(true);
            w.set_tool_row_enabled(true);
            w.m_list_panel->list()->setEnabled(true);
            w.m_batch_bar->setValue(0);
            if (TaskbarProgress* taskbar = w.m_context.taskbar) {
                taskbar->set_state(TaskbarProgress::State::none);
            }
        });
    }
    void play_sound(const std::filesystem::path& sound) override { m_sounds.play(sound); }
    void show_message(const std::string& text) override {
        on_window([&text](ModEditorWindow& w) { show_message_box(&w, text); });
    }

private:
    template <typename F>
    void on_window(F&& step) {
        run_on_ui_thread(m_window, [&] { step(*m_window); });
    }

    QPointer<ModEditorWindow> m_window;
    LiveLog& m_log;
    QtSoundPlayer& m_sounds;
};

ModEditorWindow::~ModEditorWindow() {
    // Its job reaches the window's bar: it must end while the window is whole.
    m_verify_worker.wait();
    // The worker may be handing a call over: serve the events until it has made its last one.
    while (m_batch_running) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (m_batch_thread.joinable()) {
        m_batch_thread.join();
    }
}

void ModEditorWindow::create_batch_view() {
    m_batch_view = std::make_unique<BatchView>(*this);
}

void ModEditorWindow::press_install() {
    if (m_batch_running) {
        return;
    }
    if (m_batch_thread.joinable()) {
        m_batch_thread.join();
    }
    m_batch = std::make_unique<MarkedModsInstall>(editing(), m_context.keep_alive.keep_alive(),
                                                  *m_batch_view);
    if (!m_batch->start()) {
        return;
    }
    m_batch_running = true;
    m_batch_active = true;
    const QPointer<ModEditorWindow> window(this);
    m_batch_thread = std::thread([this, window] {
        try {
            m_batch->run_worker();
        } catch (const std::exception& error) {
            m_context.state.log.add_log_line(std::string("ERROR: ") + error.what());
        }
        run_on_ui_thread(window, [this] { batch_ended(); });
        m_batch_running = false;
    });
}

void ModEditorWindow::batch_ended() {
    m_batch_active = false;
    if (std::exchange(m_close_when_done, false)) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void ModEditorWindow::show_message(const std::string& text) {
    show_message_box(this, text);
}

DialogAnswer ModEditorWindow::ask_with_buttons(const DialogQuestion& question) {
    return gui::ask_with_buttons(this, question);
}

void ModEditorWindow::show_mod_list(const std::vector<ModListItem>& items,
                                    std::optional<std::size_t> highlighted) {
    QStringList names;
    for (const ModListItem& item : items) {
        names.push_back(to_qt(item.name));
    }
    m_media->clear();
    m_list_panel->show_items(items, names, highlighted);
}

void ModEditorWindow::set_item_ticked(std::size_t index, bool ticked) {
    m_list_panel->set_item_ticked(index, ticked);
}

void ModEditorWindow::highlight_item(std::size_t index) {
    m_list_panel->highlight_item(index);
}

void ModEditorWindow::grey_item(std::size_t index) {
    m_list_panel->grey_item(index);
}

void ModEditorWindow::set_mod_list_enabled(bool enabled) {
    m_list_panel->list()->setEnabled(enabled);
}

void ModEditorWindow::set_editor_enabled(bool enabled) {
    setEnabled(enabled);
}

void ModEditorWindow::set_tool_row_enabled(bool enabled) {
    m_tool_row->set_buttons_enabled(enabled);
    m_list_panel->caption_group()->setEnabled(enabled);
}

void ModEditorWindow::hide_media_buttons(bool options_too) {
    m_tool_row->set_link_visible(false);
    m_tool_row->set_sound_visible(false);
    m_tool_row->set_info_visible(false);
    if (options_too) {
        m_tool_row->set_options_visible(false);
    }
}

void ModEditorWindow::set_options_button_visible(bool visible) {
    m_tool_row->set_options_visible(visible);
}

void ModEditorWindow::set_admin_caption(const std::string& caption) {
    m_tool_row->set_admin_caption(caption);
}

void ModEditorWindow::stop_sound() {
    m_context.sounds.stop_media();
}

void ModEditorWindow::start_media_loader(const std::string& mod_id) {
    m_media->load_media(mod_id);
}

void ModEditorWindow::bring_log_and_editor_to_front() {
    if (m_context.windows.live_log != nullptr && m_context.windows.live_log->isVisible()) {
        m_context.windows.live_log->raise();
    }
    raise();
}

void ModEditorWindow::show_log_window() {
    if (m_context.windows.live_log != nullptr) {
        m_context.windows.live_log->dock_below(*this);
        m_context.windows.live_log->show_in_front();
    }
}

void ModEditorWindow::show_download_counter(const std::string& text) {
    m_status->setText(to_qt(text));
    // The speed label's timer shows the same counter while a transfer runs.
    if (m_editing) {
        m_context.transfer_speed.set_download_counter_mb(editor().marks().download_counter_mb);
    }
}

void ModEditorWindow::set_download_progress_maximum(std::int64_t bytes) {
    m_download_bar->setRange(
        0, static_cast<int>(std::clamp<std::int64_t>(bytes, 1, std::numeric_limits<int>::max())));
    m_download_bar->setValue(0);
}

void ModEditorWindow::reset_download_progress() {
    m_download_bar->setValue(0);
    m_status->clear();
}

void ModEditorWindow::show_selected_profile(std::size_t index) {
    if (m_context.windows.profile_window != nullptr) {
        m_context.windows.profile_window->show_profiles(index);
    }
}

void ModEditorWindow::set_install_caption(const std::string& caption) {
    m_tool_row->set_install_caption(caption);
}

void ModEditorWindow::play_sound(const std::filesystem::path& sound) {
    m_context.sounds.play(sound);
}

void ModEditorWindow::start_marker_blink() {
    m_marker->show();
    m_marker_timer.start();
}

void ModEditorWindow::stop_marker_blink() {
    m_marker_timer.stop();
    m_marker->hide();
}

void ModEditorWindow::fill_options_panel(const OptionsPanelContents& contents) {
    set_tool_row_enabled(false);
    m_media->clear();
    if (m_panel != nullptr) {
        m_panel->fill(contents);
        place_options_panel();
    }
}

void ModEditorWindow::show_options_panel() {
    if (m_panel != nullptr) {
        place_options_panel();
        m_panel->show_on_top();
    }
}

void ModEditorWindow::hide_options_panel() {
    if (m_panel != nullptr) {
        m_panel->hide();
    }
}

void ModEditorWindow::start_picture_timer() {
    if (m_panel != nullptr) {
        m_panel->start_picture_timer();
    }
}

void ModEditorWindow::stop_picture_timer() {
    if (m_panel != nullptr) {
        m_panel->stop_picture_timer();
    }
}

}  // namespace vorlix::gui
