/*
 * Judges a player's skin archive by the folders inside it and sends it, with pictures and an
 * optional creator line, to the server. The form calls check_skin_wotmod when a file is chosen,
 * which unpacks it into a work folder. On sending, begin_skin_send checks the form and takes the
 * windows, and upload_user_skin transfers the files and gives the windows back. The upload must
 * therefore follow a begin_skin_send that returned true.
 */
#include "skins/skin_upload.h"

#include <exception>
#include <system_error>

#include "core/file_ops.h"
#include "core/paths.h"
#include "core/text_list.h"
#include "core/zip_archive.h"
#include "platform/error.h"
#include "skins/skin_catalog.h"

namespace vorlix {

namespace {

constexpr std::string_view k_vehicles_folder = "res\\vehicles";
constexpr std::string_view k_small_icons_folder = "res\\gui\\maps\\icons\\vehicle\\small";

// With an error_code, is_directory answers false for a missing or unreadable path instead of
// throwing, so such a folder counts as absent.
bool has_folder(const std::filesystem::path& base, std::string_view relative) {
    std::error_code error;
    return std::filesystem::is_directory(resolve_path(base, relative), error);
}

std::string user_skin_name(const std::string& skin_name, std::string_view suffix) {
    return std::string(k_user_skin_folder) + "/" + skin_name + std::string(suffix);
}

void send_user_skin(const UserSkinUpload& upload, const LocalData& data,
                    net::FtpConnection& connection, SkinUploadView& view) {
    // Checked here as well, before the first transfer, because the name becomes part of each
    // server path below.
    require_skin_name(upload.skin_name);
    connection.put(upload.wotmod_file, user_skin_name(upload.skin_name, ".wotmod"));
    // Pictures are numbered from 1 by list position: the first one of skin "abc" goes as
    // abc-1.jpg, whatever its local name. The bar's maximum is set anew for each picture.
    for (std::size_t i = 0; i < upload.pictures.size(); ++i) {
        view.set_progress_maximum(local_file_size(upload.pictures[i]));
        connection.put(upload.pictures[i],
                       user_skin_name(upload.skin_name, "-" + std::to_string(i + 1) + ".jpg"));
    }
    if (!upload.creator.empty()) {
        const std::filesystem::path line_file = data.path(k_creator_line_file);
        save_text_list(line_file, {"Skin created by: " + upload.creator});
        connection.put(line_file, user_skin_name(upload.skin_name, ".txt"));
        delete_file_if_exists(line_file);
    }
}

}  // namespace

WotmodFolders inspect_skin_wotmod(const std::filesystem::path& work_folder,
                                  const std::filesystem::path& wotmod) {
    // Folders left by an earlier inspection would otherwise still be found below, and an archive
    // without res\vehicles could pass.
    delete_tree(work_folder);
    std::error_code error;
    std::filesystem::create_directories(work_folder, error);
    // The error code decides, since create_directories also returns false when the folder already
    // exists.
    if (error) {
        throw Error("cannot create " + work_folder.string() + ": " + error.message());
    }
    extract_archive(wotmod, work_folder);
    return {has_folder(work_folder, k_vehicles_folder),
            has_folder(work_folder, k_small_icons_folder)};
}

SkinFileCheck check_skin_wotmod(const LocalData& data, const std::filesystem::path& wotmod) {
    const WotmodFolders folders =
        inspect_skin_wotmod(data.path(local_files::k_user_test_folder), wotmod);
    SkinFileCheck check;
    // The missing vehicles folder is tested first, so an archive holding just the small icons gets
    // the not-a-skin message.
    if (!folders.vehicles) {
        check.message = std::string(k_not_a_skin_message);
    } else if (folders.small_icons) {
        check.message =
            "skins with  res\\gui\\maps\\icons\\vehicle\\small folder inside are not possible to "
            "upload at the moment.";
    } else {
        check.accepted = true;
        // Only the last extension is dropped: "blue.v2.wotmod" proposes the name "blue.v2".
        check.skin_name = wotmod.stem().string();
    }
    return check;
}

std::optional<std::string> add_upload_picture(std::vector<std::string>& pictures,
                                              std::string picture) {
    if (pictures.size() >= k_max_upload_pictures) {
        return "max 3 image's";
    }
    pictures.push_back(std::move(picture));
    return std::nullopt;
}

std::optional<std::string> check_skin_send(const UserSkinUpload& upload) {
    if (upload.wotmod_file.empty()) {
        return "Please the wotmod file of skin! abort...";
    }
    if (local_file_size(upload.wotmod_file) < 0) {
        return "The wotmod File was not found! ";
    }
    if (upload.skin_name.empty()) {
        return "Please enter the Name of this Skin";
    }
    // require_skin_name refuses by throwing; its text is turned into a returned message like those
    // of the other checks.
    try {
        require_skin_name(upload.skin_name);
    } catch (const Error& refused) {
        return refused.what();
    }
    if (upload.pictures.empty()) {
        return "you must select a preview picture for this skin! abort...";
    }
    return std::nullopt;
}

bool begin_skin_send(const UserSkinUpload& upload, SkinUploadView& view) {
    if (const std::optional<std::string> refusal = check_skin_send(upload)) {
        view.show_message(*refusal);
        return false;
    }
    // The windows are taken after the checks, because the refusal path above does not give them
    // back.
    view.take_windows();
    view.set_progress_maximum(local_file_size(upload.wotmod_file));
    return true;
}

void upload_user_skin(const UserSkinUpload& upload, const LocalData& data,
                      net::FtpConnection& main_connection, LiveLog& log, SkinUploadView& view) {
    std::optional<std::string> failure;
    try {
        send_user_skin(upload, data, main_connection, view);
    } catch (const std::exception& error) {
        // The text is held until the windows are given back, so that success and failure share
        // that one call and the message comes after it.
        failure = error.what();
    }
    // The one way out: a failed upload must not leave the windows disabled and the keep-alive
    // stopped for the rest of the run.
    view.give_back_windows();
    if (failure) {
        log.add_log_line("ERROR: User Skin Upload: " + *failure);
        view.show_message(*failure);
        return;
    }
    view.show_message("OK, Thank you very much");
    view.close_and_clear_form();
}

}  // namespace vorlix
