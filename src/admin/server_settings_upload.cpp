/*
 * Runs one fetch, edit and upload of the server settings in a fixed order, so an exception from
 * the fetch, the load, `edit` or the save leaves the function before the upload starts.
 */
#include "admin/server_settings_upload.h"

#include <string>

#include "core/local_data.h"
#include "net/upload_replacing.h"

namespace vorlix::admin {

TextList replace_server_settings(net::FtpConnection& connection,
                                 const std::filesystem::path& work_file,
                                 const std::function<void(TextList&)>& edit) {
    const std::string server_name(local_files::k_server_settings);
    connection.get(server_name, work_file);
    // A mark left in place would become part of the first line's text.
    TextList settings = load_text_list(work_file, ByteOrderMark::drop);
    edit(settings);
    save_text_list(work_file, settings);
    net::upload_replacing(connection, work_file, server_name);
    return settings;
}

}  // namespace vorlix::admin
