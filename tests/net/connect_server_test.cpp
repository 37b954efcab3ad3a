#include "net/connect_server.h"

#include <gtest/gtest.h>

#include "ftp_server.h"
#include "recording_session_view.h"
#include "temp_dir.h"

namespace vorlix::net {
namespace {

using test::FtpMode;
using test::FtpServer;

// 127.0.0.2 is loopback too, but the test servers listen on 127.0.0.1 only: a host that refuses.
constexpr const char* k_down_host = "127.0.0.2";

const char* const k_master_files[] = {"languages.txt", "settings_server.txt", "server_list.txt",
                                      "optionenkatalog.txt", "skincatalog.txt"};

class ConnectServerTest : public ::testing::TestWithParam<FtpMode> {
protected:
    void SetUp() override {
        m_server = test::shared_ftp_server(GetParam());
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_base_dir = "/" + name + "/QenMod4/VorlixNEW";
        for (const char* file : k_master_files) {
            serve(file, std::string("server ") + file);
        }
        m_config.host = "127.0.0.1";
        m_config.port = m_server->port();
        m_config.user = m_server->user();
        m_config.password = m_server->password();
        m_config.ca_file = m_server->ca_file();
        configure_server_connections(m_connections, wrap(m_config));
        set_explicit_tls(m_connections, GetParam() == FtpMode::explicit_tls);
    }

    static AppConfig wrap(const AppConfig::Server& server) {
        AppConfig config;
        config.server = server;
        return config;
    }

    void serve(const std::string& name, const std::string& content) {
        test::write_file(m_server->root() / m_base_dir.substr(1) / name, content);
    }

    bool connect(const TextList& cached_settings = {}) {
        ConnectRequest request{cached_settings, m_config, m_data, m_base_dir};
        request.retry_delay = std::chrono::milliseconds(0);
        return connect_server(m_connections, request, m_view);
    }

    std::shared_ptr<FtpServer> m_server;
    std::string m_base_dir;
    AppConfig::Server m_config;
    ServerConnections m_connections;
    test::TempDir m_folder;
    LocalData m_data{m_folder.path()};
    RecordingSessionView m_view;
};

TEST_P(ConnectServerTest, FirstRunDownloadsTheMasterFiles) {
    ASSERT_TRUE(connect()) << ::testing::PrintToString(m_view.lines);
    EXPECT_TRUE(m_view.lines.empty()) << m_view.lines.front();
    EXPECT_TRUE(m_view.panel_hidden);
    EXPECT_FALSE(m_view.closed);
    EXPECT_EQ(m_connections.main.current_dir(), m_base_dir);
    for (const char* file : k_master_files) {
        EXPECT_EQ(test::read_file(m_folder / file), std::string("server ") + file);
    }
}

TEST_P(ConnectServerTest, SoundFilesFollowTheServerSizes) {
    serve("clickonbutton.wav", "12345");
    test::write_file(m_folder / "clickonbutton.wav", "local");  // same size: kept
    serve("type.wav", "new type sound");
    test::write_file(m_folder / "type.wav", "old");  // other size: replaced
    test::write_file(m_folder / "error.wav", "gone on the server");
    serve("installmods.wav", "fresh");

    ASSERT_TRUE(connect());
    EXPECT_EQ(test::read_file(m_folder / "clickonbutton.wav"), "local");
    EXPECT_EQ(test::read_file(m_folder / "type.wav"), "new type sound");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "error.wav"));
    EXPECT_EQ(test::read_file(m_folder / "installmods.wav"), "fresh");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "gamestart.wav"));
}

TEST_P(ConnectServerTest, ExistingSkinCatalogGetsTheFreshCopyBesideIt) {
    test::write_file(m_folder / "skincatalog.txt", "local catalog");
    ASSERT_TRUE(connect());
    EXPECT_EQ(test::read_file(m_folder / "skincatalog.txt"), "local catalog");
    EXPECT_EQ(test::read_file(m_folder / "skincatalogNEW.txt"), "server skincatalog.txt");
}

TEST_P(ConnectServerTest, CachedAddressEqualToTheMainHostIsReported) {
    TextList cached(95);
    cached[94] = "127.0.0.1";
    ASSERT_TRUE(connect(cached));
    EXPECT_EQ(m_view.lines, (std::vector<std::string>{"INFO: Connection OK over Main DNS"}));
}

TEST_P(ConnectServerTest, CachedAddressConnectsSilently) {
    TextList cached(95);
    cached[94] = "127.0.0.1";
    m_config.host = "localhost";
    ASSERT_TRUE(connect(cached));
    EXPECT_TRUE(m_view.lines.empty());
    EXPECT_EQ(m_connections.second.settings().host, "127.0.0.1");
    EXPECT_EQ(m_connections.main.settings().read_timeout, std::chrono::milliseconds(5000));
}

TEST_P(ConnectServerTest, FailingCachedAddressFallsBackToTheMainHost) {
    TextList cached(95);
    cached[94] = k_down_host;
    ASSERT_TRUE(connect(cached));
    // The main host is connected by the next step, which logs nothing when it succeeds.
    ASSERT_EQ(m_view.lines.size(), 1u);
    EXPECT_TRUE(m_view.lines[0].starts_with("ERROR: CONNECTING with Cached IP: "));
    EXPECT_TRUE(m_view.lines[0].ends_with("  Try again with Main DNS..."));
    EXPECT_EQ(m_connections.chat.settings().host, "127.0.0.1");
    EXPECT_EQ(m_connections.main.settings().read_timeout, std::chrono::milliseconds(6000));
}

// The cached address comes from the server's settings file: one that would bend the address's
// port or path is no address, and the main host takes over.
TEST_P(ConnectServerTest, ACachedAddressWithAPortOrPathFallsBackToTheMainHost) {
    for (const char* address : {"127.0.0.1:21", "127.0.0.1/x", "user@127.0.0.1"}) {
        m_view.lines.clear();
        TextList cached(95);
        cached[94] = address;
        ASSERT_TRUE(connect(cached)) << address;
        ASSERT_EQ(m_view.lines.size(), 1u) << address;
        EXPECT_EQ(m_view.lines[0],
                  std::string("ERROR: CONNECTING with Cached IP: cannot connect: \"") + address +
                      "\" is not a host name or an address  Try again with Main "
                      "DNS...");
        EXPECT_EQ(m_connections.main.settings().host, "127.0.0.1");
    }
}

TEST_P(ConnectServerTest, DownMainAndBackupNameFallBackToTheBackupServer) {
    m_config.host = k_down_host;
    m_config.backup_host = "127.0.0.3";
    m_config.backup_server = "127.0.0.1";
    m_config.backup_port = m_server->port();
    m_config.backup_user = m_server->user();
    m_config.backup_password = m_server->password();
    m_config.user = "someone-else";
    configure_server_connections(m_connections, wrap(m_config));
    set_explicit_tls(m_connections, GetParam() == FtpMode::explicit_tls);

    ASSERT_TRUE(connect());
    ASSERT_EQ(m_view.lines.size(), 6u);
    EXPECT_TRUE(m_view.lines[0].starts_with("ERROR: Connecting: "));
    EXPECT_TRUE(m_view.lines[0].ends_with("  Try again..."));
    EXPECT_TRUE(m_view.lines[1].starts_with("ERROR: Connecting 2: "));
    EXPECT_TRUE(m_view.lines[1].ends_with("  Try again over backup DNS"));
    EXPECT_EQ(m_view.lines[2], "ERROR: Connecting 3: Try again over backup SERVER");
    EXPECT_EQ(m_view.lines[3], "");
    EXPECT_TRUE(m_view.lines[4].starts_with("INFO: CONNECTED TO BACKUP SERVER ! "));
    EXPECT_EQ(m_view.lines[5], "");
    EXPECT_GE(m_view.log_shown, 1);
    // The fallback holds for the rest of the run, on the background connection too.
    const FtpSettings& second = m_connections.second.settings();
    EXPECT_EQ(second.host, "127.0.0.1");
    EXPECT_EQ(second.port, m_server->port());
    EXPECT_EQ(second.user, m_server->user());
    EXPECT_EQ(second.read_timeout, std::chrono::milliseconds(7000));
    EXPECT_EQ(test::read_file(m_folder / "languages.txt"), "server languages.txt");
}

TEST_P(ConnectServerTest, MissingBaseDirectoryEndsTheStartUp) {
    m_base_dir += "_missing";
    EXPECT_FALSE(connect());
    ASSERT_EQ(m_view.lines.size(), 1u);
    EXPECT_TRUE(m_view.lines[0].starts_with("ERROR: Connecting 4: "));
    EXPECT_EQ(m_view.messages,
              (std::vector<std::string>{std::string(k_default_connect_error_text)}));
    EXPECT_TRUE(m_view.closed);
}

TEST_P(ConnectServerTest, MissingMasterFileEndsTheStartUp) {
    std::filesystem::remove(m_server->root() / m_base_dir.substr(1) / "server_list.txt");
    EXPECT_FALSE(connect());
    ASSERT_EQ(m_view.lines.size(), 1u);
    EXPECT_TRUE(m_view.lines[0].starts_with("ERROR: Downloading Master Files: "));
    ASSERT_EQ(m_view.messages.size(), 1u);
    EXPECT_TRUE(
        m_view.messages[0].starts_with("Please try again. Error during download of Master Files "));
    EXPECT_TRUE(m_view.closed);
    EXPECT_TRUE(m_view.panel_hidden);
}

INSTANTIATE_TEST_SUITE_P(Modes, ConnectServerTest,
                         ::testing::Values(FtpMode::plain, FtpMode::explicit_tls),
                         [](const auto& info) {
                             return info.param == FtpMode::plain ? "plain" : "tls";
                         });

}  // namespace
}  // namespace vorlix::net
