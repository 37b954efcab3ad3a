/*
 * Builds the names of a mod's media files and finds or deletes those files on disk. The name
 * functions only join text; MediaFolder puts the media folder in front of a name and hands it to
 * its one PathResolver, whose listings are shared by lookups and deletions. A deletion therefore
 * has to be reported back to the resolver.
 */
#include "mods/media_files.h"

#include <system_error>

#include "core/file_ops.h"
#include "mods/mod_context.h"
#include "platform/error.h"

namespace vorlix {

std::string media_picture_name(std::string_view id, int number) {
    return std::string(id) + "-" + std::to_string(number) + ".jpg";
}

std::string media_sound_name(std::string_view id) {
    return std::string(id) + ".mp3";
}

std::string media_description_name(std::string_view id) {
    return std::string(id) + "_info.txt";
}

std::string media_info_name(std::string_view id) {
    return std::string(id) + "_vxinfo.txt";
}

std::string media_incompatibility_name(std::string_view id) {
    return std::string(id) + "_IncompatibleWith.txt";
}

// Key "51", option 2 and number 1 give 51_OPT2_PIC1.jpg; with the page key "51_3" it is
// 51_3_OPT2_PIC1.jpg.
std::string media_option_picture_name(std::string_view key, int option, int number) {
    return std::string(key) + "_OPT" + std::to_string(option) + "_PIC" + std::to_string(number) +
           ".jpg";
}

std::optional<std::string> media_language_description_name(std::string_view id,
                                                           std::string_view language) {
    std::string name = std::string(id) + "_info_" + std::string(language) + ".txt";
    try {
        // The finished name is checked, not the language alone, and the exception becomes an empty
        // result that callers can skip.
        require_plain_name("media file name", name);
    } catch (const Error&) {
        return std::nullopt;
    }
    return name;
}

MediaFolder::MediaFolder(const LocalData& data) : m_resolver(data.folder()) {}

namespace {

std::string media_relative_name(std::string_view file_name) {
    return std::string(local_files::k_media_folder) + "/" + std::string(file_name);
}

}  // namespace

std::filesystem::path MediaFolder::path(std::string_view file_name) {
    return m_resolver.resolve(media_relative_name(file_name));
}

std::optional<std::filesystem::path> MediaFolder::existing(std::string_view file_name) {
    std::filesystem::path file = path(file_name);
    std::error_code error;
    // With the error code, a failed query counts as absent instead of throwing; so does a folder
    // of that name.
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

bool MediaFolder::delete_if_exists(std::string_view file_name) {
    const std::filesystem::path file = m_resolver.look_up(media_relative_name(file_name));
    // When this throws, the listing still holds the name; forget_listings is the way to recover
    // from that.
    const bool deleted = delete_file_if_exists(file);
    // Also when nothing was there: a listed name that is gone from the disk must leave the listing.
    m_resolver.note_deleted(file);
    return deleted;
}

void MediaFolder::forget_listings() {
    m_resolver.forget_folder(m_resolver.base());
}

}  // namespace vorlix
