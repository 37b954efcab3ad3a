#include "core/host_name.h"

#include <algorithm>
#include <cstddef>

namespace vorlix {
namespace {

constexpr std::size_t k_max_host_length = 253;
constexpr std::size_t k_max_label_length = 63;

bool is_ascii_alnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// '_' is no host name character, but local networks use it, and it cannot bend an address.
bool is_label(std::string_view label) {
    return !label.empty() && label.size() <= k_max_label_length && label.front() != '-' &&
           label.back() != '-' && std::ranges::all_of(label, [](char c) {
               return is_ascii_alnum(c) || c == '-' || c == '_';
           });
}

// A dotted IPv4 address is a host name by the label rule as well; what the label rule lets
// through that an address must not have is a number above 255 in an all-digit name.
bool is_plausible_ipv4(std::string_view host) {
    int parts = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = host.find('.', start);
        const std::string_view part = host.substr(start, dot - start);
        if (part.empty() || part.size() > 3 ||
            !std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        int value = 0;
        for (const char c : part) {
            value = value * 10 + (c - '0');
        }
        if (value > 255) {
            return false;
        }
        ++parts;
        if (dot == std::string_view::npos) {
            return parts == 4;
        }
        start = dot + 1;
    }
}

bool is_all_digits_and_dots(std::string_view host) {
    return std::ranges::all_of(host, [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// Inside the brackets: hexadecimal groups separated by ':' (one "::" at most), optionally ending
// in a dotted IPv4 address.
bool is_ipv6(std::string_view address) {
    if (address.size() < 2 || address.find(':') == std::string_view::npos) {
        return false;
    }
    const std::size_t last_colon = address.rfind(':');
    std::string_view groups = address;
    int group_limit = 8;
    if (address.find('.') != std::string_view::npos) {
        if (!is_plausible_ipv4(address.substr(last_colon + 1))) {
            return false;
        }
        groups = address.substr(0, last_colon + 1);
        group_limit = 6;
    }
    const std::size_t elision = groups.find("::");
    if (elision != std::string_view::npos &&
        groups.find("::", elision + 1) != std::string_view::npos) {
        return false;
    }
    int count = 0;
    std::size_t start = 0;
    while (start < groups.size()) {
        const std::size_t colon = groups.find(':', start);
        const std::size_t end = colon == std::string_view::npos ? groups.size() : colon;
        const std::string_view group = groups.substr(start, end - start);
        if (!group.empty()) {
            if (group.size() > 4 || !std::ranges::all_of(group, is_hex_digit)) {
                return false;
            }
            ++count;
        }
        start = end + 1;
    }
    return elision != std::string_view::npos ? count < group_limit : count == group_limit;
}

}  // namespace

bool is_host_name_or_address(std::string_view host) {
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        return is_ipv6(host.substr(1, host.size() - 2));
    }
    if (host.empty() || host.size() > k_max_host_length) {
        return false;
    }
    if (is_all_digits_and_dots(host)) {
        return is_plausible_ipv4(host);
    }
    // One trailing dot is the root of the name tree, still a host name.
    const std::string_view name = host.back() == '.' ? host.substr(0, host.size() - 1) : host;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = name.find('.', start);
        if (!is_label(name.substr(start, dot - start))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

}  // namespace vorlix
