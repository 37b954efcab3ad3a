#include "net/transfer_progress.h"

#include <cstdio>

namespace vorlix::net {

std::string format_transfer_speed(std::int64_t bytes, std::chrono::duration<double> elapsed) {
    const double speed =
        elapsed.count() > 0 ? static_cast<double>(bytes) / 1024 / 1024 / elapsed.count() : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f MB/s", speed);
    return text;
}

std::string download_label_text(std::int64_t download_counter_mb, const std::string& speed_text) {
    return "DLC: " + std::to_string(download_counter_mb) + " MB.  Download speed: " + speed_text;
}

TransferProgress::TransferProgress(TransferView& view, Clock clock)
    : m_view(view), m_clock(std::move(clock)) {}

void TransferProgress::on_transfer_begin() {
    m_start = m_clock();
    m_speed_text = format_transfer_speed(0, {});
    m_view.transfer_began();
}

void TransferProgress::on_transfer_progress(std::int64_t bytes_so_far) {
    const std::chrono::duration<double> elapsed = m_clock() - m_start;
    if (elapsed.count() > 0) {
        m_speed_text = format_transfer_speed(bytes_so_far, elapsed);
    }
    m_view.transfer_progressed(bytes_so_far, m_speed_text);
}

void TransferProgress::on_transfer_end() {
    m_speed_text.clear();
    m_view.transfer_ended();
}

}  // namespace vorlix::net
