#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "net/ftp_connection.h"

namespace vorlix::net {

// Connections of their own for a batch's downloads, so that several archives come at once and the
// main connection stays free for the rest. Each is made with the main connection's settings (host,
// port, account, TLS, trust anchors, time-outs), connects on first use and enters the main
// connection's current folder. One thread uses a connection at a time. The main connection's
// transfer observer hears of one of their transfers at a time (the first to begin while none
// runs), as it would of the main connection's own.
class TransferConnections {
public:
    // `count` is at least 1; the caller keeps it within the server's connection limit.
    TransferConnections(const FtpConnection& main, std::size_t count);
    ~TransferConnections();
    TransferConnections(const TransferConnections&) = delete;
    TransferConnections& operator=(const TransferConnections&) = delete;

    std::size_t size() const { return m_connections.size(); }

    // Throws vorlix::Error when the connection cannot be made or the folder entered.
    FtpConnection& connection(std::size_t index);

private:
    class SharedObserver;

    std::string m_folder;
    std::unique_ptr<SharedObserver> m_observer;
    std::vector<std::unique_ptr<FtpConnection>> m_connections;
};

}  // namespace vorlix::net
