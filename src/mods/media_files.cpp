#include "mods/media_files.h"

#include <system_error>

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

std::string media_option_picture_name(std::string_view key, int option, int number) {
    return std::string(key) + "_OPT" + std::to_string(option) + "_PIC" + std::to_string(number) +
           ".jpg";
}

std::optional<std::string> media_language_description_name(std::string_view id,
                                                           std::string_view language) {
    std::string name = std::string(id) + "_info_" + std::string(language) + ".txt";
    try {
        require_plain_name("media file name", name);
    } catch (const Error&) {
        return std::nullopt;
    }
    return name;
}

MediaFolder::MediaFolder(const LocalData& data) : m_resolver(data.folder()) {}

std::filesystem::path MediaFolder::path(std::string_view file_name) {
    return m_resolver.resolve(std::string(local_files::k_media_folder) + "/" +
                              std::string(file_name));
}

std::optional<std::filesystem::path> MediaFolder::existing(std::string_view file_name) {
    std::filesystem::path file = path(file_name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

}  // namespace vorlix
