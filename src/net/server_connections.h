#pragma once

#include "core/app_config.h"
#include "net/ftp_connection.h"

namespace vorlix::net {

// The program's four long-lived connections. Only main and second transfer files; chat and replay
// follow the host, account and time-out changes of the start-up's fallbacks and carry nothing.
struct ServerConnections {
    FtpConnection main;
    FtpConnection second;
    FtpConnection chat;
    FtpConnection replay;

    // The connections that every fallback of the start-up changes together.
    template <typename Change>
    void change_followers(Change&& change) {
        change(main.settings());
        change(second.settings());
        change(chat.settings());
    }
};

// Builds the connections from vorlix.ini: main host and account, port, trust anchors; the main
// connection reads with a 10 s time-out, the second with 30 s, both keep their control connection
// alive; the replay connection has an account of its own.
void configure_server_connections(ServerConnections& connections, const AppConfig& config);

// Switches explicit TLS on or off for the connections that transfer files (main and second).
void set_explicit_tls(ServerConnections& connections, bool enabled);

}  // namespace vorlix::net
