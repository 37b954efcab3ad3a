#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "net/keep_alive.h"
#include "quiet_session_view.h"
#include "temp_dir.h"

namespace vorlix::test {

// An AppState whose main connection is logged in to `server` in a server folder of the test's
// own (the server base directory), with a local data folder of its own.
class SupportSessionTest {
protected:
    explicit SupportSessionTest(std::shared_ptr<FtpServer> server) : m_server(std::move(server)) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_base = std::string(info->test_suite_name()) + "." + info->name();
        std::replace(m_base.begin(), m_base.end(), '/', '_');
        std::filesystem::create_directories(base());
        std::filesystem::create_directories(m_state.data.folder());
        use_server(m_state.connections.main.settings(), *m_server);
        m_state.connections.main.connect();
        m_state.connections.main.change_dir(m_base);
    }

    // The server base directory on the server's disk.
    std::filesystem::path base() const { return m_server->root() / m_base; }

    std::shared_ptr<FtpServer> m_server;
    std::string m_base;
    TempDir m_temp;
    AppState m_state{AppConfig{}, m_temp / "data"};
    QuietSession m_session;
    net::KeepAlive m_keep_alive{m_state.connections.main, m_temp / "NOOP.txt", m_session};
};

}  // namespace vorlix::test
