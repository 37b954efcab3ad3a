#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "net/ftp_connection.h"

namespace vorlix::net {

// The user-interface side of the main connection's transfers: the second progress bars, the speed
// label and its 500 ms timer.
class TransferView {
public:
    virtual ~TransferView() = default;
    virtual void transfer_began() = 0;
    virtual void transfer_progressed(std::int64_t bytes_so_far, const std::string& speed_text) = 0;
    virtual void transfer_ended() = 0;
};

// "1.25 MB/s": bytes per elapsed second in MiB, two decimals.
std::string format_transfer_speed(std::int64_t bytes, std::chrono::duration<double> elapsed);

// The mod editor's progress label while a download runs.
std::string download_label_text(std::int64_t download_counter_mb, const std::string& speed_text);

// How often a transfer's progress reaches the view at most. curl reports after every block, which
// on a local network is thousands of times a second; each report crosses to the main thread.
inline constexpr std::chrono::milliseconds k_transfer_report_interval{75};

// Turns a connection's transfer events into view updates with the current speed. Progress reaches
// the view at most once per `report_interval`; the last byte count held back is shown before the
// end, so the bars reach the transfer's full size before they drop to 0.
class TransferProgress : public TransferObserver {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit TransferProgress(
        TransferView& view, Clock clock = std::chrono::steady_clock::now,
        std::chrono::milliseconds report_interval = k_transfer_report_interval);

    void on_transfer_begin() override;
    void on_transfer_progress(std::int64_t bytes_so_far) override;
    void on_transfer_end() override;

    const std::string& speed_text() const { return m_speed_text; }

private:
    void report(std::int64_t bytes_so_far, std::chrono::steady_clock::time_point now);

    TransferView& m_view;
    Clock m_clock;
    std::chrono::milliseconds m_report_interval;
    std::chrono::steady_clock::time_point m_start{};
    std::optional<std::chrono::steady_clock::time_point> m_last_report;
    // A byte count that arrived within the interval and has not been shown.
    std::optional<std::int64_t> m_held_back;
    std::string m_speed_text;
};

}  // namespace vorlix::net
