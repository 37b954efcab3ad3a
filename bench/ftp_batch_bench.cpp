// Times a batch of small downloads over one connection, plain and with explicit TLS, the way a
// batch install fetches mod archives, and the two ways to learn that the server lacks a file (a
// RETR that fails, a SIZE before it). Prints one line per mode and measure.
#include <chrono>
#include <cstdio>
#include <string>

#include "ftp_server.h"
#include "net/ftp_connection.h"
#include "temp_dir.h"

namespace {

using vorlix::test::FtpMode;

vorlix::net::FtpSettings settings_for(const vorlix::test::FtpServer& server, FtpMode mode) {
    vorlix::net::FtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = server.port();
    settings.user = server.user();
    settings.password = server.password();
    settings.explicit_tls = mode == FtpMode::explicit_tls;
    settings.ca_file = server.ca_file().string();
    return settings;
}

double seconds_for_batch(FtpMode mode, int files, std::size_t bytes) {
    vorlix::test::FtpServer server(mode);
    for (int i = 0; i < files; ++i) {
        vorlix::test::write_file(server.root() / (std::to_string(i) + ".zip"),
                                 std::string(bytes, 'z'));
    }
    vorlix::net::FtpConnection connection(settings_for(server, mode));
    connection.connect();
    vorlix::test::TempDir local;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < files; ++i) {
        const std::string name = std::to_string(i) + ".zip";
        if (connection.size(name) != static_cast<std::int64_t>(bytes)) {
            std::fprintf(stderr, "wrong size for %s\n", name.c_str());
        }
        connection.get(name, local / name);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Asks `files` times for a file the server does not have, by RETR or by SIZE alone.
double seconds_for_absent_files(FtpMode mode, int files, bool by_size) {
    vorlix::test::FtpServer server(mode);
    vorlix::net::FtpConnection connection(settings_for(server, mode));
    connection.connect();
    vorlix::test::TempDir local;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < files; ++i) {
        const std::string name = std::to_string(i) + "_media.zip";
        try {
            if (by_size) {
                connection.require_file(name);
            } else {
                connection.get(name, local / name);
            }
            std::fprintf(stderr, "%s was found\n", name.c_str());
        } catch (const vorlix::net::FileNotOnServer&) {
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::stoi(argv[1]) : 200;
    const std::size_t bytes = 20000;
    for (FtpMode mode : {FtpMode::plain, FtpMode::explicit_tls}) {
        const double seconds = seconds_for_batch(mode, files, bytes);
        std::printf("%-5s %d archives of %zu bytes (size + get each): %.2f s\n",
                    mode == FtpMode::plain ? "plain" : "tls", files, bytes, seconds);
        for (const bool by_size : {false, true}) {
            std::printf("%-5s %d absent files asked for by %s: %.3f s\n",
                        mode == FtpMode::plain ? "plain" : "tls", files, by_size ? "SIZE" : "RETR",
                        seconds_for_absent_files(mode, files, by_size));
        }
    }
}
