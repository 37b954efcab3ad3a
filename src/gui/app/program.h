#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/app_startup_hooks.h"
#include "app/app_state.h"
#include "app/shell_port.h"
#include "app/startup_sequence.h"
#include "gui/app/program_context.h"
#include "net/transfer_progress.h"

namespace vorlix::gui {

class GuiSkinUpdateView;
class ProfileWindow;
class SettingsWindow;
class StartScreen;
class GuiStartupView;
class ProfileController;
class TaskbarProgress;

// The desktop program for one run: the state, the windows in their order of creation, the
// shared timers, the start-up sequence's thread and the background work it starts. Lives on the
// main thread.
class Program : public QObject {
    Q_OBJECT

public:
    Program(AppConfig config, std::filesystem::path data_folder, QObject* parent = nullptr);
    // Stops the start-up's user-interface steps and waits for the start-up sequence, then for the
    // background skin update and media threads it started.
    ~Program() override;

    // Creates the windows, shows the start screen disabled and arms the start-up timer, whose
    // single tick starts run_startup_sequence once the message loop runs.
    void start();

    // Returns once the background skin update and the media threads after it have ended (at
    // once when none was started), serving the main thread's events meanwhile. Main thread only,
    // once the start-up has ended.
    void wait_for_background_work();

    AppState& state() { return m_state; }
    Windows& windows() { return m_windows; }
    ProgramContext& context() { return m_context; }
    GuiStartupView& startup_view() { return *m_view; }
    // Set once the start-up sequence has ended (on the main thread, before startup_ended is
    // emitted).
    const std::optional<StartupResult>& startup_result() const { return m_startup_result; }

signals:
    void startup_ended(vorlix::StartupResult result);

private:
    void create_windows();
    // The news window and the changelog window, wired to the windows that open them.
    void connect_news_and_changelog(StartScreen* start_screen, ProfileWindow* profile_window,
                                    SettingsWindow* settings_window, QWidget* mod_editor);
    // A window the program owns, destroyed in reverse order of creation.
    template <typename W>
    W* own(std::unique_ptr<W> window) {
        W* raw = window.get();
        m_owned_windows.push_back(std::move(window));
        return raw;
    }
    void run_startup_thread();

    AppState m_state;
    PlatformShell m_shell;
    Windows m_windows;
    std::unique_ptr<QtSoundPlayer> m_sounds;
    std::unique_ptr<GuiStartupView> m_view;
    std::unique_ptr<KeepAliveTimer> m_keep_alive;
    std::unique_ptr<TransferSpeedLabel> m_transfer_speed;
    // The main connection's transfers, shown by m_transfer_speed.
    std::unique_ptr<net::TransferProgress> m_main_transfers;
    std::unique_ptr<TaskbarProgress> m_taskbar;
    ProgramContext m_context;
    std::vector<std::unique_ptr<QWidget>> m_owned_windows;
    // The start screen's and the profile window's profile logic; its workers end before the
    // timers and connections they use go.
    std::unique_ptr<ProfileController> m_profile_controller;
    std::unique_ptr<GuiSkinUpdateView> m_skin_update_view;
    AppStartupHooks m_hooks;
    QTimer m_start_timer;
    std::thread m_startup_thread;
    // Set by the start-up sequence's thread as its last act; true as long as it has not started.
    std::atomic<bool> m_startup_done = true;
    std::optional<StartupResult> m_startup_result;
};

}  // namespace vorlix::gui
