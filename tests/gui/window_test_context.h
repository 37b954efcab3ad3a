#pragma once

#include <QAbstractButton>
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

// The QuestionAnswerers alive: while there is one, questions are theirs to answer.
inline int live_question_answerers = 0;

// Closes every message box that opens while it lives and keeps its text; a question (a box of
// several buttons) is left to a QuestionAnswerer while one lives.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && (live_question_answerers == 0 || box->buttons().size() < 2)) {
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

// Presses the button of this text in every question box that opens while it lives, and keeps
// the questions' texts.
class QuestionAnswerer {
public:
    explicit QuestionAnswerer(QString button) : m_button(std::move(button)) {
        ++live_question_answerers;
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == m_button) {
                    ++asked;
                    questions.push_back(box->text().toStdString());
                    button->click();
                    return;
                }
            }
        });
        m_timer.start(10);
    }
    ~QuestionAnswerer() { --live_question_answerers; }
    QuestionAnswerer(const QuestionAnswerer&) = delete;
    QuestionAnswerer& operator=(const QuestionAnswerer&) = delete;

    int asked = 0;
    std::vector<std::string> questions;

private:
    QString m_button;
    QTimer m_timer;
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
    void open(const std::string& link_or_file) override {
        if (through_platform) {
            PlatformShell({}).open(link_or_file);
        }
        opened.push_back(link_or_file);
    }
    void run(const std::filesystem::path& executable) override { ran.push_back(executable); }

    // The desktop's own open instead, for a test that sets PATH.
    bool through_platform = false;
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
