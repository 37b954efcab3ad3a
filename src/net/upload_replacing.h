#pragma once

#include <filesystem>
#include <string>

#include "net/ftp_connection.h"

namespace vorlix::net {

// Replaces a server file that other clients read, so that none of them ever gets half of it: the
// file goes up under a temporary name in the same server folder, its size there is checked
// against the local file, and only then is it renamed over `server_name`. Throws vorlix::Error
// (the failing operation's message) when the upload fails, is cut short or the server cannot tell
// its size; the old server file then stays as it was and the temporary file is removed where the
// server allows it.
void upload_replacing(FtpConnection& connection, const std::filesystem::path& local_file,
                      const std::string& server_name);

}  // namespace vorlix::net
