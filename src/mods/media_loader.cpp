/*
 * Gets a mod's media onto the disk when its archive is missing, reads it into a ModMedia and turns
 * the texts into the lines of the description box. run_media_loader fetches first and loads
 * second; the load makes its own MediaFolder, so it lists the folder after the fetch has changed
 * it. Text files that fail to read become error lines in the result, which load_cached_mod_media
 * logs in admin mode. description_box_lines works on the loaded result alone and touches no file.
 */
#include "mods/media_loader.h"

#include <algorithm>
#include <filesystem>

#include "core/codec.h"
#include "core/file_bytes.h"
#include "core/file_ops.h"
#include "mods/mod_media.h"
#include "platform/error.h"

namespace vorlix {

namespace {

namespace fs = std::filesystem;

// How many lines of the information file go into the description box; the next one is the link.
constexpr std::size_t k_shown_info_lines = 2;
// The labels of the information lines, in the information file's fixed wording.
constexpr std::string_view k_info_uploaded_label = "Uploaded: ";
// The spaces belong to the label and are replaced with it, so a translated text has to bring its
// own.
constexpr std::string_view k_info_uploaded_by_label = " by ";
constexpr std::string_view k_info_developer_label = "Mod Developer: ";

// Slots count from 0 and picture numbers from 1, so slot 0 holds picture 1. A missing picture
// leaves its own slot empty; later ones do not move up.
template <typename NameOf>
PictureSlots existing_pictures(MediaFolder& media, NameOf name_of) {
    PictureSlots slots;
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        slots[slot] = media.existing(name_of(static_cast<int>(slot) + 1));
    }
    return slots;
}

PictureSlots option_pictures(const LocalData& data, const std::string& key, int option) {
    MediaFolder media(data);
    return existing_pictures(
        media, [&](int number) { return media_option_picture_name(key, option, number); });
}

// The texts of a ModMedia come through here, so they are UTF-8 from this point on and must not be
// decoded a second time.
std::string read_media_text(const LocalData& data, const fs::path& file) {
    return decode_marked_text(read_file_bytes(file), data.code_page());
}

// Reads a text file into `target`; a failure leaves `target` as it was and adds the error line.
void read_media_text(const LocalData& data, const fs::path& file,
                     std::optional<std::string>& target, TextList& error_lines,
                     std::string error_line) {
    try {
        // The assignment happens only after reading and decoding have succeeded, which is what
        // keeps an earlier text in place on failure.
        target = read_media_text(data, file);
    } catch (const Error&) {
        error_lines.push_back(std::move(error_line));
    }
}

}  // namespace

ModMedia load_mod_media(const LocalData& data, std::string_view mod_id, std::string_view language) {
    require_plain_name("mod id", mod_id);
    const std::string id(mod_id);
    // How the error lines name the mod's media: the folder and the id, not a single file.
    const std::string media_stem = (data.folder() / local_files::k_media_folder / id).string();
    MediaFolder media(data);
    ModMedia result;

    result.pictures =
        existing_pictures(media, [&](int number) { return media_picture_name(id, number); });
    // Prepared whether or not the picture exists: path() gives a usable name even for a missing
    // file, so the view can report a picture that is there but will not load.
    result.picture_error_line =
        "ERROR: Loading Picture: " + media.path(media_picture_name(id, 1)).string();

    result.sound = media.existing(media_sound_name(id));
    result.sound_error_line = "ERROR: Loading Sound: " + media.path(media_sound_name(id)).string();

    if (const auto file = media.existing(media_description_name(id))) {
        read_media_text(data, *file, result.description, result.error_lines,
                        "ADMIN ERROR: Loading TXT: " + media_stem);
    }
    // Runs after the general description so that the language's text replaces it. If this file is
    // missing or cannot be read, the general text stays.
    if (const auto name = media_language_description_name(id, language)) {
        if (const auto file = media.existing(*name)) {
            read_media_text(data, *file, result.description, result.error_lines,
                            "ADMIN ERROR: Loading TXT_Language: " + media_stem);
        }
    }

    if (const auto file = media.existing(media_info_name(id))) {
        try {
            TextList lines = split_lines(read_media_text(data, *file));
            // The link has to be taken before the resize below cuts it off. A file of three lines
            // gives its third as the link and keeps two; a file of two lines has no link.
            if (lines.size() > k_shown_info_lines && !lines[k_shown_info_lines].empty()) {
                result.link = lines[k_shown_info_lines];
            }
            // The minimum keeps a one-line file at one line; resizing straight to two would add an
            // empty one.
            lines.resize(std::min(lines.size(), k_shown_info_lines));
            result.info_lines = std::move(lines);
        } catch (const Error&) {
            result.error_lines.push_back("ERROR: Loading VX_Info: " + media_stem);
        }
    }
    return result;
}

namespace {

// Works on its own copy, so the ModMedia keeps the original wording and can be labeled again in
// another language. A line that does not start with the expected label is shown as it is.
TextList labeled_info_lines(TextList lines, const LanguageTexts& texts) {
    if (!lines.empty() && lines[0].starts_with(k_info_uploaded_label)) {
        std::string& line = lines[0];
        // The first " by " after the date is the label; the uploader's name may hold another.
        const std::size_t by = line.find(k_info_uploaded_by_label, k_info_uploaded_label.size());
        // Replaced from right to left, because a new first label of another length would shift
        // this position. In "Uploaded: today by Tom" the search starts at 10 and finds the label
        // at 15, which stays valid until the front is changed.
        if (by != std::string::npos) {
            line.replace(by, k_info_uploaded_by_label.size(),
                         texts.caption_or(k_mod_uploaded_by_key, k_info_uploaded_by_label));
        }
        line.replace(0, k_info_uploaded_label.size(),
                     texts.caption_or(k_mod_uploaded_key, k_info_uploaded_label));
    }
    if (lines.size() > 1 && lines[1].starts_with(k_info_developer_label)) {
        lines[1].replace(0, k_info_developer_label.size(),
                         texts.caption_or(k_mod_developer_key, k_info_developer_label));
    }
    return lines;
}

}  // namespace

TextList description_box_lines(const ModMedia& media, const LanguageTexts& texts) {
    TextList box;
    if (media.description) {
        box = split_lines(*media.description);
    }
    // The test is whether the information file was read, not whether it had lines, so even an
    // empty list can add the separating line.
    if (media.info_lines) {
        // An empty box gets no empty line first: there is nothing to set the lines apart from.
        if (!box.empty() && !box.back().empty()) {
            box.emplace_back();
        }
        const TextList info = labeled_info_lines(*media.info_lines, texts);
        box.insert(box.end(), info.begin(), info.end());
    }
    return box;
}

bool mod_media_cached(const LocalData& data, std::string_view mod_id) {
    // A negative size means there is no archive. An archive of 0 bytes counts as cached.
    return local_file_size(media_archive_path(data, mod_id)) >= 0;
}

void fetch_missing_mod_media(const ModContext& context, net::FtpConnection& main_connection,
                             std::string_view mod_id, std::string_view language) {
    // Only the archive is looked at: media files missing from the folder are not fetched again
    // while it is there.
    if (mod_media_cached(context.data, mod_id)) {
        return;
    }
    try {
        // The catch takes every std::exception, not just the program's own Error, so a failed
        // transfer does not stop run_media_loader from loading what is on disk.
        download_mod_media(context, main_connection, mod_id, language);
    } catch (const std::exception&) {
        // The player sees a mod without media; download_mod_media has removed the archive.
    }
}

ModMedia run_media_loader(const ModContext& context, net::FtpConnection& main_connection,
                          std::string_view mod_id, std::string_view language) {
    fetch_missing_mod_media(context, main_connection, mod_id, language);
    return load_cached_mod_media(context, mod_id, language);
}

ModMedia load_cached_mod_media(const ModContext& context, std::string_view mod_id,
                               std::string_view language) {
    // The error lines stay in the returned value in both modes; admin mode only decides whether
    // they are logged as well.
    ModMedia media = load_mod_media(context.data, mod_id, language);
    if (context.admin) {
        for (const std::string& line : media.error_lines) {
            context.log.add_log_line(line);
        }
    }
    return media;
}

TextList load_incompatible_ids(const LocalData& data, std::string_view mod_id) {
    // This listing lives for one call. A caller that checks many mods should keep a MediaFolder
    // and use the other overload, which also checks the id.
    MediaFolder media(data);
    return load_incompatible_ids(media, mod_id);
}

TextList load_incompatible_ids(MediaFolder& media, std::string_view mod_id) {
    require_plain_name("mod id", mod_id);
    const auto file = media.existing(media_incompatibility_name(mod_id));
    return file ? load_text_list(*file) : TextList{};
}

PictureSlots option_picture_paths(const LocalData& data, std::string_view mod_id, int option) {
    require_plain_name("mod id", mod_id);
    return option_pictures(data, std::string(mod_id), option);
}

// The page comes before the option, so a call with one number means an option and a call with two
// means page, then option. Neither is checked against a range; numbers without pictures give three
// empty slots.
PictureSlots option_picture_paths(const LocalData& data, std::string_view mod_id, int xvm_page,
                                  int option) {
    require_plain_name("mod id", mod_id);
    return option_pictures(data, std::string(mod_id) + "_" + std::to_string(xvm_page), option);
}

}  // namespace vorlix
