#pragma once

#include <string>
#include <string_view>

namespace vorlix::net {

// Resolves a server name against the current directory: a name beginning with '/' is absolute,
// "." and ".." components are applied, the result begins with '/' and has no trailing '/'.
std::string resolve_server_path(std::string_view current_dir, std::string_view name);

// Every byte but letters, digits and "-._~" as %XX, for one piece of a URL.
std::string percent_encode(std::string_view text);

// The URL path for an absolute server path, every segment percent-encoded; the leading "%2F" makes
// curl treat it as absolute rather than relative to the login folder.
std::string server_path_to_url_path(std::string_view absolute_path);

}  // namespace vorlix::net
