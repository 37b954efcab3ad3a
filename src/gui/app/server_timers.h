#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <string>
#include <thread>

#include "net/keep_alive.h"
#include "net/ping_label.h"
#include "net/transfer_progress.h"

namespace vorlix {
struct AppState;
}

namespace vorlix::gui {

// The keep-alive timer (1 s): every tick runs on the main thread and probes the main
// connection now and then (net::KeepAlive). Workers that need the keep-alive (profile switch,
// blocked-server poll, skin browser) take keep_alive().
class KeepAliveTimer : public QObject {
    Q_OBJECT

public:
    // `view` gets the probe's log lines and messages; it and `state` outlive the timer.
    KeepAliveTimer(AppState& state, net::SessionView& view, QObject* parent = nullptr);

    net::KeepAlive& keep_alive() { return m_keep_alive; }
    // Sets the counter to 100 and runs the ticks; stop() ends them. Main thread only.
    void start();
    void stop();
    bool running() const { return m_timer.isActive(); }

private:
    AppState& m_state;
    net::KeepAlive m_keep_alive;
    QTimer m_timer;
};

// The transfer-speed label's timer (500 ms) and the second progress bars of the main
// connection's transfers. The transfer_* calls come from the transferring thread while it holds
// the connection, so they are queued for the main thread, never waited for; the windows connect
// to the signals.
class TransferSpeedLabel : public QObject, public net::TransferView {
    Q_OBJECT

public:
    explicit TransferSpeedLabel(QObject* parent = nullptr);

    void transfer_began() override;
    void transfer_progressed(std::int64_t bytes_so_far, const std::string& speed_text) override;
    void transfer_ended() override;

    // The batch install's download counter in MB, shown by the label.
    void set_download_counter_mb(std::int64_t megabytes) { m_download_counter_mb = megabytes; }
    const QString& speed_text() const { return m_speed_text; }

signals:
    // The second progress bars: shown when a transfer begins, moved, and reset to 0 at its end.
    void progress_shown();
    void progress_changed(qint64 bytes_so_far);
    // The mod editor's progress label: "DLC: <n> MB.  Download speed: <speed>", empty at the end.
    void label_changed(const QString& text);

private:
    QTimer m_timer;
    QString m_speed_text;
    std::int64_t m_download_counter_mb = 0;
};

// The profile window's ping label timer (10 s, once per run): the echo runs on a
// thread of its own, and the label is set on the main thread from its result.
class PingTimer : public QObject {
    Q_OBJECT

public:
    // `host` is the main server's host name.
    explicit PingTimer(std::string host, QObject* parent = nullptr);
    // Waits for an echo in flight (at most its time-out).
    ~PingTimer() override;

    // Enabled by the start-up's last step; the first tick disables the timer.
    void start();

signals:
    void label_changed(const net::PingLabel& label);

private:
    void ping();

    std::string m_host;
    QTimer m_timer;
    std::thread m_worker;
};

}  // namespace vorlix::gui
