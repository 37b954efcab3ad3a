/*
 * Counts timer ticks and, when enough have passed, tests the connection with a small download. A
 * failed download leads to a disconnect, a new connect and a return to the caller's folder, after
 * which the connection's own state decides between carrying on and closing the program. A failed
 * reconnect also stops the ticks from counting until start() is called again.
 */
#include "net/keep_alive.h"

#include "core/date_time.h"
#include "core/local_data.h"
#include "platform/error.h"

namespace vorlix::net {
namespace {

template <typename Step>
void ignoring_failure(Step&& step) {
    try {
        step();
    } catch (const Error&) {
    }
}

}  // namespace

KeepAlive::KeepAlive(FtpConnection& connection, std::filesystem::path probe_target,
                     SessionView& view)
    : m_connection(connection), m_probe_target(std::move(probe_target)), m_view(view) {}

void KeepAlive::start() {
    // Set before enabling, so a tick that sees the flag turn on counts from the new value.
    m_counter = k_start_count;
    m_enabled = true;
}

void KeepAlive::stop() {
    m_enabled = false;
}

void KeepAlive::tick(const std::string& base_dir) {
    if (!m_enabled) {
        return;
    }
    if (++m_counter > k_probe_after) {
        m_counter = 0;
        probe(base_dir);
    }
}

void KeepAlive::probe(const std::string& base_dir) {
    try {
        m_connection.get(std::string(local_files::k_keep_alive_probe), m_probe_target);
        return;
    } catch (const Error& error) {
        m_view.log(std::string("Error: NOOP cant be downloaded, try to restore connection ") +
                   error.what() + "  " + current_date_time_text());
    }
    // Each step has its own guard: a dead connection may fail to disconnect and must still be
    // connected again.
    ignoring_failure([this] { m_connection.disconnect(); });
    ignoring_failure([this] { m_connection.connect(); });
    ignoring_failure([this, &base_dir] { m_connection.change_dir(base_dir); });
    if (m_connection.connected()) {
        m_view.log("INFO: Connection restored " + current_date_time_text());
    } else {
        m_enabled = false;
        m_view.log("ERROR: Close vorlix because connection cant restored (NOOP fail?)");
        m_view.close_start_screen();
    }
}

}  // namespace vorlix::net
