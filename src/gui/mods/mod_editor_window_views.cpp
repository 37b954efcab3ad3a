// The mod editor window's view steps for the core: the MODS section's and the batch install's.

#include "gui/mods/mod_editor_window.h"

#include "app/app_state.h"
#include "gui/app/live_log_window.h"
#include "gui/app/server_timers.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/taskbar_progress.h"
#include "gui/widgets/ui_handover.h"
#include "platform/error.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>

namespace vorlix::gui {
namespace {

QString text_of(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

// The batch's steps; the worker's reach the window through the hand-over, and stop once the
// window is gone.
class ModEditorWindow::BatchView : public BatchInstallView {
public:
    explicit BatchView(ModEditorWindow& window)
        : m_window(&window), m_log(window.m_context.state.log), m_sounds(window.m_context.sounds) {}

    void log(const std::string& line) override { m_log.add_log_line(line); }
    void enable_mod_list() override {
        on_window([](ModEditorWindow& w) { w.m_mod_list->setEnabled(true); });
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
            w.m_mod_list->setEnabled(true);
            w.m_batch_bar->setValue(0);
            if (TaskbarProgress* taskbar = w.m_context.taskbar) {
                taskbar->set_state(TaskbarProgress::State::none);
            }
        });
    }
    void play_sound(const std::filesystem::path& sound) override { m_sounds.play(sound); }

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

const CodePage& ModEditorWindow::code_page() const {
    return catalog_code_page(m_context.state);
}

bool ModEditorWindow::show_picture(QLabel* label,
                                   const std::optional<std::filesystem::path>& picture) {
    QPixmap pixmap;
    if (picture && pixmap.load(QString::fromStdString(picture->string()))) {
        label->setPixmap(
            pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return true;
    }
    label->clear();
    return !picture.has_value();
}

void ModEditorWindow::show_pictures(const PictureSlots& pictures) {
    show_picture(m_pictures[0], pictures[0]);
    for (std::size_t slot = 0; slot < pictures.size(); ++slot) {
        show_picture(m_pictures[slot + 1], pictures[slot]);
    }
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
    // The editor hands the items sorted as the list box sorts; the widget keeps that order.
    m_filling = true;
    m_mod_list->clear();
    m_items.clear();
    for (const ModListItem& entry : items) {
        auto* item = new QListWidgetItem(to_qt(entry.name), m_mod_list);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
        if (!entry.enabled) {
            flags = Qt::NoItemFlags;
        }
        item->setFlags(flags);
        item->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
        m_items.push_back(item);
    }
    clear_media();
    if (highlighted && *highlighted < m_items.size()) {
        m_mod_list->setCurrentItem(m_items[*highlighted]);
    }
    m_filling = false;
}

void ModEditorWindow::set_item_ticked(std::size_t index, bool ticked) {
    if (index < m_items.size()) {
        m_filling = true;
        m_items[index]->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        m_filling = false;
    }
}

void ModEditorWindow::grey_item(std::size_t index) {
    if (index < m_items.size()) {
        m_filling = true;
        m_items[index]->setFlags(Qt::NoItemFlags);
        m_filling = false;
    }
}

void ModEditorWindow::set_mod_list_enabled(bool enabled) {
    m_mod_list->setEnabled(enabled);
}

void ModEditorWindow::set_editor_enabled(bool enabled) {
    setEnabled(enabled);
}

void ModEditorWindow::set_tool_row_enabled(bool enabled) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_install_button, m_info_button, m_options_button,
                                         m_sound_button, m_link_button, m_caption_group}) {
        widget->setEnabled(enabled);
    }
}

void ModEditorWindow::hide_media_buttons(bool options_too) {
    m_link_button->hide();
    m_sound_button->hide();
    m_info_button->hide();
    if (options_too) {
        m_options_button->hide();
    }
}

void ModEditorWindow::set_options_button_visible(bool visible) {
    m_options_button->setVisible(visible);
}

void ModEditorWindow::set_admin_caption(const std::string& caption) {
    m_admin_button->setText(to_qt(caption));
}

void ModEditorWindow::stop_sound() {
    m_context.sounds.stop_media();
}

void ModEditorWindow::start_media_loader(const std::string& mod_id) {
    // Only the latest selection loads; the loader runs after the click has returned, and an
    // archive that is not cached yet comes through the fetch worker.
    const bool posted = !m_pending_media.empty();
    m_pending_media = mod_id;
    if (!posted) {
        QMetaObject::invokeMethod(this, &ModEditorWindow::run_pending_media_loader,
                                  Qt::QueuedConnection);
    }
}

void ModEditorWindow::run_pending_media_loader() {
    const std::string mod_id = std::exchange(m_pending_media, std::string());
    if (mod_id.empty() || !m_editing) {
        return;
    }
    guarded([&] {
        if (mod_media_cached(m_context.state.data, mod_id)) {
            show_fetched_media(mod_id);
            return;
        }
        // The previous mod's media must not stand for this one while its archive comes.
        show_media(ModMedia{});
        m_media_fetch->request(editor().context(), m_context.state.connections.main, mod_id,
                               m_context.state.language);
    });
}

void ModEditorWindow::show_fetched_media(const std::string& mod_id) {
    // A selection made meanwhile loads its own media.
    if (!m_editing || editor().selected_mod() != mod_id) {
        return;
    }
    guarded([&] {
        show_media(load_cached_mod_media(editor().context(), mod_id, m_context.state.language));
    });
}

void ModEditorWindow::show_media(const ModMedia& media) {
    show_pictures(media.pictures);
    if (m_context.state.mode.admin && media.pictures[0] && m_pictures[0]->pixmap().isNull()) {
        m_context.state.log.add_log_line(media.picture_error_line);
    }
    if (m_context.state.mode.admin && media.sound &&
        !QFileInfo(QString::fromStdString(media.sound->string())).isReadable()) {
        m_context.state.log.add_log_line(media.sound_error_line);
    }
    m_sound = media.sound;
    m_link = media.link;
    m_sound_button->setVisible(media.sound.has_value());
    m_link_button->setVisible(media.link.has_value());
    m_info_button->setVisible(media.description.has_value());
    QStringList lines;
    for (const std::string& line : description_box_lines(media)) {
        lines.push_back(to_qt(line));
    }
    m_description->setPlainText(lines.join('\n'));
}

void ModEditorWindow::clear_media() {
    for (QLabel* picture : m_pictures) {
        picture->clear();
    }
    m_description->clear();
    // The sound and link belong to the mod shown last; without a selection they would still
    // play and open.
    m_sound.reset();
    m_link.reset();
    m_sound_button->hide();
    m_link_button->hide();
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
    m_install_button->setText(to_qt(caption));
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
    clear_media();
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
