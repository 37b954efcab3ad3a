#pragma once

#include <filesystem>
#include <functional>

#include "core/text_list.h"
#include "net/ftp_connection.h"

namespace vorlix::admin {

// Changes the server's settings_server.txt: `connection` is logged in and in the server base
// folder. The newest server copy is fetched into `work_file` first, so that an edit by another
// administrator since this program started is kept and only `edit`'s lines change; the result is
// saved to `work_file` and replaces the server file through net::upload_replacing, so no client
// ever reads half of it. Returns the settings as uploaded. Throws vorlix::Error (the failing
// transfer's message), leaving the server's file as it was.
TextList replace_server_settings(net::FtpConnection& connection,
                                 const std::filesystem::path& work_file,
                                 const std::function<void(TextList&)>& edit);

}  // namespace vorlix::admin
