#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "net/ftp_connection.h"
#include "net/session_view.h"

namespace vorlix::net {

// Keeps the main connection usable during long idle times: a timer ticks once a second, and every
// 501st tick downloads the small probe file; a failed probe reconnects. The counter starts at 100,
// so the first probe comes about 401 s after start().
class KeepAlive {
public:
    static constexpr int k_start_count = 100;
    static constexpr int k_probe_after = 500;

    KeepAlive(FtpConnection& connection, std::filesystem::path probe_target, SessionView& view);

    // Sets the counter to 100 and enables the ticks.
    void start();
    void stop();
    bool enabled() const { return m_enabled; }
    int counter() const { return m_counter; }

    // One timer tick; `base_dir` is entered again after a reconnect. Does nothing while stopped.
    void tick(const std::string& base_dir);

private:
    void probe(const std::string& base_dir);

    FtpConnection& m_connection;
    std::filesystem::path m_probe_target;
    SessionView& m_view;
    // A batch install's worker starts the keep-alive again while the user-interface timer ticks.
    std::atomic<int> m_counter = k_start_count;
    std::atomic<bool> m_enabled = false;
};

}  // namespace vorlix::net
