/*
 * Measures the round trip of one ICMP echo to a host over IPv4. The name is resolved and the
 * socket opened before the clock starts, so neither counts towards the result. After the echo is
 * sent, a loop waits for packets until the matching reply arrives or the deadline passes. Each
 * failure, a timeout included, is thrown as an Error that names the host.
 */
#include "platform/ping.h"

#include "platform/error.h"
#include "platform/linux/file_descriptor.h"
#include "platform/linux/os_error.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

namespace vorlix::platform {
namespace {

constexpr uint16_t k_sequence = 1;

struct AddressListDeleter {
    void operator()(addrinfo* list) const { ::freeaddrinfo(list); }
};

sockaddr_in resolve_ipv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int status = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // getaddrinfo returns its own error codes; only EAI_SYSTEM means that the reason is in errno.
    if (status != 0) {
        throw Error("cannot resolve " + host + ": " +
                    (status == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(status)));
    }
    // Takes over the list only after success, and frees it once the first address has been copied
    // out.
    const std::unique_ptr<addrinfo, AddressListDeleter> addresses(found);
    sockaddr_in address{};
    std::memcpy(&address, addresses->ai_addr, sizeof address);
    return address;
}

linux_os::FileDescriptor open_icmp_socket(const std::string& host) {
    linux_os::FileDescriptor socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (!socket.valid()) {
        // Saved at once, because building the strings below may change errno.
        const int error_number = errno;
        // Unprivileged ICMP sockets are open only to the groups in this setting.
        const std::string hint = error_number == EACCES || error_number == EPERM
                                     ? " (net.ipv4.ping_group_range excludes this user)"
                                     : "";
        throw Error("cannot open an ICMP socket to ping " + host + ": " +
                    std::strerror(error_number) + hint);
    }
    return socket;
}

// The kernel fills in the identifier and the checksum of an echo sent on a datagram ICMP socket,
// and hands back only replies to that identifier, without the IP header.
void send_echo(int socket, const sockaddr_in& address, const std::string& host) {
    // An 8-byte header and 56 zero bytes of payload make a 64-byte echo.
    std::array<unsigned char, sizeof(icmphdr) + 56> packet{};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(k_sequence);
    std::memcpy(packet.data(), &header, sizeof header);
    if (::sendto(socket, packet.data(), packet.size(), 0,
                 reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        linux_os::throw_os_error("cannot send an ICMP echo to", host, errno);
    }
}

// The size is compared as a signed number, so the -1 of an interrupted recv is rejected here as
// too short and the caller's loop simply waits again.
bool is_our_reply(const std::array<unsigned char, 1024>& buffer, ssize_t size) {
    if (size < static_cast<ssize_t>(sizeof(icmphdr))) {
        return false;
    }
    icmphdr header{};
    std::memcpy(&header, buffer.data(), sizeof header);
    return header.type == ICMP_ECHOREPLY && ntohs(header.un.echo.sequence) == k_sequence;
}

}  // namespace

int ping_milliseconds(const std::string& host, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const sockaddr_in address = resolve_ipv4(host);
    const linux_os::FileDescriptor socket = open_icmp_socket(host);

    const Clock::time_point sent = Clock::now();
    // The deadline is fixed once, so signals and unrelated packets use up the timeout instead of
    // restarting it.
    const Clock::time_point deadline = sent + timeout;
    send_echo(socket.get(), address, host);
    for (;;) {
        // Rounded up, so that a remaining 0.4 ms becomes a wait of 1 ms; rounding down would give
        // 0 and report the timeout too early.
        const auto remaining =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait_for{socket.get(), POLLIN, 0};
        // Once the time is used up, poll is skipped and the result counts as a timeout; a negative
        // value would make poll wait without limit.
        const int ready = remaining > 0 ? ::poll(&wait_for, 1, static_cast<int>(remaining)) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            linux_os::throw_os_error("cannot wait for an ICMP reply from", host, errno);
        }
        if (ready == 0) {
            throw Error("no ICMP reply from " + host + " within " +
                        std::to_string(timeout.count()) + " ms");
        }
        std::array<unsigned char, 1024> buffer{};
        const ssize_t received = ::recv(socket.get(), buffer.data(), buffer.size(), 0);
        if (received < 0 && errno != EINTR) {
            // An ICMP error such as "host unreachable" arrives as the socket's error.
            linux_os::throw_os_error("no ICMP reply from", host, errno);
        }
        if (is_our_reply(buffer, received)) {
            // Whole milliseconds, rounded down: 12.9 ms gives 12, and a reply in under one
            // millisecond gives 0.
            return static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count());
        }
    }
}

}  // namespace vorlix::platform
