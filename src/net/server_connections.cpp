/*
 * Fills the settings of the four connections from the configuration and switches TLS on two of
 * them. Each set starts from the shared host, port, account and trust anchors, then gets its own
 * time-outs and, for replay, its own account. Configuring assigns whole settings objects, so it
 * must come before set_explicit_tls(), whose flag it would otherwise overwrite.
 */
#include "net/server_connections.h"

namespace vorlix::net {
namespace {

using std::chrono::milliseconds;

FtpSettings base_settings(const AppConfig& config) {
    FtpSettings settings;
    settings.host = config.server.host;
    settings.port = config.server.port;
    settings.user = config.server.user;
    settings.password = config.server.password;
    settings.ca_file = config.server.ca_file.string();
    return settings;
}

}  // namespace

void configure_server_connections(ServerConnections& connections, const AppConfig& config) {
    FtpSettings main = base_settings(config);
    main.read_timeout = milliseconds(10000);
    main.keep_alive = true;
    main.keep_alive_idle = milliseconds(50000);
    main.keep_alive_interval = milliseconds(20000);
    connections.main.settings() = main;

    // Copied after main's keep-alive values are set, so only the read time-out differs.
    FtpSettings second = main;
    second.read_timeout = milliseconds(30000);
    connections.second.settings() = second;

    FtpSettings chat = base_settings(config);
    chat.read_timeout = milliseconds(30000);
    connections.chat.settings() = chat;

    FtpSettings replay = base_settings(config);
    // Host, port and trust anchors stay those of the base.
    replay.user = config.server.replay_user;
    replay.password = config.server.replay_password;
    replay.read_timeout = milliseconds(30000);
    replay.keep_alive = true;
    replay.keep_alive_idle = milliseconds(5000);
    replay.keep_alive_interval = milliseconds(60000);
    connections.replay.settings() = replay;
}

void set_explicit_tls(ServerConnections& connections, bool enabled) {
    connections.main.settings().explicit_tls = enabled;
    connections.second.settings().explicit_tls = enabled;
}

}  // namespace vorlix::net
