#include "net/ftp_path.h"

#include <cctype>
#include <vector>

namespace vorlix::net {

std::string resolve_server_path(std::string_view current_dir, std::string_view name) {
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

std::string server_path_to_url_path(std::string_view absolute_path) {
    static constexpr char k_hex[] = "0123456789ABCDEF";
    std::string url = "/%2F";
    for (const char c : absolute_path.substr(absolute_path.starts_with('/') ? 1 : 0)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/') {
            url += '/';
        } else if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            url += c;
        } else {
            url += '%';
            url += k_hex[byte >> 4];
            url += k_hex[byte & 0x0F];
        }
    }
    return url;
}

}  // namespace vorlix::net
