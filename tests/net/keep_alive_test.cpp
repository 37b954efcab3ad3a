#include "net/keep_alive.h"

#include <gtest/gtest.h>

#include "ftp_server.h"
#include "recording_session_view.h"
#include "temp_dir.h"

namespace vorlix::net {
namespace {

using test::FtpMode;
using test::FtpServer;

struct KeepAliveFixture {
    explicit KeepAliveFixture(FtpServer& server) {
        test::write_file(server.root() / "base" / "NOOP.txt", "noop");
        FtpSettings settings;
        settings.host = "127.0.0.1";
        settings.port = server.port();
        settings.user = server.user();
        settings.password = server.password();
        connection.settings() = settings;
        connection.connect();
        connection.change_dir("/base");
    }

    // Ticks until just before the first probe, then once more.
    void tick_to_first_probe() {
        for (int tick = KeepAlive::k_start_count; tick < KeepAlive::k_probe_after; ++tick) {
            keep_alive.tick("/base");
        }
        EXPECT_FALSE(std::filesystem::exists(local / "NOOP.txt"));
        keep_alive.tick("/base");
    }

    FtpConnection connection;
    test::TempDir local;
    RecordingSessionView view;
    KeepAlive keep_alive{connection, local / "NOOP.txt", view};
};

TEST(KeepAlive, ProbesAfterFourHundredTicksThenEveryFiveHundredAndOne) {
    FtpServer server(FtpMode::plain);
    KeepAliveFixture fixture(server);
    fixture.keep_alive.tick("/base");
    EXPECT_EQ(fixture.keep_alive.counter(), 100) << "stopped: ticks do nothing";

    fixture.keep_alive.start();
    fixture.tick_to_first_probe();
    EXPECT_EQ(test::read_file(fixture.local / "NOOP.txt"), "noop");
    EXPECT_EQ(fixture.keep_alive.counter(), 0);
    EXPECT_TRUE(fixture.view.lines.empty());
}

TEST(KeepAlive, FailedProbeReconnects) {
    FtpServer server(FtpMode::plain);
    KeepAliveFixture fixture(server);
    std::filesystem::remove(server.root() / "base" / "NOOP.txt");
    fixture.keep_alive.start();
    fixture.tick_to_first_probe();
    ASSERT_EQ(fixture.view.lines.size(), 2u);
    EXPECT_TRUE(fixture.view.lines[0].starts_with(
        "Error: NOOP cant be downloaded, try to restore connection "));
    EXPECT_TRUE(fixture.view.lines[1].starts_with("INFO: Connection restored "));
    EXPECT_EQ(fixture.connection.current_dir(), "/base");
    EXPECT_FALSE(fixture.view.closed);
}

TEST(KeepAlive, LostServerClosesTheProgram) {
    auto server = std::make_unique<FtpServer>(FtpMode::plain);
    KeepAliveFixture fixture(*server);
    server.reset();
    fixture.keep_alive.start();
    fixture.tick_to_first_probe();
    ASSERT_EQ(fixture.view.lines.size(), 2u);
    EXPECT_EQ(fixture.view.lines[1],
              "ERROR: Close vorlix because connection cant restored (NOOP fail?)");
    EXPECT_TRUE(fixture.view.closed);
    EXPECT_FALSE(fixture.keep_alive.enabled());
}

}  // namespace
}  // namespace vorlix::net
