/*
 * Turns FTP names into normalised absolute paths, and absolute paths into the escaped form a URL
 * needs. Resolving works purely on the text and asks no server, so the path need not exist. The
 * URL builder splits at each '/' and escapes the pieces one by one, which keeps the slashes
 * between them as separators.
 */
#include "net/ftp_path.h"

#include <cctype>
#include <vector>

namespace vorlix::net {

std::string resolve_server_path(std::string_view current_dir, std::string_view name) {
    // Views into the two arguments; nothing is copied until the result is joined.
    std::vector<std::string_view> segments;
    auto add_segments = [&segments](std::string_view path) {
        size_t start = 0;
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string_view::npos) {
                end = path.size();
            }
            const std::string_view segment = path.substr(start, end - start);
            if (segment == "..") {
                // A ".." at the root is dropped: "/a" with "../../b" gives "/b".
                if (!segments.empty()) {
                    segments.pop_back();
                }
            } else if (!segment.empty() && segment != ".") {
                segments.push_back(segment);
            }
            start = end + 1;
        }
    };
    if (name.empty() || name.front() != '/') {
        add_segments(current_dir);
    }
    add_segments(name);
    std::string path;
    for (std::string_view segment : segments) {
        path += '/';
        path += segment;
    }
    return path.empty() ? "/" : path;
}

std::string percent_encode(std::string_view text) {
    static constexpr char k_hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // The shift and isalnum need a non-negative value: byte 0xE9 becomes "%E9".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += k_hex[byte >> 4];
            encoded += k_hex[byte & 0x0F];
        }
    }
    return encoded;
}

std::string server_path_to_url_path(std::string_view absolute_path) {
    // For "/a b/c" the result is "/%2Fa%20b/c"; for "/" it is "/%2F".
    std::string url = "/%2F";
    std::string_view rest = absolute_path.substr(absolute_path.starts_with('/') ? 1 : 0);
    for (std::size_t slash = rest.find('/'); slash != std::string_view::npos;
         slash = rest.find('/')) {
        url += percent_encode(rest.substr(0, slash)) + "/";
        rest.remove_prefix(slash + 1);
    }
    return url + percent_encode(rest);
}

}  // namespace vorlix::net
