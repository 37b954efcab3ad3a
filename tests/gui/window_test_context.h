#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/shell_port.h"
#include "gui/app/program_context.h"
#include "gui/app/server_timers.h"
#include "gui/widgets/sound_player.h"
#include "net/session_view.h"

namespace vorlix::test {

// Closes every message box that opens while it lives and keeps its text.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_texts.push_back(box->text().toStdString());
                box->done(0);
            }
        });
        m_timer.start(10);
    }
    const std::vector<std::string>& texts() const { return m_texts; }

private:
    QTimer m_timer;
    std::vector<std::string> m_texts;
};

// Serves the main thread until `done` holds or a generous deadline has passed.
inline bool serve_until(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 45000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The desktop's "open" as a list: a test must not start a browser.
struct RecordingShell : ShellPort {
    void open(const std::string& link_or_file) override { opened.push_back(link_or_file); }
    void run(const std::filesystem::path& executable) override { ran.push_back(executable); }

    std::vector<std::string> opened;
    std::vector<std::filesystem::path> ran;
};

struct QuietSessionView : net::SessionView {
    void log(const std::string& line) override { lines.push_back(line); }
    void show_log() override {}
    void show_message(const std::string&) override {}
    void close_start_screen() override {}

    std::vector<std::string> lines;
};

// What a window takes from the program, for a local data folder of the test's own.
struct WindowTestContext {
    explicit WindowTestContext(const std::filesystem::path& data_folder)
        : state(AppConfig{}, data_folder) {
        state.data.create_folders();
    }

    AppState state;
    gui::Windows windows;
    gui::QtSoundPlayer sounds;
    QuietSessionView session_view;
    gui::KeepAliveTimer keep_alive{state, session_view};
    gui::TransferSpeedLabel transfer_speed;
    RecordingShell shell;
    gui::ProgramContext context{state, windows, sounds, keep_alive, transfer_speed, shell};
};

}  // namespace vorlix::test
