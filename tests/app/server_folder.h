#pragma once

#include "core/local_data.h"
#include "net/ftp_connection.h"

#include <gtest/gtest.h>

#include "ftp_server.h"
#include "temp_dir.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace vorlix::test {

// Connects `connection` to `server` as its user, in the server's root.
inline void connect_to(net::FtpConnection& connection, const FtpServer& server) {
    net::FtpSettings& settings = connection.settings();
    settings.host = "127.0.0.1";
    settings.port = server.port();
    settings.user = server.user();
    settings.password = server.password();
    connection.connect();
}

// A connection to the shared plain FTP server, inside a server folder that only the current test
// uses, and an empty local data folder (a sub-folder of a temporary folder, so that a path that
// escapes it still lands in the temporary folder).
class ServerFolderTest : public ::testing::Test {
protected:
    ServerFolderTest()
        : m_server(shared_ftp_server(FtpMode::plain)),
          m_name(folder_name()),
          m_data((m_temp / "data")) {
        std::filesystem::create_directories(m_data.folder());
        std::filesystem::create_directories(server_path(""));
        connect_to(m_main, *m_server);
        m_main.change_dir("/" + m_name);
    }

    // A file in the test's server folder, on the server's disk.
    std::filesystem::path server_path(std::string_view name) const {
        return m_server->root() / m_name / name;
    }
    void put_server_file(std::string_view name, std::string_view bytes) const {
        write_file(server_path(name), bytes);
    }

    std::shared_ptr<FtpServer> m_server;
    std::string m_name;
    TempDir m_temp;
    LocalData m_data;
    net::FtpConnection m_main;

private:
    static std::string folder_name() {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        return name;
    }
};

}  // namespace vorlix::test
