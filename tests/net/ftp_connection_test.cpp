#include "net/ftp_connection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "net/upload_replacing.h"
#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix::net {
namespace {

using test::FtpMode;
using test::FtpServer;

FtpSettings settings_for(const FtpServer& server) {
    FtpSettings settings;
    test::use_server(settings, server);
    settings.read_timeout = std::chrono::milliseconds(5000);
    return settings;
}

struct RecordingObserver : TransferObserver {
    void on_transfer_begin() override { events.push_back("begin"); }
    void on_transfer_progress(std::int64_t bytes) override { last_bytes = bytes; }
    void on_transfer_end() override { events.push_back("end"); }
    std::vector<std::string> events;
    std::int64_t last_bytes = -1;
};

class FtpConnectionTest : public ::testing::TestWithParam<FtpMode> {
protected:
    void SetUp() override {
        m_server = test::shared_ftp_server(GetParam());
        // Every test works in a folder of its own on the shared server.
        m_folder = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(m_folder.begin(), m_folder.end(), '/', '_');
        std::filesystem::create_directories(m_server->root() / m_folder);
        m_connection = std::make_unique<FtpConnection>(settings_for(*m_server));
        m_connection->connect();
        m_connection->change_dir(m_folder);
    }

    std::filesystem::path server_file(const std::string& name) const {
        return m_server->root() / m_folder / name;
    }

    std::shared_ptr<FtpServer> m_server;
    std::string m_folder;
    std::unique_ptr<FtpConnection> m_connection;
    test::TempDir m_local;
};

TEST_P(FtpConnectionTest, TransfersSizesListsAndDeletes) {
    test::write_file(server_file("a file #1%.txt"), "hello server");
    test::write_file(server_file("sub/inner.txt"), "x");

    EXPECT_EQ(m_connection->size("a file #1%.txt"), 12);
    EXPECT_EQ(m_connection->size("missing.txt"), -1);
    EXPECT_THROW(m_connection->require_file("missing.txt"), FileNotOnServer);
    m_connection->require_file("a file #1%.txt");

    m_connection->get("a file #1%.txt", m_local / "copy.txt");
    EXPECT_EQ(test::read_file(m_local / "copy.txt"), "hello server");

    test::write_file(m_local / "up.bin", std::string(100000, '\x7f'));
    m_connection->put(m_local / "up.bin", "sub/up.bin");
    EXPECT_EQ(test::read_file(server_file("sub/up.bin")), std::string(100000, '\x7f'));

    std::vector<std::string> names = m_connection->list("sub");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"inner.txt", "up.bin"}));
    EXPECT_EQ(m_connection->list("*.TXT"), (std::vector<std::string>{"a file #1%.txt"}));

    m_connection->delete_file("sub/up.bin");
    EXPECT_FALSE(std::filesystem::exists(server_file("sub/up.bin")));
    EXPECT_THROW(m_connection->delete_file("sub/up.bin"), Error);
}

TEST_P(FtpConnectionTest, FailedGetKeepsTheOldLocalFile) {
    test::write_file(m_local / "keep.txt", "old content");
    EXPECT_THROW(m_connection->get("missing.txt", m_local / "keep.txt"), FileNotOnServer);
    EXPECT_EQ(test::read_file(m_local / "keep.txt"), "old content");
    EXPECT_EQ(test::tree_entries(m_local.path()), (std::vector<std::string>{"keep.txt"}));
}

TEST_P(FtpConnectionTest, ChangeDirIntoMissingFolderThrowsAndKeepsTheFolder) {
    const std::string before = m_connection->current_dir();
    EXPECT_THROW(m_connection->change_dir("no-such-folder"), Error);
    EXPECT_EQ(m_connection->current_dir(), before);
    m_connection->change_dir("..");
    m_connection->change_dir(m_folder);
    EXPECT_EQ(m_connection->current_dir(), before);
}

TEST_P(FtpConnectionTest, ReportsTransferProgressToTheObserver) {
    test::write_file(server_file("big.bin"), std::string(3 << 20, 'b'));
    RecordingObserver observer;
    m_connection->set_observer(&observer);
    m_connection->get("big.bin", m_local / "big.bin");
    EXPECT_EQ(observer.events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(observer.last_bytes, 3 << 20);

    observer.events.clear();
    EXPECT_THROW(m_connection->get("missing.bin", m_local / "x"), Error);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"begin", "end"}));
}

TEST_P(FtpConnectionTest, WrongPasswordFailsWithoutShowingIt) {
    FtpSettings settings = settings_for(*m_server);
    settings.password = "wrong-Pa55word";
    FtpConnection connection(settings);
    try {
        connection.connect();
        FAIL() << "login with a wrong password succeeded";
    } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()).find("wrong-Pa55word"), std::string::npos);
    }
    EXPECT_FALSE(connection.connected());
    EXPECT_THROW(connection.size("x"), Error);
}

TEST_P(FtpConnectionTest, DisconnectAndConnectAgain) {
    EXPECT_TRUE(m_connection->connected());
    m_connection->disconnect();
    EXPECT_FALSE(m_connection->connected());
    EXPECT_THROW(m_connection->size("x"), Error);
    m_connection->connect();
    EXPECT_TRUE(m_connection->connected());
}

TEST_P(FtpConnectionTest, ThreadsSharingTheConnectionTakeTurns) {
    // A worker fetching while the main thread asks for sizes: each operation must see its own
    // replies, never the other thread's.
    test::write_file(server_file("shared.bin"), std::string(200000, 's'));
    test::write_file(server_file("other.txt"), "12345");
    constexpr int k_rounds = 20;
    std::vector<std::string> failures;
    std::thread worker([&] {
        try {
            for (int round = 0; round < k_rounds; ++round) {
                const auto target = m_local / ("copy" + std::to_string(round));
                m_connection->get("shared.bin", target);
                if (test::read_file(target).size() != 200000) {
                    failures.push_back("short download in round " + std::to_string(round));
                }
            }
        } catch (const Error& error) {
            failures.push_back(error.what());
        }
    });
    for (int round = 0; round < k_rounds; ++round) {
        EXPECT_EQ(m_connection->size("other.txt"), 5);
        EXPECT_EQ(m_connection->list("other.*"), (std::vector<std::string>{"other.txt"}));
    }
    worker.join();
    EXPECT_EQ(failures, std::vector<std::string>{});
}

TEST_P(FtpConnectionTest, UploadReplacingPutsTheWholeFileInPlaceAndNothingBeside) {
    test::write_file(server_file("sub/settings.txt"), "old");
    const std::string content(300000, 'n');
    test::write_file(m_local / "new.txt", content);

    upload_replacing(*m_connection, m_local / "new.txt", "sub/settings.txt");

    EXPECT_TRUE(test::read_file(server_file("sub/settings.txt")) == content);
    EXPECT_EQ(m_connection->list("sub"), std::vector<std::string>{"settings.txt"});
}

INSTANTIATE_TEST_SUITE_P(Modes, FtpConnectionTest,
                         ::testing::Values(FtpMode::plain, FtpMode::explicit_tls),
                         [](const auto& info) {
                             return info.param == FtpMode::plain ? "plain" : "tls";
                         });

TEST(FtpConnectionTls, UntrustedCertificateIsRefused) {
    auto server = test::shared_ftp_server(FtpMode::explicit_tls);
    FtpSettings settings = settings_for(*server);
    settings.ca_file.clear();  // the system store does not know the test CA
    FtpConnection connection(settings);
    EXPECT_THROW(connection.connect(), Error);
    EXPECT_FALSE(connection.connected());
}

TEST(FtpConnectionTls, PlainClientIsRefusedByTlsServer) {
    auto server = test::shared_ftp_server(FtpMode::explicit_tls);
    FtpSettings settings = settings_for(*server);
    settings.explicit_tls = false;
    FtpConnection connection(settings);
    EXPECT_THROW(connection.connect(), Error);
}

TEST(FtpConnectionFaults, ServerWithoutSizeAnswersMinusOne) {
    FtpServer server(FtpMode::plain, {.no_size = true});
    test::write_file(server.root() / "f.txt", "abc");
    FtpConnection connection(settings_for(server));
    connection.connect();
    EXPECT_EQ(connection.size("f.txt"), -1);
    // Only "not found" counts as missing: the transfer decides then.
    connection.require_file("f.txt");
}

TEST(FtpConnectionFaults, DroppedDownloadKeepsTheOldLocalFile) {
    FtpServer server(FtpMode::plain, {.drop_after = 1000});
    test::write_file(server.root() / "f.bin", std::string(200000, 'n'));
    test::TempDir local;
    test::write_file(local / "f.bin", "old");
    FtpConnection connection(settings_for(server));
    connection.connect();
    try {
        connection.get("f.bin", local / "f.bin");
        ADD_FAILURE() << "the cut download succeeded";
    } catch (const FileNotOnServer& error) {
        ADD_FAILURE() << "a cut download counts as a missing file: " << error.what();
    } catch (const Error&) {
    }
    EXPECT_EQ(test::read_file(local / "f.bin"), "old");
    EXPECT_EQ(test::tree_entries(local.path()), (std::vector<std::string>{"f.bin"}));
}

TEST(FtpConnectionFaults, CutUploadReplacingLeavesTheOldServerFile) {
    FtpServer server(FtpMode::plain, {.drop_upload_after = 70000});
    test::write_file(server.root() / "settings.txt", "old settings");
    test::TempDir local;
    test::write_file(local / "new.txt", std::string(300000, 'n'));
    FtpConnection connection(settings_for(server));
    connection.connect();

    EXPECT_THROW(upload_replacing(connection, local / "new.txt", "settings.txt"), Error);

    EXPECT_EQ(test::read_file(server.root() / "settings.txt"), "old settings");
    EXPECT_EQ(connection.list(), std::vector<std::string>{"settings.txt"});
}

TEST(FtpConnectionFaults, UnreachableServerFailsToConnect) {
    int port = 0;
    {
        FtpServer server(FtpMode::plain);
        port = server.port();
    }
    FtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    FtpConnection connection(settings);
    EXPECT_THROW(connection.connect(), Error);
    EXPECT_FALSE(connection.connected());
}

}  // namespace
}  // namespace vorlix::net
