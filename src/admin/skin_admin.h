#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/admin_view.h"
#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix {

class AdminSession;

// What the skin administration works with: the admin session (logged in, in the server base
// folder), the local data folder and the view. `changelog` adds a changelog line; empty when the
// administrator left "Add automatic to Changelog" off.
struct SkinAdminContext {
    AdminSession& session;
    const LocalData& data;
    AdminView& view;
    std::function<void(const std::string&)> changelog;
};

// A skin's server folder: positions in k_skin_countries and k_skin_classes.
struct SkinFolder {
    std::size_t country = 0;
    std::size_t skin_class = 0;
    bool operator==(const SkinFolder&) const = default;
};

// The tank name, a blank and the base name (the .wotmod file's: "T-34" and Desert.wotmod give
// "T-34 Desert"). Throws vorlix::Error when the tank or the name could not stand in a catalog
// line or name the skin's files.
std::string admin_skin_name(std::string_view tank, std::string_view base_name);

// "<country>,<class>,<tank>,<skin>".
std::string skin_catalog_line(const SkinFolder& folder, std::string_view tank,
                              std::string_view skin);

// "<country caption>/<class caption>/<skin>", as the changelog names a skin.
std::string skin_changelog_name(const SkinFolder& folder, std::string_view skin);

// The server's newest skincatalog.txt (empty when the server has none) with `change` applied,
// put in place of the server's file through a temporary name, and saved as skincatalog.txt in
// the data folder; returns it. Starting from the newest copy keeps another administrator's
// change made since this program started.
TextList change_server_skin_catalog(const SkinAdminContext& context,
                                    const std::function<void(TextList&)>& change);

struct SkinArchiveUpload {
    std::filesystem::path wotmod;
    SkinFolder folder;
    std::string tank;
    // "check the wotmod Files of Fails"
    bool check_content = true;
    // "add to skin catalog if needed"
    bool add_to_catalog = true;
    // The name after the tank's in the skin name; empty: the file's base name.
    std::string base_name{};
};

struct SkinAdminResult {
    std::string skin_name;
    // The catalog after the change, when the action changed it.
    std::optional<TextList> catalog;
};

// "Upload/replace Skin (.wotmod)": the archive Skins/<country>/<class>/<skin>.zip holding
// Skins\<skin>.wotmod put in place of an older one through a temporary name, the catalog line
// appended when missing, "<date> - New Skin: ..." in the changelog, and "SKIN ADMIN: Upload OK :
// <file's base name>" logged. A .wotmod that fails the content check is shown and nothing is
// sent: nothing is returned then.
std::optional<SkinAdminResult> upload_skin_archive(const SkinAdminContext& context,
                                                   const SkinArchiveUpload& upload);

struct SkinDeletion {
    SkinFolder folder;
    std::string tank;
    std::string skin;
    // "delete _media too"
    bool media = true;
    // "delete from skincatalog"
    bool from_catalog = true;
};

// "Delete Selected skin from server" after the administrator's yes: the archive and the media
// archive go (a missing one is no error), "<date> - Remove Skin: ..." goes to the changelog, the
// catalog line goes (a missing line is shown), then "OK".
SkinAdminResult delete_skin(const SkinAdminContext& context, const SkinDeletion& deletion);

struct SkinRename {
    SkinFolder old_folder;
    std::string old_name;
    SkinFolder new_folder;
    std::string tank;
    std::string new_name;
};

// "change": the archive again under the new folder and name with its entry renamed, the old
// archive deleted when the path changed; the media archive (when the server has one) with its
// files renamed, the old one deleted when the name changed; the catalog line replaced (a missing
// old line is logged "SKIN ADMIN_Change_SkinName: the mod was not found in the skincatalog... ");
// then "SKIN ADMIN: Change OK : <old name>". The new files are in place before an old one is
// deleted, so a failure part-way loses no skin.
SkinAdminResult rename_skin(const SkinAdminContext& context, const SkinRename& rename);

struct SkinMediaUpload {
    std::string skin;
    // In list order: <skin>-1.jpg, <skin>-2.jpg, ...
    std::vector<std::filesystem::path> pictures;
    // The three lines of <skin>.skininfo: creator, uploader, source link.
    TextList info;
};

// A folder's media of `skin`: its .jpg files in name order as the pictures, its first .skininfo
// (or .txt) file, read in its marked encoding or the game's code page, as the info lines. Throws
// vorlix::Error when the folder is missing or a file cannot be read.
SkinMediaUpload skin_media_of_folder(const SkinAdminContext& context,
                                     const std::filesystem::path& folder, const std::string& skin);

// The checks of "upload media now", in order; the message of the first that fails.
std::optional<std::string> check_skin_media_upload(const SkinMediaUpload& upload);

// Skins/<skin>_media.zip with MEDIA\<skin>-<n>.jpg for the pictures in order and
// MEDIA\<skin>.skininfo (in the game's code page), without the form's checks.
void put_skin_media(const SkinAdminContext& context, const SkinMediaUpload& upload);

// "upload media now": Skins/<skin>_media.zip with MEDIA\<skin>-<n>.jpg and MEDIA\<skin>.skininfo
// (in the game's code page), then "OK". Throws vorlix::Error when a check fails.
void upload_skin_media(const SkinAdminContext& context, const SkinMediaUpload& upload);

// "Download selcted Skin" and "Download selcted MEDIA": the server file to `target`. A missing
// media archive shows "media not found on server" and gives false.
void download_skin_archive(const SkinAdminContext& context, const SkinFolder& folder,
                           std::string_view skin, const std::filesystem::path& target);
bool download_skin_media(const SkinAdminContext& context, std::string_view skin,
                         const std::filesystem::path& target);

// "Edit the Skin Catalog": the server's skincatalog.txt into the data folder, for the
// administrator's editor; its path.
std::filesystem::path fetch_skin_catalog_for_editing(const SkinAdminContext& context);

// "REUPLOAD the Skin Catalog": the data folder's skincatalog.txt put in place of the server's,
// then "ok"; returns it as read back. A line that no client could read (fewer than four fields,
// a country or class that is no index, a skin name that cannot name a file) is shown and nothing
// is sent.
std::optional<TextList> reupload_skin_catalog(const SkinAdminContext& context);

}  // namespace vorlix
