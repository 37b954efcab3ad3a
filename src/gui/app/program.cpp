#include "gui/app/program.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

#include <atomic>
#include <exception>

#include "gui/admin/admin_form.h"
#include "gui/admin/icon_preview_window.h"
#include "gui/admin/language_editor_window.h"
#include "gui/app/blocked_server_window.h"
#include "gui/app/gui_skin_update_view.h"
#include "gui/app/gui_startup_view.h"
#include "gui/app/live_log_window.h"
#include "gui/app/server_timers.h"
#include "gui/app/start_screen.h"
#include "gui/app/window_ports.h"
#include "gui/mods/mod_editor_window.h"
#include "gui/profiles/profile_controller.h"
#include "gui/profiles/profile_window.h"
#include "gui/skins/skin_collection_window.h"
#include "gui/skins/skin_upload_window.h"
#include "gui/skins/skins_section.h"
#include "gui/support/changelog_window.h"
#include "gui/support/file_cleaner_tab.h"
#include "gui/support/news_window.h"
#include "gui/support/questionable_files_window.h"
#include "gui/support/settings_window.h"
#include "gui/support/support_window.h"
#include "gui/support/uninstall_tab.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/taskbar_progress.h"
#include "platform/game_locations.h"
#include "platform/process.h"
#include "platform/program_path.h"
#include "platform/system_language.h"

namespace vorlix::gui {

namespace {

constexpr int k_start_delay_ms = 10;

// Ends the program when the start screen, the main window, has closed.
class MainWindowCloseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            // The window may refuse to close: look once the event has been handled.
            QPointer<QObject> window(watched);
            QMetaObject::invokeMethod(
                this,
                [window] {
                    const auto* widget = qobject_cast<QWidget*>(window.data());
                    if (widget == nullptr || !widget->isVisible()) {
                        QCoreApplication::quit();
                    }
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

Program::Program(AppConfig config, std::filesystem::path data_folder, QObject* parent)
    : QObject(parent),
      m_state(std::move(config), std::move(data_folder)),
      m_shell(m_state.config.game.runner),
      m_sounds(std::make_unique<QtSoundPlayer>()),
      m_view(std::make_unique<GuiStartupView>(m_context)),
      m_keep_alive(std::make_unique<KeepAliveTimer>(m_state, *m_view)),
      m_transfer_speed(std::make_unique<TransferSpeedLabel>()),
      m_main_transfers(std::make_unique<net::TransferProgress>(*m_transfer_speed)),
      m_taskbar(std::make_unique<TaskbarProgress>()),
      m_context{m_state,           m_windows, *m_sounds,      *m_keep_alive,
                *m_transfer_speed, m_shell,   m_taskbar.get()},
      m_skin_update_view(std::make_unique<GuiSkinUpdateView>(m_context)),
      m_hooks(*m_skin_update_view) {
    // Declared before the windows and the profile logic, it outlives every worker that transfers
    // over the main connection.
    m_state.connections.main.set_observer(m_main_transfers.get());
    m_start_timer.setObjectName(QStringLiteral("startup_timer"));
    m_start_timer.setInterval(k_start_delay_ms);
    m_start_timer.setSingleShot(true);
    connect(&m_start_timer, &QTimer::timeout, this, [this] {
        m_start_timer.stop();
        if (m_windows.start_screen != nullptr) {
            m_windows.start_screen->startup_timer_fired();
        }
        m_startup_done = false;
        m_startup_thread = std::thread([this] { run_startup_thread(); });
    });
}

Program::~Program() {
    m_view->shut_down();
    m_keep_alive->stop();
    // The start-up sequence hands its steps to this thread: keep serving them until it has seen the
    // shut-down.
    while (!m_startup_done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (m_startup_thread.joinable()) {
        m_startup_thread.join();
    }
    // A player closing right after the start waits for the item in progress, not the whole chain.
    m_hooks.request_stop();
    wait_for_background_work();
    m_state.log.set_sink(nullptr);
    while (!m_owned_windows.empty()) {
        m_owned_windows.pop_back();
    }
}

void Program::wait_for_background_work() {
    // The skin update hands its steps to this thread and reads the state and the windows until
    // it ends: serve it while another thread waits.
    std::atomic<bool> done = false;
    std::thread waiter([this, &done] {
        m_hooks.wait_for_background_work();
        done = true;
    });
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    waiter.join();
}

void Program::start() {
    // Only the start screen ends the program; the other windows come and go.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    create_windows();
    if (QWidget* screen = m_windows.start_screen != nullptr
                              ? m_windows.start_screen->start_screen_widget()
                              : nullptr) {
        screen->installEventFilter(new MainWindowCloseFilter(this));
        screen->setEnabled(false);
        screen->show();
        if (m_windows.live_log != nullptr) {
            m_windows.live_log->dock_below(*screen);
        }
    }
    m_start_timer.start();
}

void Program::create_windows() {
    // In the program's order of creation; the start screen is the main window. Each window
    // takes the context and registers its port in m_windows.

    // The start screen and the profile window share one profile logic.
    m_profile_controller = std::make_unique<ProfileController>(m_context);
    auto* start_screen = own(std::make_unique<StartScreen>(m_context, *m_profile_controller));
    auto* profile_window = own(std::make_unique<ProfileWindow>(m_context, *m_profile_controller));
    m_profile_controller->attach(start_screen, profile_window);
    start_screen->set_menus(profile_window->profile_menu(), profile_window->donation_menu());
    m_windows.start_screen = start_screen;
    m_windows.profile_window = profile_window;

    m_windows.live_log = own(std::make_unique<LiveLogWindow>());
    m_windows.live_log->attach_to(m_state.log);

    auto* settings_window = own(std::make_unique<SettingsWindow>(m_context));
    m_windows.settings_window = settings_window;
    settings_window->add_tab_before_external_apps(new FileCleanerTab(m_context),
                                                  QStringLiteral("File Cleaner"));
    auto* questionable_files = own(std::make_unique<QuestionableFilesWindow>(m_context));
    connect(start_screen, &StartScreen::questionable_files_requested, questionable_files,
            &QuestionableFilesWindow::show_window);
    // The support window is opened by the start screen's "Bugreport" and sends the uninstaller's
    // report.
    auto* support_window = own(std::make_unique<SupportWindow>(m_context));
    connect(start_screen, &StartScreen::bug_report_requested, support_window,
            &SupportWindow::show_in_front);
    settings_window->add_tab_before_external_apps(
        new UninstallTab(m_context, *support_window, settings_window), QStringLiteral("UNINSTALL"));
    m_windows.blocked_window = own(std::make_unique<BlockedServerWindow>(m_context));
    // The skin collection and skin upload windows are opened from the mod editor's SKINS section.
    const SkinWindows skin_windows{own(std::make_unique<SkinCollectionWindow>(m_context)),
                                   own(std::make_unique<SkinUploadWindow>(m_context))};

    // The mod editor is opened by the profile tiles for the current profile.
    auto* mod_editor = own(std::make_unique<ModEditorWindow>(m_context));
    mod_editor->connect_profile_controller(*m_profile_controller);
    auto* skins_section = new SkinsSection(m_context, skin_windows, mod_editor);
    mod_editor->set_skins_section(skins_section);
    m_windows.mod_editor = mod_editor;
    // The skin counter is the start screen's; the skin transfers run over the main connection,
    // whose progress moves the editor's second bar, so that bar takes their sizes.
    connect(skins_section, &SkinsSection::installed_skins_count_changed, start_screen,
            [start_screen](qulonglong count) {
                start_screen->show_skin_counter(static_cast<std::size_t>(count));
            });
    connect(skins_section, &SkinsSection::install_progress_maximum, mod_editor,
            &ModEditorWindow::set_download_progress_maximum);
    connect(skins_section, &SkinsSection::install_progress_reset, mod_editor,
            &ModEditorWindow::reset_download_progress);
    connect(skin_windows.upload, &SkinUploadWindow::upload_progress_maximum, mod_editor,
            &ModEditorWindow::set_download_progress_maximum);
    connect_news_and_changelog(start_screen, profile_window, settings_window, mod_editor);

    // Every "Admin" button is shown in admin mode only; the form checks the mode once more.
    auto* admin_form = own(std::make_unique<AdminForm>(m_context));
    connect(start_screen, &StartScreen::admin_requested, admin_form, &AdminForm::open_on_first_tab);
    connect(profile_window, &ProfileWindow::admin_requested, admin_form,
            &AdminForm::open_on_first_tab);
    connect(mod_editor, &ModEditorWindow::admin_form_requested, admin_form,
            &AdminForm::open_on_mods_tab);
    // Tool windows of the admin form's tabs.
    auto* language_editor = own(std::make_unique<LanguageEditorWindow>(m_context));
    auto* icon_preview = own(std::make_unique<IconPreviewWindow>(m_context));
    connect(admin_form, &AdminForm::language_editor_requested, language_editor,
            &LanguageEditorWindow::open_editor);
    connect(admin_form, &AdminForm::icon_preview_requested, icon_preview,
            &IconPreviewWindow::open_preview);
}

void Program::connect_news_and_changelog(StartScreen* start_screen, ProfileWindow* profile_window,
                                         SettingsWindow* settings_window, QWidget* mod_editor) {
    auto* news = own(std::make_unique<NewsWindow>(m_context));
    auto* changelog = own(std::make_unique<ChangelogWindow>(m_context));
    connect(start_screen, &StartScreen::news_requested, news, &NewsWindow::toggle);
    connect(start_screen, &StartScreen::moved, news, &NewsWindow::follow_start_screen);
    connect(start_screen, &StartScreen::changelog_requested, changelog,
            &ChangelogWindow::show_changelog);
    connect(profile_window, &ProfileWindow::news_requested, news, &NewsWindow::load_news);
    connect(news, &NewsWindow::news_loaded, profile_window, &ProfileWindow::enable_news_link);
    connect(settings_window, &SettingsWindow::news_load_requested, news, &NewsWindow::load_news);
    connect(settings_window, &SettingsWindow::news_close_requested, news, &QWidget::close);
    news->close_when_shown(mod_editor);
    // The start-up's last step chose the news window when the settings' news box is ticked.
    connect(this, &Program::startup_ended, news, [this, news](StartupResult result) {
        if (result == StartupResult::completed && m_windows.settings_window != nullptr &&
            m_windows.settings_window->settings_values().news_at_start) {
            news->load_news();
        }
    });
}

void Program::run_startup_thread() {
    StartupResult result = StartupResult::ended_early;
    try {
        const StartupEnvironment environment{
            m_shell, platform::current_executable(), platform::game_directory_candidates(),
            platform::system_language_name(), platform::is_process_running};
        result = run_startup_sequence(m_state, *m_view, environment, m_hooks);
    } catch (const std::exception& error) {
        // Only the machine's environment can fail here; the sequence reports its own failures.
        m_state.log.add_log_line(std::string("ERROR: ") + error.what());
    }
    m_startup_done = true;
    QMetaObject::invokeMethod(
        this,
        [this, result] {
            m_startup_result = result;
            emit startup_ended(result);
        },
        Qt::QueuedConnection);
}

}  // namespace vorlix::gui
