#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"

namespace vorlix::net {

// The server answered that it does not have the file (550): unlike a cut connection or a
// time-out, asking again gets the same answer until the server's content changes.
class FileNotOnServer : public Error {
public:
    using Error::Error;
};

// Everything a connection needs to reach and log in to its server. The fallbacks of the start-up
// change these fields in place, so they stay changed for the rest of the run.
struct FtpSettings {
    std::string host;
    int port = 7891;
    std::string user;
    std::string password;
    bool explicit_tls = false;
    // PEM trust anchors for the server certificate; empty means the system store.
    std::string ca_file;
    // How long a reply or the next bytes of a transfer may take before the operation fails.
    std::chrono::milliseconds read_timeout{10000};
    // TCP keep-alive probes, so that routers keep an idle control connection open.
    bool keep_alive = false;
    std::chrono::milliseconds keep_alive_idle{50000};
    std::chrono::milliseconds keep_alive_interval{20000};
};

// Receives the byte counts of the data transfers (Get and Put) of one connection, on the thread
// that runs the transfer, while the transfer holds the connection.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    virtual void on_transfer_begin() = 0;
    virtual void on_transfer_progress(std::int64_t bytes_so_far) = 0;
    virtual void on_transfer_end() = 0;
};

// One FTP (or explicit-TLS FTP) client connection on libcurl. The control connection is kept open
// and reused across operations. Server names are relative to the current directory unless they
// begin with '/'. Every failure throws vorlix::Error carrying the transfer's own message; the
// password never appears in it. Threads may share a connection: its operations take turns, each
// one whole, so a thread may wait for another's transfer. The observer runs while the transfer
// holds its turn, so it must never wait for a thread that may be waiting for this connection.
class FtpConnection {
public:
    explicit FtpConnection(FtpSettings settings = {});
    ~FtpConnection();
    FtpConnection(const FtpConnection&) = delete;
    FtpConnection& operator=(const FtpConnection&) = delete;

    FtpSettings& settings();
    const FtpSettings& settings() const;
    void set_observer(TransferObserver* observer);
    TransferObserver* observer() const;

    // Opens the control connection and logs in (negotiating TLS when enabled).
    void connect();
    void disconnect();
    bool connected() const;

    // Enters a folder (relative to the current one, or absolute); throws when it does not exist.
    void change_dir(const std::string& folder);
    const std::string& current_dir() const;

    // Downloads a whole file, replacing `local` only once the transfer has succeeded. Throws
    // FileNotOnServer when the server does not have it.
    void get(const std::string& server_name, const std::filesystem::path& local);
    // Uploads a whole file, replacing the server file.
    void put(const std::filesystem::path& local, const std::string& server_name);
    // Size in bytes, or -1 when the file does not exist (or the server cannot tell).
    std::int64_t size(const std::string& server_name);
    // Throws FileNotOnServer when the server answers SIZE with "not found"; a server that cannot
    // tell sizes passes. Over explicit TLS this is far cheaper than a RETR of a missing file.
    void require_file(const std::string& server_name);
    void delete_file(const std::string& server_name);
    // Creates a folder. Fails when the name is taken: servers create folders with the file
    // system's exclusive mkdir, so of two clients asking for the same new name only one succeeds.
    void make_dir(const std::string& server_name);
    // Renames a server file; an existing file named `to` is replaced (RNFR, RNTO).
    void rename(const std::string& from, const std::string& to);
    // File names in a folder ("" for the current one), or in the current folder that match a mask
    // with '*' and '?'.
    std::vector<std::string> list(const std::string& folder_or_mask = "");

private:
    // A command on one server path (DELE, MKD), sent before curl's own commands.
    void run_path_command(const char* command, const std::string& server_name);

    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace vorlix::net
