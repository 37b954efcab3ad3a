/*
 * Replaces a mod's media with the contents of an archive from the server, in two steps joined by a
 * FetchedMediaArchive. The fetch step downloads the zip, unpacks it into a staging folder beside
 * it and checks what lies at the top of that folder. The install step deletes the mod's old media
 * and then copies the staged tree into the data folder. The staging folder lives only as long as
 * the object, so the object must outlast the install.
 */
#include "mods/mod_media.h"

#include <random>
#include <system_error>
#include <vector>

#include "core/file_ops.h"
#include "core/paths.h"
#include "core/zip_archive.h"
#include "mods/media_files.h"
#include "platform/error.h"

namespace vorlix {

namespace {

namespace fs = std::filesystem;

// The entry as the archive's author would recognise it: relative, with backslashes.
std::string entry_name_below(const fs::path& staging, const fs::path& file) {
    std::string entry = to_list_entry(staging, file);
    // Cuts the leading backslashes. The entry needs at least one other character, because substr
    // throws std::out_of_range when find_first_not_of finds nothing.
    return entry.substr(entry.find_first_not_of('\\'));
}

void require_media_entries_only(const fs::path& archive, const fs::path& staging) {
    const auto refuse = [&archive](const std::string& entry) {
        throw Error("media archive " + archive.string() + " refused: entry \"" + entry +
                    "\" lies outside MEDIA\\");
    };
    const FolderEntries top = read_folder_entries(staging);
    // A file directly in the staging folder lies in no folder at all, so the first one is enough
    // to refuse the archive.
    if (!top.files.empty()) {
        refuse(top.files.front());
    }
    const std::string media_key = fold_path_case(local_files::k_media_folder);
    for (const std::string& folder : top.folders) {
        if (fold_path_case(folder) == media_key) {
            continue;
        }
        std::vector<std::string> files;
        list_files(staging / folder, files, true, "*");
        // A stray folder is refused even when no file is listed in it: a folder "extra" is then
        // reported as "extra\".
        refuse(files.empty() ? folder + "\\" : entry_name_below(staging, files.front()));
    }
}

void delete_archive(const fs::path& archive) {
    // The error_code overload keeps a failed delete from throwing, so the catch blocks that call
    // this still rethrow the original error.
    std::error_code ignored;
    fs::remove(archive, ignored);
}

}  // namespace

fs::path media_archive_path(const LocalData& data, std::string_view mod_id) {
    require_plain_name("mod id", mod_id);
    return data.folder() / local_files::k_zip_folder / (std::string(mod_id) + "_media.zip");
}

std::string media_archive_server_name(std::string_view mod_id) {
    return std::string(mod_id) + "_media.zip";
}

void download_mod_media(const ModContext& context, net::FtpConnection& connection,
                        std::string_view mod_id, std::string_view language) {
    MediaFolder media(context.data);
    download_mod_media(context, connection, mod_id, language, media);
}

void download_mod_media(const ModContext& context, net::FtpConnection& connection,
                        std::string_view mod_id, std::string_view language, MediaFolder& media) {
    // The temporary pointer lives until the end of this statement, so the staging folder exists
    // for the whole install and goes when the call returns or throws.
    install_fetched_media(context, *fetch_media_archive(context, connection, mod_id), mod_id,
                          language, media);
}

// The name is unique because the background thread and the mod editor may unpack the same mod at
// the same time.
FetchedMediaArchive::FetchedMediaArchive(fs::path archive) : m_archive(std::move(archive)) {
    std::random_device random;
    // Built from m_archive because the parameter has been moved from. For 51_media.zip the folder
    // is named like 51_media.zip.unpack-123.
    m_staging = m_archive.parent_path() /
                (m_archive.filename().string() + ".unpack-" + std::to_string(random()));
}

FetchedMediaArchive::~FetchedMediaArchive() {
    try {
        // Destructors are noexcept by default, so an Error leaving this one would end the program.
        delete_tree(m_staging);
    } catch (const Error&) {
        // A leftover folder in ZIP\ takes space but changes nothing the program reads.
    }
}

std::unique_ptr<FetchedMediaArchive> fetch_media_archive(const ModContext& context,
                                                         net::FtpConnection& connection,
                                                         std::string_view mod_id) {
    // Created before the transfer, so that a partly unpacked staging folder is cleared when a
    // later step throws. It also rejects an id that is not a plain name before the server is asked
    // for anything.
    auto fetched = std::make_unique<FetchedMediaArchive>(media_archive_path(context.data, mod_id));
    const std::string server_name = media_archive_server_name(mod_id);
    try {
        // Most mods have no media archive. A RETR of a missing file opens a data connection for
        // nothing, which over explicit TLS stalls on its handshake (0.2 s to 0.9 s against
        // vsftpd); a SIZE on the control connection answers at once, in either mode.
        connection.require_file(server_name);
        connection.get(server_name, fetched->archive());
        extract_archive(fetched->archive(), fetched->staging());
        require_media_entries_only(fetched->archive(), fetched->staging());
    } catch (...) {
        // This also runs when the server lacks the archive, so a zip cached by an earlier fetch is
        // deleted too.
        delete_archive(fetched->archive());
        throw;
    }
    return fetched;
}

void install_fetched_media(const ModContext& context, const FetchedMediaArchive& fetched,
                           std::string_view mod_id, std::string_view language, MediaFolder& media) {
    try {
        // The deletion has to come first: after the copy it would remove new files that bear the
        // same names.
        delete_mod_media(media, mod_id, language);
        copy_tree(fetched.staging(), context.data.folder(), media.data_folder());
    } catch (...) {
        // The deletion or the copy may have stopped halfway, so listings made earlier can no
        // longer be relied on. Files already deleted are not restored.
        media.forget_listings();
        delete_archive(fetched.archive());
        throw;
    }
}

void delete_mod_media(const ModContext& context, std::string_view mod_id,
                      std::string_view language) {
    MediaFolder media(context.data);
    delete_mod_media(media, mod_id, language);
}

void delete_mod_media(MediaFolder& media, std::string_view mod_id, std::string_view language) {
    require_plain_name("mod id", mod_id);
    std::vector<std::string> names = {
        media_sound_name(mod_id),       media_picture_name(mod_id, 1),
        media_picture_name(mod_id, 2),  media_picture_name(mod_id, 3),
        media_description_name(mod_id), media_incompatibility_name(mod_id)};
    // Without a name for this language, only the six fixed names are deleted.
    if (std::optional<std::string> name = media_language_description_name(mod_id, language)) {
        names.push_back(std::move(*name));
    }
    for (const std::string& name : names) {
        media.delete_if_exists(name);
    }
}

}  // namespace vorlix
