#include "platform/ping.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/error.h"

namespace vorlix::platform {
namespace {

using namespace std::chrono_literals;

// Empty when this system lets the user open an unprivileged ICMP socket, else the reason.
std::string icmp_socket_refusal() {
    const int probe = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (probe < 0) {
        return std::string("ICMP datagram sockets are refused here (net.ipv4.ping_group_range): ") +
               std::strerror(errno);
    }
    ::close(probe);
    return {};
}

TEST(Ping, LoopbackAnswers) {
    if (const std::string refusal = icmp_socket_refusal(); !refusal.empty()) {
        GTEST_SKIP() << refusal;
    }
    EXPECT_GE(ping_milliseconds("127.0.0.1", 5s), 0);
    EXPECT_GE(ping_milliseconds("localhost", 5s), 0);
}

// 192.0.2.0/24 is reserved for documentation and never answers: the ping times out or the
// network reports it unreachable.
TEST(Ping, SilentHostRaises) {
    if (const std::string refusal = icmp_socket_refusal(); !refusal.empty()) {
        GTEST_SKIP() << refusal;
    }
    EXPECT_THROW(ping_milliseconds("192.0.2.1", 300ms), Error);
}

TEST(Ping, UnknownHostRaises) {
    try {
        ping_milliseconds("no-such-host.invalid", 300ms);
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("no-such-host.invalid"), std::string::npos);
    }
}

}  // namespace
}  // namespace vorlix::platform
