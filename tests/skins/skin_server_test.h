#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/live_log.h"
#include "core/local_data.h"
#include "ftp_server.h"
#include "net/ftp_connection.h"
#include "temp_dir.h"

namespace vorlix::test {

inline void connect_to_server(net::FtpConnection& connection, const FtpServer& server,
                              const std::string& base_dir) {
    net::FtpSettings& settings = connection.settings();
    settings.host = "127.0.0.1";
    settings.port = server.port();
    settings.user = server.user();
    settings.password = server.password();
    settings.read_timeout = std::chrono::milliseconds(5000);
    connection.connect();
    connection.change_dir(base_dir);
}

// The shared plain FTP server with a base folder of the test's own, a local data folder and a
// game folder (siblings in one temporary folder, so a path that escapes either still lands in the
// temporary folder), and the main connection already in the base folder.
class SkinServerTest : public ::testing::Test {
protected:
    SkinServerTest()
        : m_server(shared_ftp_server(FtpMode::plain)),
          m_base_dir("/" + test_folder_name()),
          m_data(m_temp / "data"),
          m_game(m_temp / "game") {
        std::filesystem::create_directories(m_data.folder());
        std::filesystem::create_directories(m_game);
        std::filesystem::create_directories(server_path(""));
        connect_to_server(m_main, *m_server, m_base_dir);
    }

    // A file below the test's base folder, on the server's disk.
    std::filesystem::path server_path(std::string_view name) const {
        return m_server->root() / m_base_dir.substr(1) / name;
    }

    std::shared_ptr<FtpServer> m_server;
    std::string m_base_dir;
    TempDir m_temp;
    LocalData m_data;
    std::filesystem::path m_game;
    LiveLog m_log;
    net::FtpConnection m_main;

private:
    static std::string test_folder_name() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("skins.") + info->test_suite_name() + "." + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        return name;
    }
};

}  // namespace vorlix::test
