/*
 * Turns raw byte counts into speed text and passes both to a view at a limited rate. A count that
 * comes too soon after the last report is held back until a newer one replaces it or the transfer
 * ends. Begin must come before progress, as it sets the start time that speeds are measured from.
 */
#include "net/transfer_progress.h"

#include <cstdio>

namespace vorlix::net {

std::string format_transfer_speed(std::int64_t bytes, std::chrono::duration<double> elapsed) {
    // 10485760 bytes in 4 s give "2.50 MB/s"; a zero time gives 0 instead of a division by zero.
    const double speed =
        elapsed.count() > 0 ? static_cast<double>(bytes) / 1024 / 1024 / elapsed.count() : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f MB/s", speed);
    return text;
}

std::string download_label_text(std::int64_t download_counter_mb, const std::string& speed_text) {
    return "DLC: " + std::to_string(download_counter_mb) + " MB.  Download speed: " + speed_text;
}

TransferProgress::TransferProgress(TransferView& view, Clock clock,
                                   std::chrono::milliseconds report_interval)
    : m_view(view), m_clock(std::move(clock)), m_report_interval(report_interval) {}

void TransferProgress::on_transfer_begin() {
    m_start = m_clock();
    m_last_report.reset();
    m_held_back.reset();
    m_speed_text = format_transfer_speed(0, {});
    m_view.transfer_began();
}

void TransferProgress::on_transfer_progress(std::int64_t bytes_so_far) {
    const auto now = m_clock();
    // With a 75 ms interval and counts at 0, 40 and 80 ms, the second is held and the third shown.
    if (m_last_report && now - *m_last_report < m_report_interval) {
        m_held_back = bytes_so_far;
        return;
    }
    report(bytes_so_far, now);
}

void TransferProgress::on_transfer_end() {
    if (m_held_back) {
        report(*m_held_back, m_clock());
    }
    m_speed_text.clear();
    m_view.transfer_ended();
}

void TransferProgress::report(std::int64_t bytes_so_far,
                              std::chrono::steady_clock::time_point now) {
    const std::chrono::duration<double> elapsed = now - m_start;
    // Without elapsed time the previous text stays.
    if (elapsed.count() > 0) {
        m_speed_text = format_transfer_speed(bytes_so_far, elapsed);
    }
    m_last_report = now;
    m_held_back.reset();
    m_view.transfer_progressed(bytes_so_far, m_speed_text);
}

}  // namespace vorlix::net
