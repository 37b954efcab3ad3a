/*
 * Builds paths inside the local data folder, prepares its subfolders, clears leftover temporaries
 * and reads marker files. The object holds only the folder path and a code page pointer, so its
 * answers about files come from the disk at each call.
 */
#include "core/local_data.h"

#include <system_error>
#include <utility>

#include "core/file_ops.h"
#include "core/paths.h"
#include "core/text_list.h"
#include "platform/atomic_file.h"
#include "platform/error.h"

namespace vorlix {
// Only the address of the code page is stored, so the code page must outlive this object.
LocalData::LocalData(std::filesystem::path folder, const CodePage& code_page)
    : m_folder(std::move(folder)), m_code_page(&code_page) {}

std::filesystem::path LocalData::path(std::string_view name) const {
    return join_path(m_folder, name);
}

std::filesystem::path LocalData::on_disk(const std::filesystem::path& path) const {
    // The folder prefix is removed first, so only the part below it is resolved against the disk.
    return resolve_path(m_folder, path.lexically_relative(m_folder).generic_string());
}

void LocalData::create_folders() const {
    using namespace local_files;
    create_folder(m_folder);
    for (const std::string_view name :
         {k_media_folder, k_zip_folder, k_files_folder, k_installed_lists_folder, k_options_folder,
          k_news_folder}) {
        create_folder(path(name));
    }
    // Comes last, when the folders to be searched exist.
    remove_stray_temps();
}

void LocalData::remove_stray_temps() const {
    using namespace local_files;
    // Where transfers, extractions and saves put their temporaries: beside their targets.
    platform::remove_stray_atomic_temps(m_folder);
    for (const std::string_view name :
         {k_media_folder, k_zip_folder, k_files_folder, k_options_folder, k_skins_folder}) {
        platform::remove_stray_atomic_temps(path(name));
    }
    std::error_code error;
    // The error code form ends the loop quietly when the folder is missing or cannot be read
    // further.
    for (std::filesystem::directory_iterator it(path(k_installed_lists_folder), error), end;
         !error && it != end; it.increment(error)) {
        // Links are passed over, so the cleanup does not follow them out of the data folder.
        if (it->is_directory(error) && !it->is_symlink(error)) {
            platform::remove_stray_atomic_temps(it->path());
        }
    }
}

void LocalData::create_admin_folder() const {
    create_folder(path(local_files::k_admin_folder));
}

bool LocalData::has_marker(std::string_view name) const {
    std::error_code error;
    return std::filesystem::is_regular_file(path(name), error);
}

bool LocalData::admin_code_matches(const std::string& configured_code) const {
    if (configured_code.empty() || !has_marker(local_files::k_admin_marker)) {
        return false;
    }
    const TextList lines = load_text_list(path(local_files::k_admin_marker));
    // The emptiness test must precede front(), which is undefined on an empty list.
    return !lines.empty() && lines.front() == configured_code;
}

}  // namespace vorlix
