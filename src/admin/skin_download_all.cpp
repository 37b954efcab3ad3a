#include "admin/skin_download_all.h"

#include <system_error>

#include "admin/admin_session.h"
#include "core/file_ops.h"
#include "core/paths.h"
#include "core/zip_archive.h"
#include "net/ftp_connection.h"
#include "platform/error.h"
#include "skins/skin_catalog.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

bool has_folder(const fs::path& base, std::string_view relative) {
    std::error_code error;
    return fs::is_directory(resolve_path(base, relative), error);
}

// One catalog skin into `folder`; its failures become lines of `list`.
void download_one_skin(const SkinAdminContext& context, const SkinRecord& record,
                       const fs::path& folder, TextList& list) {
    const std::string& skin = record.skin_name;
    const fs::path archive = folder / (skin + ".zip");
    try {
        require_skin_name(skin);
        const std::optional<std::size_t> country = record.country_index();
        const std::optional<std::size_t> skin_class = record.class_index();
        if (!country || !skin_class) {
            throw Error("no skin folder " + record.country + "/" + record.skin_class);
        }
        if (!is_file(archive)) {
            context.session.connection().get(skin_archive_server_path(*country, *skin_class, skin),
                                             archive);
        }
    } catch (const Error&) {
        list.push_back("ADMIN: Error download Skin: " + skin);
        return;
    }
    try {
        extract_archive(archive, folder);
    } catch (const Error&) {
        list.push_back("ADMIN: Error by extracting Skin ZIP " + skin);
    }
    const fs::path wotmod = folder / "Skins" / (skin + ".wotmod");
    if (is_file(wotmod)) {
        try {
            extract_archive(wotmod, folder);
        } catch (const Error&) {
            list.push_back("ADMIN: Error by extracting Skin wotmod " + skin);
        }
    }
    if (has_folder(folder, "res\\scripts")) {
        list.push_back(record.country + "/" + record.skin_class + "/" + skin);
    }
}

}  // namespace

TextList download_all_skins(const SkinAdminContext& context, const TextList& catalog,
                            const fs::path& folder,
                            const std::function<void(std::size_t, std::size_t)>& progress) {
    const fs::path list_file = folder / std::string(k_script_list_file);
    // UTF-8, as the catalog's names are: no code page could hold every skin's name.
    TextList list = is_file(list_file) ? load_text_list(list_file, ByteOrderMark::drop)
                                       : TextList{"Following Skins have script folder inside:", ""};
    for (std::size_t index = 0; index < catalog.size(); ++index) {
        progress(index, catalog.size());
        create_folder(folder);
        if (const std::optional<SkinRecord> record = parse_skin_record(catalog[index])) {
            download_one_skin(context, *record, folder, list);
        }
        delete_tree(resolve_path(folder, "res"));
        save_text_list(list_file, list);
    }
    delete_tree(folder / "Skins");
    return list;
}

}  // namespace vorlix
