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
// once per MediaFolder: one held for a batch of media archives (so that MEDIA\, which holds the
// files of every mod and skin, is not listed again for each of them) must make every change to
// MEDIA\ through it, belongs to one thread, and does not see what other threads write meanwhile;
// for any other piece of work make a new one.
class MediaFolder {
public:
    explicit MediaFolder(const LocalData& data);

    // The file's path as spelled on disk, or as given when there is none.
    std::filesystem::path path(std::string_view file_name);
    std::optional<std::filesystem::path> existing(std::string_view file_name);

    // Deletes the file in whatever letter case it is spelled; false when there is none. A name
    // that was not there is not remembered, so a later file of that name keeps its own spelling.
    // Throws vorlix::Error like delete_file_if_exists.
    bool delete_if_exists(std::string_view file_name);

    // The resolver over the local data folder that this folder's names come from: copies into
    // MEDIA\ through it keep the listing current.
    PathResolver& data_folder() { return m_resolver; }

    // After a change that may have gone only part of the way (a failed copy or deletion), the
    // listings are read again when next needed.
    void forget_listings();

private:
    PathResolver m_resolver;
};

}  // namespace vorlix
