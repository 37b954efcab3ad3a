#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/local_data.h"
#include "core/paths.h"

namespace vorlix {

// The names of a mod's files below MEDIA\, as its media archive spells them. `id` must be a plain
// name (require_plain_name); the functions that take it from outside check it first.
std::string media_picture_name(std::string_view id, int number);  // <id>-<number>.jpg
std::string media_sound_name(std::string_view id);                // <id>.mp3
std::string media_description_name(std::string_view id);          // <id>_info.txt
std::string media_info_name(std::string_view id);                 // <id>_vxinfo.txt
std::string media_incompatibility_name(std::string_view id);      // <id>_IncompatibleWith.txt
// <key>_OPT<option>_PIC<number>.jpg; the key is the id, or <id>_<n> for XVM page n.
std::string media_option_picture_name(std::string_view key, int option, int number);
// <id>_info_<language>.txt, or nothing when the language name could not stand in a file name
// (the language list comes from the server): such a language simply has no description.
std::optional<std::string> media_language_description_name(std::string_view id,
                                                           std::string_view language);

// Up to three pictures shown side by side; an empty slot is a picture to clear.
using PictureSlots = std::array<std::optional<std::filesystem::path>, 3>;

// The MEDIA\ folder of the local data folder. Names match files of any letter case, as the
// archives come from Windows, where `51-1.JPG` and `51-1.jpg` are one file. The folder is listed
// once per MediaFolder, so make a new one for each piece of work.
class MediaFolder {
public:
    explicit MediaFolder(const LocalData& data);

    // The file's path as spelled on disk, or as given when there is none.
    std::filesystem::path path(std::string_view file_name);
    std::optional<std::filesystem::path> existing(std::string_view file_name);

private:
    PathResolver m_resolver;
};

}  // namespace vorlix
