#include "admin/skin_user_uploads.h"

#include <algorithm>

#include "admin/admin_session.h"
#include "core/file_ops.h"
#include "core/text_list.h"
#include "mods/mod_context.h"
#include "net/ftp_connection.h"
#include "platform/error.h"
#include "skins/skin_upload.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_accept_work_folder = "UserSkinAccept";
constexpr std::string_view k_creator_prefix = "Skin created by: ";

std::string server_name(const std::string& entry) {
    require_plain_name("user upload", entry);
    return std::string(k_user_skin_folder) + "/" + entry;
}

bool listed(const std::vector<std::string>& entries, const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// The creator a player typed, from the one line of <name>.txt.
std::string creator_of(const fs::path& line_file) {
    const TextList lines = load_text_list(line_file, ByteOrderMark::drop);
    if (lines.empty()) {
        return {};
    }
    const std::string& line = lines.front();
    return line.starts_with(k_creator_prefix) ? line.substr(k_creator_prefix.size()) : line;
}

}  // namespace

std::vector<std::string> list_user_uploads(const SkinAdminContext& context) {
    std::vector<std::string> entries;
    for (std::string& entry : context.session.connection().list(std::string(k_user_skin_folder))) {
        if (entry == "." || entry == "..") {
            continue;
        }
        if (is_plain_name(entry)) {
            entries.push_back(std::move(entry));
        } else {
            context.view.log("SKIN ADMIN: user upload left out, its name cannot name a file: " +
                             entry);
        }
    }
    return entries;
}

void download_user_upload(const SkinAdminContext& context, const std::string& entry,
                          const fs::path& target) {
    context.session.connection().get(server_name(entry), target);
}

void delete_user_upload(const SkinAdminContext& context, const std::string& entry) {
    const std::string name = server_name(entry);
    try {
        context.session.connection().delete_file(name);
    } catch (const Error&) {
    }
}

void download_and_delete_user_uploads(const SkinAdminContext& context, const fs::path& folder) {
    create_folder(folder);
    const std::vector<std::string> entries = list_user_uploads(context);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        context.session.connection().get(server_name(*entry), folder / *entry);
        context.session.connection().delete_file(server_name(*entry));
    }
    context.view.show_message("OK Finish");
}

std::optional<SkinAdminResult> accept_user_skin(const SkinAdminContext& context,
                                                const UserSkinAcceptance& acceptance) {
    const std::string& name = acceptance.name;
    require_plain_name("user upload", name);
    const std::vector<std::string> entries = list_user_uploads(context);
    if (!listed(entries, name + ".wotmod")) {
        throw Error("UserSkin has no " + name + ".wotmod");
    }
    const fs::path work = context.data.path(k_accept_work_folder);
    prepare_work_folder(work);
    const fs::path wotmod = work / (name + ".wotmod");
    download_user_upload(context, name + ".wotmod", wotmod);

    std::optional<SkinAdminResult> result;
    try {
        result = upload_skin_archive(
            context, {wotmod, acceptance.folder, acceptance.tank, acceptance.check_content, true});
        if (result) {
            SkinMediaUpload media{result->skin_name, {}, {}};
            for (int number = 1; number <= 3; ++number) {
                const std::string picture = name + "-" + std::to_string(number) + ".jpg";
                if (listed(entries, picture)) {
                    media.pictures.push_back(work / picture);
                    download_user_upload(context, picture, media.pictures.back());
                }
            }
            std::string creator;
            if (listed(entries, name + ".txt")) {
                download_user_upload(context, name + ".txt", work / (name + ".txt"));
                creator = creator_of(work / (name + ".txt"));
            }
            if (!media.pictures.empty()) {
                media.info = {creator};
                put_skin_media(context, media);
            }
        }
    } catch (...) {
        remove_work_folder(work);
        throw;
    }
    remove_work_folder(work);
    if (result) {
        for (const std::string& entry : entries) {
            const bool of_skin = entry == name + ".wotmod" || entry == name + ".txt" ||
                                 entry == name + "-1.jpg" || entry == name + "-2.jpg" ||
                                 entry == name + "-3.jpg";
            if (of_skin) {
                delete_user_upload(context, entry);
            }
        }
    }
    return result;
}

}  // namespace vorlix
