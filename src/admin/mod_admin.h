#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "admin/admin_view.h"
#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix {

namespace net {
class FtpConnection;
}

using ModAdminView = AdminView;

// What the mod actions work with: a connection logged in and in the server base folder, the
// local data folder (its Admin work folder holds the copies), the view, and whether the actions
// add a changelog line. The checks of the admin's rights and of the program version are the
// caller's: they run before any of these.
struct ModAdminContext {
    net::FtpConnection& ftp;
    const LocalData& data;
    ModAdminView& view;
    bool add_changelog_line = true;
};

// Admin\ in the data folder (created), its folders for one mod's files and for media, and the
// option catalog's copy being edited.
std::filesystem::path admin_work_folder(const LocalData& data);
std::filesystem::path admin_mod_folder(const LocalData& data, const std::string& id);
std::filesystem::path admin_media_folder(const LocalData& data);
std::filesystem::path admin_option_catalog_copy(const LocalData& data);

// Raises the mod id counter (line 83 of the server settings) and returns the new id. The id is
// claimed first with a folder ModIdClaims/<id> on the server: the server makes folders with an
// exclusive mkdir, so of two administrators adding a mod at the same moment only one gets each
// number, which a re-read of the counter cannot promise (both may read it before either writes).
// The counter is written even when the new mod is never uploaded.
std::string claim_mod_id(const ModAdminContext& context);

// Admin\FILES\<id>\ with its mods, res_mods and VX_Files folders, for the new mod's files.
std::filesystem::path prepare_new_mod_folder(const ModAdminContext& context, const std::string& id);

// Uploads Admin\FILES\<id>\ as <id>.zip (the MultiUse step first), appends the catalog line
// "name,id,category,<now>,none,none", adds "<date> - New Mod: <name>", shows "OK" and cleans up.
void upload_new_mod(const ModAdminContext& context, const std::string& id, const std::string& name,
                    const std::string& category, const std::vector<std::string>& multi_use);

// Deletes Admin\FILES, Admin\<id>.zip and Admin\uploadtemp.zip where present.
void abort_mod_work(const ModAdminContext& context, const std::string& id);

// The media and the option steps' "Abort / No Upload": Admin\MEDIA, or the option catalog's
// copy, deleted.
void abort_media_work(const ModAdminContext& context);
void abort_option_work(const ModAdminContext& context);

// Fetches <id>.zip (unless Admin\<id>.zip has the server's size) and unpacks it into Admin\;
// Admin\FILES\<id>\, or nothing after "File not found on Server: <id>.zip".
std::optional<std::filesystem::path> fetch_mod_files(const ModAdminContext& context,
                                                     const std::string& id);

// "ReUpload this Mod": Admin\FILES\<id>\ as <id>.zip, the catalog line's files and options
// stamps set to now; with `announce`, "<date> - Updated: <name> (<category>)" and "OK".
void reupload_mod_files(const ModAdminContext& context, const std::string& id,
                        const std::vector<std::string>& multi_use, bool announce = true);

// Moves mods\<old> and res_mods\<old> of Admin\FILES\<id>\ to <new> where they exist; whether
// one was moved.
bool move_game_version_folders(const ModAdminContext& context, const std::string& id,
                               const std::string& old_version, const std::string& new_version);

// "Change SINGLE": fetch, move the version folders, re-upload.
void change_game_version(const ModAdminContext& context, const std::string& id,
                         const std::string& old_version, const std::string& new_version);

// "Change ALL" over `ids` in order: a mod without the old version folder is logged
// "SKIP VERSION CHANGE: <id> because old directory was not found" and not uploaded again.
void change_game_version_of_all(const ModAdminContext& context, const std::vector<std::string>& ids,
                                const std::string& old_version, const std::string& new_version);

// Fetches <id>_media.zip into Admin\MEDIA, or, when the server has none, says so and creates
// Admin\MEDIA with the three empty info files. Returns Admin\MEDIA.
std::filesystem::path fetch_media_files(const ModAdminContext& context, const std::string& id);

// Uploads Admin\MEDIA as <id>_media.zip; the media stamp is set to now unless `spare_users`
// (then only new players fetch the media). Shows "OK".
void upload_media_files(const ModAdminContext& context, const std::string& id, bool spare_users);

// Fetches optionenkatalog.txt to Admin\optionenkatalog.txt for editing, and uploads it back with
// "<date> - Updated Mod Options: <name>".
std::filesystem::path fetch_option_catalog(const ModAdminContext& context);
void upload_option_catalog(const ModAdminContext& context, const std::string& mod_name);

// "Ok change": every catalog line with this id and its current name gets the new name and
// category; "OK" for each.
void change_mod_name_and_category(const ModAdminContext& context, const std::string& id,
                                  const std::string& new_name, const std::string& new_category);

// Removes the mod's catalog lines, then its archives on the server where present; adds
// "<date> - Deleted Mod: <name>" and shows "OK".
void delete_mod(const ModAdminContext& context, const std::string& id);

// Appends a line to the changelog section of the newest server settings and uploads them.
void add_changelog_line(const ModAdminContext& context, const std::string& line);

// The catalog's keys from the newest server settings; throws unless `category` is one of them.
void require_server_category(const ModAdminContext& context, const std::string& category);

// The newest server catalog, as UTF-8 lines.
TextList fetch_server_catalog(const ModAdminContext& context);

}  // namespace vorlix
