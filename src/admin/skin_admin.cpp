/*
 * Carries out an administrator's work on skins held on an FTP server: the skin archives, their
 * media archives and the catalog that lists the skins. Files are built or fetched under fixed
 * names in the data folder, then sent through the session's replace_file. Changes of single
 * catalog lines go through change_server_skin_catalog, which applies a callback to a freshly
 * fetched list; editing by hand instead uses the local catalog file between
 * fetch_skin_catalog_for_editing and reupload_skin_catalog. Because the work names are shared, two
 * actions must not run at once on one data folder.
 */
#include "admin/skin_admin.h"

#include <algorithm>

#include "admin/admin_session.h"
#include "admin/mod_catalog_changes.h"
#include "core/date_time.h"
#include "core/file_ops.h"
#include "core/paths.h"
#include "core/zip_archive.h"
#include "net/ftp_connection.h"
#include "platform/error.h"
#include "skins/skin_catalog.h"
#include "skins/skin_tables.h"
#include "skins/skin_upload.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_upload_work_folder = "AdminTestZIP";
constexpr std::string_view k_rename_folder = "SkinUP";
constexpr std::string_view k_rename_media_folder = "SkinUPMedia";
constexpr std::string_view k_catalog_upload_copy = "skincatalogUP.txt";
constexpr std::string_view k_small_icons_refusal =
    "skins with  res\\gui\\maps\\icons\\vehicle\\SMALL folder inside are not good because "
    "carousell gold tanks and co?";

fs::path work_path(const SkinAdminContext& context, std::string_view name) {
    return context.data.path(name);
}

// The skin catalog's splitter is the mod catalog's.
void require_catalog_field(std::string_view what, std::string_view text) {
    require_record_field(what, text, "skin catalog");
}

// Two rules apply: the name must fit into one field of a catalog line, and it must be usable as a
// file name.
void require_skin(std::string_view skin) {
    require_catalog_field("skin name", skin);
    require_skin_name(skin);
}

std::string archive_server_path(const SkinFolder& folder, std::string_view skin) {
    return skin_archive_server_path(folder.country, folder.skin_class, skin);
}

// Skins/<country>/<class>, made where the server has no such folder yet: a new country or class
// gets its first skin. A folder that is there already refuses the make, which is no error.
void make_skin_folder(net::FtpConnection& ftp, const SkinFolder& folder) {
    // Parents come first, because a folder can only be made inside one that exists. The try block
    // sits inside the loop so that a refusal for an existing parent does not keep the child from
    // being made. Both callers send a file into the folder next.
    for (const std::string& name :
         {std::string(k_skins_server_folder),
          std::string(k_skins_server_folder) + "/" + std::to_string(folder.country),
          skin_folder_server_path(folder.country, folder.skin_class)}) {
        try {
            ftp.make_dir(name);
        } catch (const Error&) {
        }
    }
}

// rename_skin looks for the .wotmod under Skins after unpacking, so this entry name and that
// lookup have to agree.
std::string wotmod_entry(std::string_view skin) {
    return "Skins\\" + std::string(skin) + ".wotmod";
}

void add_changelog(const SkinAdminContext& context, const std::string& what,
                   const SkinFolder& folder, std::string_view skin) {
    // An empty std::function tests as false; calling it would throw std::bad_function_call.
    if (context.changelog) {
        context.changelog(current_date_text() + " - " + what + ": " +
                          skin_changelog_name(folder, skin));
    }
}

// Deletes a server file where present; the administrator's delete goes on without it.
void delete_if_present(net::FtpConnection& ftp, const std::string& server_name) {
    // rename_skin uses this too, for old files whose replacements are already in place, so an old
    // file that cannot be deleted does not stop the rename.
    try {
        ftp.delete_file(server_name);
    } catch (const Error&) {
    }
}

// A missing vehicles folder takes precedence, so a file with both problems gets only that message.
std::optional<std::string> refusal_of(const WotmodFolders& folders) {
    if (!folders.vehicles) {
        return std::string(k_not_a_skin_message);
    }
    if (folders.small_icons) {
        return std::string(k_small_icons_refusal);
    }
    return std::nullopt;
}

// Turns the throwing check into a yes or no, so that reupload_skin_catalog can show the catalog
// line at fault instead of ending in an exception.
bool names_a_file(std::string_view skin) {
    try {
        require_skin_name(skin);
    } catch (const Error&) {
        return false;
    }
    return true;
}

// The line must be present: erasing end() is undefined behaviour, so callers ask has_line first.
// Only the first of several equal lines goes.
void remove_line(TextList& catalog, const std::string& line) {
    catalog.erase(std::find(catalog.begin(), catalog.end(), line));
}

// The whole line has to match, so the same skin under another tank, class or country counts as
// missing.
bool has_line(const TextList& catalog, const std::string& line) {
    return std::find(catalog.begin(), catalog.end(), line) != catalog.end();
}

// The media files of `old_name` below MEDIA renamed to `new_name`, each only where present.
void rename_media_files(const fs::path& media, const std::string& old_name,
                        const std::string& new_name) {
    for (const std::string suffix : {".skininfo", "-1.jpg", "-2.jpg", "-3.jpg"}) {
        const fs::path from = media / (old_name + suffix);
        if (is_file(from)) {
            move_path(from, media / (new_name + suffix));
        }
    }
}

}  // namespace

std::string admin_skin_name(std::string_view tank, std::string_view base_name) {
    // The tank is checked on its own as well, because it also forms a separate field of the
    // catalog line; the joined name is checked afterwards.
    require_catalog_field("tank name", tank);
    std::string skin = std::string(tank) + " " + std::string(base_name);
    require_skin(skin);
    return skin;
}

// Country 3, class 1, tank "T-34" and skin "T-34 Desert" give "3,1,T-34,T-34 Desert". Nothing is
// escaped, so a comma inside a name would shift the fields. The result is also the key by which
// existing lines are searched, so another format here would no longer find them.
std::string skin_catalog_line(const SkinFolder& folder, std::string_view tank,
                              std::string_view skin) {
    return std::to_string(folder.country) + "," + std::to_string(folder.skin_class) + "," +
           std::string(tank) + "," + std::string(skin);
}

std::string skin_changelog_name(const SkinFolder& folder, std::string_view skin) {
    // at() throws for a position outside the caption tables instead of reading past their end.
    return std::string(k_skin_countries.at(folder.country)) + "/" +
           std::string(k_skin_classes.at(folder.skin_class)) + "/" + std::string(skin);
}

TextList change_server_skin_catalog(const SkinAdminContext& context,
                                    const std::function<void(TextList&)>& change) {
    const fs::path copy = work_path(context, k_catalog_upload_copy);
    const std::string server_name(local_files::k_skin_catalog);
    TextList catalog;
    // Only a catalog missing on the server is accepted, and `change` then starts from an empty
    // list. Any other failure has to leave the function: going on with an empty list would replace
    // the server's full catalog.
    try {
        context.session.connection().get(server_name, copy);
        catalog = load_skin_catalog(copy, [&](const std::string& line) { context.view.log(line); });
    } catch (const net::FileNotOnServer&) {
    }
    change(catalog);
    save_skin_catalog(copy, catalog);
    // The server's file is replaced before the local one is written, so a failed upload leaves the
    // local catalog as it was.
    context.session.replace_file(copy, server_name);
    save_skin_catalog(context.data.path(local_files::k_skin_catalog), catalog);
    delete_file_if_exists(copy);
    return catalog;
}

std::optional<SkinAdminResult> upload_skin_archive(const SkinAdminContext& context,
                                                   const SkinArchiveUpload& upload) {
    // stem() drops only the last extension: Desert.v2.wotmod gives the base name "Desert.v2".
    const std::string base_name =
        upload.base_name.empty() ? upload.wotmod.stem().string() : upload.base_name;
    const std::string skin = admin_skin_name(upload.tank, base_name);
    const std::string server_path = archive_server_path(upload.folder, skin);
    const fs::path work = work_path(context, k_upload_work_folder);
    prepare_work_folder(work);
    // "Skins" is handed to the content check and "ZIP" takes the finished archive.
    for (const std::string_view sub : {"Skins", "ZIP", "Wotmod/Skins"}) {
        create_folder(work / sub);
    }
    if (upload.check_content) {
        const WotmodFolders folders = inspect_skin_wotmod(work / "Skins", upload.wotmod);
        if (const std::optional<std::string> refusal = refusal_of(folders)) {
            remove_work_folder(work);
            context.view.show_message(*refusal);
            return std::nullopt;
        }
    }
    const fs::path archive = work / "ZIP" / (skin + ".zip");
    ZipWriter writer(archive);
    writer.add_file(upload.wotmod, wotmod_entry(skin));
    // A ZIP file's directory stands at its end, so the writer must be closed before the file is
    // sent.
    writer.close();
    make_skin_folder(context.session.connection(), upload.folder);
    context.session.replace_file(archive, server_path);
    remove_work_folder(work);

    // The archive is on the server by now. If the catalog change below fails, an archive is left
    // without a line, not a line that points to no archive.
    SkinAdminResult result{skin, std::nullopt};
    if (upload.add_to_catalog) {
        const std::string line = skin_catalog_line(upload.folder, upload.tank, skin);
        // The test runs inside the callback, on the list just fetched, so uploading the same skin
        // again adds no second line. The result carries the catalog even when the line was already
        // there.
        result.catalog = change_server_skin_catalog(context, [&](TextList& catalog) {
            if (!has_line(catalog, line)) {
                catalog.push_back(line);
            }
        });
    }
    add_changelog(context, "New Skin", upload.folder, skin);
    context.view.log("SKIN ADMIN: Upload OK : " + base_name);
    return result;
}

SkinAdminResult delete_skin(const SkinAdminContext& context, const SkinDeletion& deletion) {
    // Comes before the name is built into the server paths that are deleted below.
    require_skin(deletion.skin);
    net::FtpConnection& ftp = context.session.connection();
    delete_if_present(ftp, archive_server_path(deletion.folder, deletion.skin));
    if (deletion.media) {
        delete_if_present(ftp, skin_media_server_path(deletion.skin));
    }
    add_changelog(context, "Remove Skin", deletion.folder, deletion.skin);
    SkinAdminResult result{deletion.skin, std::nullopt};
    if (deletion.from_catalog) {
        const std::string line = skin_catalog_line(deletion.folder, deletion.tank, deletion.skin);
        // Set by the callback, which has run by the time change_server_skin_catalog returns. When
        // the line is missing, the catalog is written back without a change and the line searched
        // for is shown.
        bool found = true;
        TextList catalog = change_server_skin_catalog(context, [&](TextList& lines) {
            found = has_line(lines, line);
            if (found) {
                remove_line(lines, line);
            }
        });
        if (!found) {
            context.view.show_message(line);
        }
        result.catalog = std::move(catalog);
    }
    context.view.show_message("OK");
    return result;
}

// The old and new folder or name may be equal, so each move and delete of an old file is guarded
// by a comparison. Without these guards a rename that keeps the name or path would delete what it
// has just uploaded.
SkinAdminResult rename_skin(const SkinAdminContext& context, const SkinRename& rename) {
    require_skin(rename.old_name);
    require_skin(rename.new_name);
    require_catalog_field("tank name", rename.tank);
    net::FtpConnection& ftp = context.session.connection();
    const fs::path files = work_path(context, k_rename_folder);
    const fs::path media = work_path(context, k_rename_media_folder);
    // Skin and media files are unpacked into separate emptied folders, so that nothing from an
    // earlier run or from the other archive gets packed again.
    prepare_work_folder(files);
    prepare_work_folder(media);
    const fs::path zip_folder = context.data.path(local_files::k_zip_folder);
    create_folder(zip_folder);

    const std::string old_path = archive_server_path(rename.old_folder, rename.old_name);
    const std::string new_path = archive_server_path(rename.new_folder, rename.new_name);
    const fs::path editable = zip_folder / "editable.zip";
    ftp.get(old_path, editable);
    extract_archive(editable, files);
    const fs::path skins = files / "Skins";
    // The file inside carries the skin's name, as upload_skin_archive wrote it. When only the
    // folder changes, it already has the right name.
    if (rename.new_name != rename.old_name) {
        move_path(skins / (rename.old_name + ".wotmod"), skins / (rename.new_name + ".wotmod"));
    }
    const fs::path upload = work_path(context, "uploadskintemp.zip");
    ZipWriter writer(upload);
    // Packs the whole Skins folder, so other files that the old archive held there travel along.
    writer.add_folder_tree(skins, "Skins\\");
    writer.close();
    make_skin_folder(ftp, rename.new_folder);
    context.session.replace_file(upload, new_path);
    delete_file_if_exists(upload);
    delete_file_if_exists(editable);

    const std::string old_media = skin_media_server_path(rename.old_name);
    // A negative size means that the server has no media archive, and the whole media step is
    // skipped.
    if (ftp.size(old_media) >= 0) {
        const fs::path editable_media = work_path(context, "editable_media.zip");
        ftp.get(old_media, editable_media);
        extract_archive(editable_media, media);
        rename_media_files(media / "MEDIA", rename.old_name, rename.new_name);
        const fs::path media_upload = work_path(context, "uploadskintemp_media.zip");
        ZipWriter media_writer(media_upload);
        media_writer.add_folder_tree(media / "MEDIA", "MEDIA\\");
        media_writer.close();
        context.session.replace_file(media_upload, skin_media_server_path(rename.new_name));
        delete_file_if_exists(media_upload);
        delete_file_if_exists(editable_media);
        // The media path depends on the skin name alone. With the name kept, the upload above went
        // to this same path, and deleting it would lose the new archive even if the folder
        // changed.
        if (rename.new_name != rename.old_name) {
            delete_if_present(ftp, old_media);
        }
    }
    // Compares paths and not names: moving a skin from country 0 to country 1 under the same name
    // leaves an old archive to delete, although its media archive stays where it is.
    if (new_path != old_path) {
        delete_if_present(ftp, old_path);
    }

    // Both lines carry the same tank: a rename can change the folder and the skin name, not the
    // tank field.
    const std::string old_line = skin_catalog_line(rename.old_folder, rename.tank, rename.old_name);
    const std::string new_line = skin_catalog_line(rename.new_folder, rename.tank, rename.new_name);
    TextList catalog = change_server_skin_catalog(context, [&](TextList& lines) {
        if (has_line(lines, old_line)) {
            remove_line(lines, old_line);
        } else {
            context.view.log(
                "SKIN ADMIN_Change_SkinName: the mod was not found in the skincatalog... " +
                old_line);
        }
        // Added whether or not the old line was found, so the renamed skin is listed in both
        // cases. A replaced line moves to the end of the catalog.
        lines.push_back(new_line);
    });
    remove_work_folder(files);
    remove_work_folder(media);
    context.view.log("SKIN ADMIN: Change OK : " + rename.old_name);
    return {rename.new_name, std::move(catalog)};
}

SkinMediaUpload skin_media_of_folder(const SkinAdminContext& context, const fs::path& folder,
                                     const std::string& skin) {
    if (!is_folder(folder)) {
        throw Error("no folder " + folder.string());
    }
    std::vector<std::string> files;
    list_files(folder, files, false, "*");
    SkinMediaUpload media{skin, {}, {}};
    for (const std::string& file : files) {
        // The folded name serves only for comparing extensions; the pictures keep their paths as
        // listed.
        const std::string name = fold_path_case(fs::path(file).filename().string());
        if (name.ends_with(".jpg")) {
            media.pictures.emplace_back(file);
        } else if (media.info.empty() && (name.ends_with(".skininfo") || name.ends_with(".txt"))) {
            media.info = load_marked_text_list(file, context.data.code_page());
        }
    }
    return media;
}

std::optional<std::string> check_skin_media_upload(const SkinMediaUpload& upload) {
    if (upload.skin.empty()) {
        return "No Tank in MainList selected ?";
    }
    if (upload.pictures.empty()) {
        return "No Picture in List";
    }
    // all_of is true for an empty range, so a list without lines is refused just like one of blank
    // lines only, while {"", "x", ""} passes.
    const bool no_text = std::all_of(upload.info.begin(), upload.info.end(),
                                     [](const std::string& line) { return line.empty(); });
    if (no_text) {
        return "No Text/Info ?";
    }
    return std::nullopt;
}

// Adds the form's checks and the closing message to put_skin_media, which does the work; a caller
// that wants neither uses that function directly.
void upload_skin_media(const SkinAdminContext& context, const SkinMediaUpload& upload) {
    if (const std::optional<std::string> refusal = check_skin_media_upload(upload)) {
        throw Error(*refusal);
    }
    put_skin_media(context, upload);
    context.view.show_message("OK");
}

void put_skin_media(const SkinAdminContext& context, const SkinMediaUpload& upload) {
    require_skin(upload.skin);
    TextList info;
    for (const std::string& line : upload.info) {
        info.push_back(context.data.code_page().from_utf8(line));
    }
    // rename_skin uses the same work name for its skin archive, so the file must be sent and
    // deleted before another action starts.
    const fs::path archive = work_path(context, "uploadskintemp.zip");
    ZipWriter writer(archive);
    // The number comes from the list position, counted from 1, and not from the picture's own
    // name: two pictures for "T-34 Desert" become "T-34 Desert-1.jpg" and "T-34 Desert-2.jpg".
    for (std::size_t i = 0; i < upload.pictures.size(); ++i) {
        writer.add_file(upload.pictures[i],
                        "MEDIA\\" + upload.skin + "-" + std::to_string(i + 1) + ".jpg");
    }
    writer.add_bytes("MEDIA\\" + upload.skin + ".skininfo", join_lines(info));
    writer.close();
    context.session.replace_file(archive, skin_media_server_path(upload.skin));
    delete_file_if_exists(archive);
}

void download_skin_archive(const SkinAdminContext& context, const SkinFolder& folder,
                           std::string_view skin, const fs::path& target) {
    // Unlike for media, a missing archive is not caught here: the error of the fetch reaches the
    // caller.
    require_skin(skin);
    context.session.connection().get(archive_server_path(folder, skin), target);
}

bool download_skin_media(const SkinAdminContext& context, std::string_view skin,
                         const fs::path& target) {
    require_skin(skin);
    // Only a missing file becomes a false result; any other transfer error still leaves as an
    // exception.
    try {
        context.session.connection().get(skin_media_server_path(skin), target);
    } catch (const net::FileNotOnServer&) {
        context.view.show_message("media not found on server");
        return false;
    }
    return true;
}

fs::path fetch_skin_catalog_for_editing(const SkinAdminContext& context) {
    const fs::path local = context.data.path(local_files::k_skin_catalog);
    // Writes to the same file that reupload_skin_catalog reads, so a second fetch replaces edits
    // that have not been sent yet.
    context.session.connection().get(std::string(local_files::k_skin_catalog), local);
    return local;
}

std::optional<TextList> reupload_skin_catalog(const SkinAdminContext& context) {
    const fs::path local = context.data.path(local_files::k_skin_catalog);
    TextList catalog =
        load_skin_catalog(local, [&](const std::string& line) { context.view.log(line); });
    // Each line is checked before anything is sent, and the first unreadable one ends the action
    // with the server's catalog unchanged.
    for (const std::string& line : catalog) {
        const std::optional<SkinRecord> record = parse_skin_record(line);
        // An empty line passes. For the others the order matters: && stops at a line that gave no
        // record, so the empty optional is never dereferenced.
        const bool readable =
            line.empty() || (record && record->country_index() && record->class_index() &&
                             names_a_file(record->skin_name));
        if (!readable) {
            context.view.show_message("no client could read this skin catalog line: " + line);
            return std::nullopt;
        }
    }
    // Sends the local file as the administrator's editor left it; `catalog` serves for the check
    // and the return value and is not saved again.
    context.session.replace_file(local, std::string(local_files::k_skin_catalog));
    context.view.show_message("ok");
    return catalog;
}

}  // namespace vorlix
