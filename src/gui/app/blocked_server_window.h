#pragma once

#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "app/blocked_server_gate.h"
#include "gui/app/program_context.h"
#include "gui/app/window_ports.h"

class QCheckBox;
class QLabel;
class QTextEdit;

namespace vorlix::gui {

// The blocked-server window "Server is blocked by Server Admin": the administrator's
// picture and message, a red label that blinks once the block has ended, "Discord Community"
// and the hidden "Homepage". Ticking "Play Sound if Vorlix Server Ready for use" starts the poll
// (every 60 s), whose transfers run on a thread of their own; the label blinks every 750 ms. The
// option is shown: the window offers no other way to start the poll.
class BlockedServerWindow : public QWidget,
                            public BlockedWindowPort,
                            private BlockedServerPollView {
    Q_OBJECT

public:
    static constexpr int k_width = 465;
    static constexpr int k_height = 440;

    explicit BlockedServerWindow(ProgramContext& context, QWidget* parent = nullptr);
    // Waits for a poll in flight, serving its calls to this thread meanwhile.
    ~BlockedServerWindow() override;

    QWidget* blocked_window_widget() override { return this; }
    void show_blocked_window(const TextList& message,
                             const std::optional<std::filesystem::path>& picture) override;

    // One tick of the poll timer: starts a poll unless one is still running.
    void poll_server();
    void blink();
    // Waits for the poll started last (tests and shut-down); main thread only.
    void wait_for_poll();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool sound_option_ticked() override;
    void play_ready_sound(const std::filesystem::path& sound) override;
    void start_blink() override;
    void stop_poll() override;

    // The live log takes this window's state, unless it is maximised.
    void pass_window_state_to_log();
    // Runs `step` on the main thread for the poll's thread, unless the window is closing.
    template <typename F>
    void on_ui(F&& step);

    ProgramContext& m_context;
    BlockedServerPoll m_poll;
    QLabel* m_picture = nullptr;
    QLabel* m_ready_label = nullptr;
    QTextEdit* m_message = nullptr;
    QCheckBox* m_sound_option = nullptr;
    QTimer* m_poll_timer = nullptr;
    QTimer* m_blink_timer = nullptr;
    std::thread m_poll_thread;
    std::atomic<bool> m_poll_running = false;
    std::atomic<bool> m_closing = false;
};

}  // namespace vorlix::gui
