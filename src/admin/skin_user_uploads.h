#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "admin/skin_admin.h"

namespace vorlix {

// The files players sent (UserSkin/ on the server), as "User Uploads" lists them: every entry
// but "." and "..", in the server's order. An entry that could not name a local file (a
// separator, "..", a control character) is left out with a log line, as no action could touch
// it safely.
std::vector<std::string> list_user_uploads(const SkinAdminContext& context);

// "Download file": UserSkin/<entry> to `target`.
void download_user_upload(const SkinAdminContext& context, const std::string& entry,
                          const std::filesystem::path& target);

// "delete File": UserSkin/<entry> deleted; a missing one is no error.
void delete_user_upload(const SkinAdminContext& context, const std::string& entry);

// "download AND delete ALL": every entry, from the last to the first, to <folder>/<entry>, then
// deleted on the server, then "OK Finish". An entry is deleted only once its copy is whole.
void download_and_delete_user_uploads(const SkinAdminContext& context,
                                      const std::filesystem::path& folder);

struct UserSkinAcceptance {
    // What the player typed as the skin's name: UserSkin/<name>.wotmod and its companions.
    std::string name;
    SkinFolder folder;
    std::string tank;
    bool check_content = true;
};

// A player's skin taken into the catalog: UserSkin/<name>.wotmod uploaded as the skin
// "<tank> <name>" (upload_skin_archive, with its catalog line), the player's pictures
// <name>-1.jpg to -3.jpg, when there are any, as its media with the creator of <name>.txt as the
// info's first line, then the player's files deleted from UserSkin/. Nothing is deleted when the
// upload is refused or fails. Throws vorlix::Error when the player sent no such .wotmod.
std::optional<SkinAdminResult> accept_user_skin(const SkinAdminContext& context,
                                                const UserSkinAcceptance& acceptance);

}  // namespace vorlix
