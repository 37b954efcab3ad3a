// Times a batch of small downloads over one connection, plain and with explicit TLS, the way a
// batch install fetches mod archives. Prints one line per mode.
#include <chrono>
#include <cstdio>
#include <string>

#include "ftp_server.h"
#include "net/ftp_connection.h"
#include "temp_dir.h"

namespace {

using vorlix::test::FtpMode;

double seconds_for_batch(FtpMode mode, int files, std::size_t bytes) {
    vorlix::test::FtpServer server(mode);
    for (int i = 0; i < files; ++i) {
        vorlix::test::write_file(server.root() / (std::to_string(i) + ".zip"),
                                 std::string(bytes, 'z'));
    }
    vorlix::net::FtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = server.port();
    settings.user = server.user();
    settings.password = server.password();
    settings.explicit_tls = mode == FtpMode::explicit_tls;
    settings.ca_file = server.ca_file().string();
    vorlix::net::FtpConnection connection(settings);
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

}  // namespace

int main(int argc, char** argv) {
    const int files = argc > 1 ? std::stoi(argv[1]) : 200;
    const std::size_t bytes = 20000;
    for (FtpMode mode : {FtpMode::plain, FtpMode::explicit_tls}) {
        const double seconds = seconds_for_batch(mode, files, bytes);
        std::printf("%-5s %d archives of %zu bytes (size + get each): %.2f s\n",
                    mode == FtpMode::plain ? "plain" : "tls", files, bytes, seconds);
    }
}
