/*
 * Feeds the windows' server displays from main-thread QTimers: keep-alive ticks, a transfer-speed
 * text and a single ping. Transfer callbacks and the ping's result arise on other threads, so they
 * are posted to the object, and its state and signals are touched only when the posted call runs.
 * Each class needs its start call first; transfer_began() plays that part for the speed label.
 */
#include "gui/app/server_timers.h"

#include <chrono>
#include <exception>
#include <optional>

#include "app/app_state.h"
#include "gui/widgets/ui_handover.h"
#include "platform/ping.h"

namespace vorlix::gui {

namespace {

constexpr int k_keep_alive_interval_ms = 1000;
constexpr int k_speed_interval_ms = 500;
constexpr int k_ping_interval_ms = 10000;
constexpr std::chrono::milliseconds k_ping_timeout{4000};

}  // namespace

KeepAliveTimer::KeepAliveTimer(AppState& state, net::SessionView& view, QObject* parent)
    : QObject(parent),
      m_state(state),
      m_keep_alive(state.connections.main, state.data.path(local_files::k_keep_alive_probe), view) {
    m_timer.setObjectName(QStringLiteral("keep_alive_timer"));
    m_timer.setInterval(k_keep_alive_interval_ms);
    connect(&m_timer, &QTimer::timeout, this, [this] { m_keep_alive.tick(m_state.mode.base_dir); });
}

void KeepAliveTimer::start() {
    m_keep_alive.start();
    m_timer.start();
}

void KeepAliveTimer::stop() {
    m_keep_alive.stop();
    m_timer.stop();
}

TransferSpeedLabel::TransferSpeedLabel(QObject* parent) : QObject(parent) {
    m_timer.setObjectName(QStringLiteral("transfer_speed_timer"));
    m_timer.setInterval(k_speed_interval_ms);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        emit label_changed(QString::fromStdString(
            net::download_label_text(m_download_counter_mb, m_speed_text.toStdString())));
    });
}

void TransferSpeedLabel::transfer_began() {
    post_to_ui_thread(this, [this] {
        m_speed_text.clear();
        m_timer.start();
        emit progress_shown();
        emit progress_changed(0);
    });
}

void TransferSpeedLabel::transfer_progressed(std::int64_t bytes_so_far,
                                             const std::string& speed_text) {
    // The speed text is copied into the closure, because the caller's reference may be gone when
    // the queued call runs.
    post_to_ui_thread(this, [this, bytes_so_far, text = QString::fromStdString(speed_text)] {
        m_speed_text = text;
        emit progress_changed(bytes_so_far);
    });
}

void TransferSpeedLabel::transfer_ended() {
    post_to_ui_thread(this, [this] {
        // Without the stop, the next tick would fill the label again after it was emptied.
        m_timer.stop();
        m_speed_text.clear();
        emit label_changed(QString());
        emit progress_changed(0);
    });
}

PingTimer::PingTimer(std::string host, QObject* parent) : QObject(parent), m_host(std::move(host)) {
    m_timer.setObjectName(QStringLiteral("ping_timer"));
    m_timer.setInterval(k_ping_interval_ms);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Stopping first turns the repeating timer into one shot per start().
        m_timer.stop();
        ping();
    });
}

PingTimer::~PingTimer() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
}

void PingTimer::start() {
    m_timer.start();
}

void PingTimer::ping() {
    // A finished thread stays joinable until it is joined, so this also blocks a second ping after
    // the first has ended. Assigning to a joinable std::thread would terminate the program.
    if (m_worker.joinable()) {
        return;
    }
    m_worker = std::thread([this] {
        std::optional<int> round_trip;
        try {
            round_trip = platform::ping_milliseconds(m_host, k_ping_timeout);
        } catch (const std::exception&) {
            // A failed echo hides the label.
        }
        // After a failure round_trip is still empty, and the label is made from that.
        const net::PingLabel label = net::ping_label(round_trip);
        // Queued, not blocking: the destructor joins this thread on the main thread.
        QMetaObject::invokeMethod(
            this, [this, label] { emit label_changed(label); }, Qt::QueuedConnection);
    });
}

}  // namespace vorlix::gui
