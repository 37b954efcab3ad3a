#include "admin/mod_admin.h"

#include <chrono>
#include <cstdint>
#include <string_view>

#include "admin/admin_session.h"
#include "admin/mod_catalog_changes.h"
#include "core/codec.h"
#include "core/date_time.h"
#include "core/file_ops.h"
#include "core/paths.h"
#include "core/server_settings.h"
#include "core/zip_archive.h"
#include "mods/mod_context.h"
#include "net/ftp_connection.h"
#include "net/upload_replacing.h"
#include "platform/error.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_ok = "OK";
constexpr std::string_view k_not_on_server = "File not found on Server: ";
constexpr std::string_view k_create_new_one = " Create a new one now";
constexpr std::string_view k_upload_archive = "uploadtemp.zip";
constexpr std::string_view k_catalog_upload = "TempUploadLIst.txt";
constexpr std::string_view k_changelog_settings = "settings_serverTEMPaddlogg.txt";
constexpr std::string_view k_counter_settings = "settings_serverTEMP.txt";
constexpr std::string_view k_id_claims_folder = "ModIdClaims";
constexpr std::string_view k_multi_use_list = "MultiUse.txt";
constexpr int k_id_tries = 20;

std::string work_file(const LocalData& data, std::string_view name) {
    return (admin_work_folder(data) / std::string(name)).string();
}

std::string archive_name(const std::string& id) {
    return id + ".zip";
}

std::string media_archive_name(const std::string& id) {
    return id + "_media.zip";
}

TextList fetch_server_settings(const ModAdminContext& context, const fs::path& local) {
    context.ftp.get(std::string(local_files::k_server_settings), local);
    return load_text_list(local);
}

void upload_server_settings(const ModAdminContext& context, const TextList& settings,
                            const fs::path& local) {
    save_text_list(local, settings);
    net::upload_replacing(context.ftp, local, std::string(local_files::k_server_settings));
    delete_file_if_exists(local);
}

// Reads the newest server catalog, lets `change` edit it and uploads it, so that two
// administrators' changes one after another both stay.
template <typename Change>
auto change_server_catalog(const ModAdminContext& context, Change&& change) {
    const fs::path local = work_file(context.data, k_catalog_upload);
    TextList catalog = fetch_server_catalog(context);
    auto result = change(catalog);
    save_text_list(local, catalog, context.data.code_page());
    net::upload_replacing(context.ftp, local, std::string(local_files::k_mod_catalog));
    delete_file_if_exists(local);
    return result;
}

// MultiUse.txt of the mod folder holds exactly the list's lines that name a file below it; a list
// line leaving the folder names nothing.
void write_multi_use_list(const ModAdminContext& context, const fs::path& mod_folder,
                          const std::vector<std::string>& multi_use) {
    TextList present;
    for (const std::string& line : multi_use) {
        if (!is_confined_relative_path(line, PathPolicy::base_rooted)) {
            continue;
        }
        const std::optional<fs::path> file =
            confined_path(mod_folder, line, PathPolicy::base_rooted);
        if (file && is_file(*file)) {
            present.push_back(line);
        }
    }
    if (!present.empty()) {
        save_text_list(mod_folder / std::string(k_multi_use_list), present,
                       context.data.code_page());
    }
}

void upload_mod_archive(const ModAdminContext& context, const std::string& id,
                        const std::vector<std::string>& multi_use) {
    const fs::path folder = admin_mod_folder(context.data, id);
    if (!is_folder(folder)) {
        throw Error("no mod files to upload in " + folder.string());
    }
    write_multi_use_list(context, folder, multi_use);
    const fs::path archive = work_file(context.data, k_upload_archive);
    delete_file_if_exists(archive);
    ZipWriter writer(archive);
    writer.add_folder_tree(folder, std::string(local_files::k_files_folder) + "\\" + id + "\\");
    writer.close();
    net::upload_replacing(context.ftp, archive, archive_name(id));
    delete_file_if_exists(archive);
}

void say_ok(const ModAdminContext& context) {
    context.view.show_message(std::string(k_ok));
}

}  // namespace

fs::path admin_work_folder(const LocalData& data) {
    const fs::path folder = data.path(local_files::k_admin_folder);
    create_folder(folder);
    return folder;
}

fs::path admin_mod_folder(const LocalData& data, const std::string& id) {
    require_mod_id(id);
    return admin_work_folder(data) / std::string(local_files::k_files_folder) / id;
}

fs::path admin_media_folder(const LocalData& data) {
    return admin_work_folder(data) / std::string(local_files::k_media_folder);
}

fs::path admin_option_catalog_copy(const LocalData& data) {
    return work_file(data, local_files::k_option_catalog);
}

TextList fetch_server_catalog(const ModAdminContext& context) {
    const fs::path local = work_file(context.data, k_catalog_upload);
    context.ftp.get(std::string(local_files::k_mod_catalog), local);
    return load_text_list(local, context.data.code_page());
}

void require_server_category(const ModAdminContext& context, const std::string& category) {
    const fs::path local = work_file(context.data, k_counter_settings);
    const Categories categories = load_categories(fetch_server_settings(context, local));
    delete_file_if_exists(local);
    for (const std::string& key : categories.keys) {
        if (key == category) {
            return;
        }
    }
    throw Error("\"" + category + "\" is not a category of the server");
}

std::string claim_mod_id(const ModAdminContext& context) {
    const fs::path local = work_file(context.data, k_counter_settings);
    TextList settings = fetch_server_settings(context, local);
    const std::string& counter = server_line(settings, server_settings_line::k_mod_id_count);
    std::uint64_t last = 0;
    try {
        require_mod_id(counter);
        last = std::stoull(counter);
    } catch (const std::exception&) {
        throw Error("settings_server.txt: line 83 (the mod id counter) is not a number");
    }
    try {
        context.ftp.make_dir(std::string(k_id_claims_folder));
    } catch (const Error&) {
        // There already, after the first new mod.
    }
    std::string refusal;
    for (int attempt = 1; attempt <= k_id_tries; ++attempt) {
        const std::string id = std::to_string(last + static_cast<std::uint64_t>(attempt));
        try {
            context.ftp.make_dir(std::string(k_id_claims_folder) + "/" + id);
        } catch (const Error& error) {
            refusal = error.what();
            continue;
        }
        // A mod uploaded before ids were claimed keeps its number.
        if (context.ftp.size(archive_name(id)) >= 0) {
            continue;
        }
        settings[server_settings_line::k_mod_id_count] = id;
        upload_server_settings(context, settings, local);
        return id;
    }
    throw Error("no mod id after " + std::to_string(last) + " could be claimed: " + refusal);
}

fs::path prepare_new_mod_folder(const ModAdminContext& context, const std::string& id) {
    const fs::path folder = admin_mod_folder(context.data, id);
    for (const std::string_view part : {"mods", "res_mods", "VX_Files"}) {
        create_folder(folder / std::string(part));
    }
    return folder;
}

void upload_new_mod(const ModAdminContext& context, const std::string& id, const std::string& name,
                    const std::string& category, const std::vector<std::string>& multi_use) {
    require_record_field("mod name", name);
    require_record_field("category", category);
    upload_mod_archive(context, id, multi_use);
    const std::string now = current_date_time_text();
    change_server_catalog(context, [&](TextList& catalog) {
        append_new_mod(catalog, name, id, category, now);
        return true;
    });
    if (context.add_changelog_line) {
        add_changelog_line(context, current_date_text() + " - New Mod: " + name);
    }
    say_ok(context);
    abort_mod_work(context, id);
}

void abort_mod_work(const ModAdminContext& context, const std::string& id) {
    require_mod_id(id);
    delete_tree(admin_work_folder(context.data) / std::string(local_files::k_files_folder));
    delete_file_if_exists(work_file(context.data, archive_name(id)));
    delete_file_if_exists(work_file(context.data, k_upload_archive));
}

void abort_media_work(const ModAdminContext& context) {
    delete_tree(admin_media_folder(context.data));
}

void abort_option_work(const ModAdminContext& context) {
    delete_file_if_exists(admin_option_catalog_copy(context.data));
}

std::optional<fs::path> fetch_mod_files(const ModAdminContext& context, const std::string& id) {
    const fs::path folder = admin_mod_folder(context.data, id);
    const fs::path local = work_file(context.data, archive_name(id));
    const std::int64_t on_server = context.ftp.size(archive_name(id));
    if (on_server != local_file_size(local)) {
        if (on_server < 0) {
            context.view.show_message(std::string(k_not_on_server) + archive_name(id));
            return std::nullopt;
        }
        context.ftp.get(archive_name(id), local);
    }
    delete_tree(folder);
    extract_archive(local, admin_work_folder(context.data));
    delete_file_if_exists(local);
    create_folder(folder);
    return folder;
}

void reupload_mod_files(const ModAdminContext& context, const std::string& id,
                        const std::vector<std::string>& multi_use, bool announce) {
    upload_mod_archive(context, id, multi_use);
    delete_file_if_exists(work_file(context.data, archive_name(id)));
    const auto now = std::chrono::system_clock::now();
    const CatalogEntry entry = change_server_catalog(context, [&](TextList& catalog) {
        restamp_mod_files(catalog, id, now);
        return find_catalog_entry(catalog, id);
    });
    if (announce) {
        if (context.add_changelog_line) {
            add_changelog_line(context, current_date_text() + " - Updated: " + entry.name + " (" +
                                            entry.category + ")");
        }
        say_ok(context);
    }
    delete_tree(admin_work_folder(context.data) / std::string(local_files::k_files_folder));
}

bool move_game_version_folders(const ModAdminContext& context, const std::string& id,
                               const std::string& old_version, const std::string& new_version) {
    require_plain_name("game version", old_version);
    require_plain_name("game version", new_version);
    const fs::path folder = admin_mod_folder(context.data, id);
    bool moved = false;
    for (const std::string_view part : {"mods", "res_mods"}) {
        const fs::path base = resolve_path(folder, part);
        const fs::path from = resolve_path(base, old_version);
        if (is_folder(from)) {
            move_path(from, base / new_version);
            moved = true;
        }
    }
    return moved;
}

void change_game_version(const ModAdminContext& context, const std::string& id,
                         const std::string& old_version, const std::string& new_version) {
    if (!fetch_mod_files(context, id)) {
        return;
    }
    move_game_version_folders(context, id, old_version, new_version);
    reupload_mod_files(context, id, {});
}

void change_game_version_of_all(const ModAdminContext& context, const std::vector<std::string>& ids,
                                const std::string& old_version, const std::string& new_version) {
    for (const std::string& id : ids) {
        context.view.log("DL: " + id);
        if (!fetch_mod_files(context, id)) {
            continue;
        }
        context.view.log("PC: " + id);
        const bool moved = move_game_version_folders(context, id, old_version, new_version);
        context.view.log("UP: " + id);
        if (moved) {
            reupload_mod_files(context, id, {}, false);
        } else {
            context.view.log("SKIP VERSION CHANGE: " + id + " because old directory was not found");
            delete_tree(admin_work_folder(context.data) / std::string(local_files::k_files_folder));
        }
    }
}

fs::path fetch_media_files(const ModAdminContext& context, const std::string& id) {
    require_mod_id(id);
    const fs::path media = admin_media_folder(context.data);
    delete_tree(media);
    if (context.ftp.size(media_archive_name(id)) < 0) {
        context.view.show_message(std::string(k_not_on_server) + media_archive_name(id) +
                                  std::string(k_create_new_one));
        create_folder(media);
        for (const std::string_view suffix : {"_info.txt", "_info_English.txt", "_vxinfo.txt"}) {
            save_text_list(media / (id + std::string(suffix)), {});
        }
        return media;
    }
    const fs::path local = work_file(context.data, media_archive_name(id));
    context.ftp.get(media_archive_name(id), local);
    extract_archive(local, admin_work_folder(context.data));
    delete_file_if_exists(local);
    create_folder(media);
    return media;
}

void upload_media_files(const ModAdminContext& context, const std::string& id, bool spare_users) {
    require_mod_id(id);
    const fs::path media = admin_media_folder(context.data);
    const fs::path archive = work_file(context.data, k_upload_archive);
    delete_file_if_exists(work_file(context.data, archive_name(id)));
    delete_file_if_exists(archive);
    ZipWriter writer(archive);
    writer.add_folder_tree(media, std::string(local_files::k_media_folder) + "\\");
    writer.close();
    net::upload_replacing(context.ftp, archive, media_archive_name(id));
    if (!spare_users) {
        const auto now = std::chrono::system_clock::now();
        change_server_catalog(
            context, [&](TextList& catalog) { return restamp_mod_media(catalog, id, now); });
    }
    say_ok(context);
    delete_tree(media);
    delete_file_if_exists(archive);
}

fs::path fetch_option_catalog(const ModAdminContext& context) {
    const fs::path local = admin_option_catalog_copy(context.data);
    context.ftp.get(std::string(local_files::k_option_catalog), local);
    return local;
}

void upload_option_catalog(const ModAdminContext& context, const std::string& mod_name) {
    const fs::path local = admin_option_catalog_copy(context.data);
    net::upload_replacing(context.ftp, local, std::string(local_files::k_option_catalog));
    delete_file_if_exists(local);
    if (context.add_changelog_line) {
        add_changelog_line(context, current_date_text() + " - Updated Mod Options: " + mod_name);
    }
    say_ok(context);
}

void change_mod_name_and_category(const ModAdminContext& context, const std::string& id,
                                  const std::string& new_name, const std::string& new_category) {
    require_mod_id(id);
    const std::size_t changed = change_server_catalog(context, [&](TextList& catalog) {
        const CatalogEntry entry = find_catalog_entry(catalog, id);
        if (entry.name.empty()) {
            throw Error("mod " + id + " is not in the catalog");
        }
        return rename_mod(catalog, id, entry.name, new_name, new_category);
    });
    for (std::size_t line = 0; line < changed; ++line) {
        say_ok(context);
    }
}

void delete_mod(const ModAdminContext& context, const std::string& id) {
    require_mod_id(id);
    // The catalog goes first: a client that reads it between the steps must not find a mod whose
    // archive is already gone.
    const std::vector<std::string> names =
        change_server_catalog(context, [&](TextList& catalog) { return remove_mod(catalog, id); });
    for (const std::string& server_file : {archive_name(id), media_archive_name(id)}) {
        if (context.ftp.size(server_file) >= 0) {
            context.ftp.delete_file(server_file);
        }
    }
    if (context.add_changelog_line && !names.empty()) {
        add_changelog_line(context, current_date_text() + " - Deleted Mod: " + names.back());
    }
    say_ok(context);
}

void add_changelog_line(const ModAdminContext& context, const std::string& line) {
    const fs::path local = work_file(context.data, k_changelog_settings);
    TextList settings = fetch_server_settings(context, local);
    append_changelog_entry(settings, context.data.code_page().from_utf8(line));
    upload_server_settings(context, settings, local);
}

}  // namespace vorlix
