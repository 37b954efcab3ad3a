#pragma once

#include <chrono>
#include <string>

namespace vorlix::platform {

// Sends one ICMP echo request to `host` (a name or an IPv4 address) and returns the round-trip
// time in whole milliseconds. Throws vorlix::Error when the host cannot be resolved, the system
// does not allow an unprivileged ICMP socket (net.ipv4.ping_group_range), or no reply arrives
// within `timeout`. Name resolution is not bounded by `timeout`.
int ping_milliseconds(const std::string& host, std::chrono::milliseconds timeout);

}  // namespace vorlix::platform
