#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/language_table.h"
#include "core/local_data.h"
#include "core/text_list.h"
#include "mods/media_files.h"
#include "mods/mod_context.h"
#include "net/ftp_connection.h"

namespace vorlix {

// What the mod editor's picture area, sound button, description box and link button show for one
// mod. Texts are the files' bytes as read: the program's 8-bit files, shown unchanged, so decode
// them with decode_media_text for display.
struct ModMedia {
    // MEDIA\<id>-1.jpg .. -3.jpg, those that exist; picture 1 also goes into the large picture.
    PictureSlots pictures;
    // MEDIA\<id>.mp3; without it the play button is hidden.
    std::optional<std::filesystem::path> sound;
    // MEDIA\<id>_info_<language>.txt when present, else MEDIA\<id>_info.txt; with either the info
    // button is shown. The texts are UTF-8, decoded as their byte-order mark says or else from the
    // game's code page (decode_marked_text).
    std::optional<std::string> description;
    // Lines 0 and 1 of MEDIA\<id>_vxinfo.txt ("Uploaded: ...", "Mod Developer: ..."), as many as
    // the file has; nothing when there is no such file.
    std::optional<TextList> info_lines;
    // Line 2 of the information file when it is not empty; without it the link button is hidden.
    std::optional<std::string> link;
    // Admin-mode log lines for the texts that could not be read.
    TextList error_lines;
    // Admin-mode log lines for the view to use when it cannot load picture 1 or the sound.
    std::string picture_error_line;
    std::string sound_error_line;
};

// Reads what is in MEDIA\ for the mod; nothing is fetched. A file that cannot be read counts as
// absent and adds its error line. Throws vorlix::Error only when the id is not a plain name.
ModMedia load_mod_media(const LocalData& data, std::string_view mod_id, std::string_view language);

// The description box: the description's lines, then, when the information file exists, an empty
// line unless the box already ends with one, and the information lines. In UTF-8. The fixed labels
// of the information lines ("Uploaded: ", " by ", "Mod Developer: ") are shown in the language of
// `texts` where it has them.
TextList description_box_lines(const ModMedia& media, const LanguageTexts& texts = {});

// Whether ZIP\<id>_media.zip is there, so the loader needs no transfer.
bool mod_media_cached(const LocalData& data, std::string_view mod_id);

// The media loader's first step for the selected mod: when ZIP\<id>_media.zip is not there, fetch
// the media over the main connection (download_mod_media). A cached archive is never fetched
// again, whatever the server's size. A failure shows nothing and logs nothing; the archive is gone
// again, so the next selection tries once more.
void fetch_missing_mod_media(const ModContext& context, net::FtpConnection& main_connection,
                             std::string_view mod_id, std::string_view language);

// The media loader as the mod editor runs it after a selection: fetch_missing_mod_media, then
// load_cached_mod_media. The editor runs the two halves on different threads.
ModMedia run_media_loader(const ModContext& context, net::FtpConnection& main_connection,
                          std::string_view mod_id, std::string_view language);
// load_mod_media, logging its error lines in admin mode.
ModMedia load_cached_mod_media(const ModContext& context, std::string_view mod_id,
                               std::string_view language);

// The ids in MEDIA\<id>_IncompatibleWith.txt, one a line, compared as text by the enable check;
// empty when the file does not exist. Throws vorlix::Error when it exists but cannot be read.
TextList load_incompatible_ids(const LocalData& data, std::string_view mod_id);
// The same through a MEDIA\ listing the caller keeps.
TextList load_incompatible_ids(MediaFolder& media, std::string_view mod_id);

// The pictures of option k of the options panel: MEDIA\<id>_OPT<k>_PIC1.jpg .. PIC3.jpg, and for
// XVM page n MEDIA\<id>_<n>_OPT<k>_PIC1.jpg .. PIC3.jpg; those that exist.
PictureSlots option_picture_paths(const LocalData& data, std::string_view mod_id, int option);
PictureSlots option_picture_paths(const LocalData& data, std::string_view mod_id, int xvm_page,
                                  int option);

}  // namespace vorlix
