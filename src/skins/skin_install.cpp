/*
 * Brings skins from the server into the game and takes them out again. An archive is fetched into
 * the ZIP folder, unpacked into the skin cache, and the cached file is copied to the game's mods
 * folder; each step works on the file the step before it left. The favourites list is read from
 * disk, changed and saved within one call, so no copy of it is held between calls. Removal has two
 * halves, the installed file and the favourite, which remove_skin joins.
 */
#include "skins/skin_install.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "core/file_ops.h"
#include "core/paths.h"
#include "core/zip_archive.h"
#include "net/ftp_connection.h"
#include "platform/atomic_file.h"
#include "platform/error.h"
#include "platform/file_copy.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

Error refused_entry(const fs::path& archive, const std::string& entry,
                    std::string_view top_folder) {
    return Error("archive " + archive.string() + " refused: entry \"" + entry + "\" lies outside " +
                 std::string(top_folder) + "\\");
}

// The first file below `folder`, named as the archive named it (with backslashes).
std::string first_entry_below(const fs::path& unpacked, const fs::path& folder) {
    std::vector<std::string> files;
    list_files(folder, files, true, "*");
    // A folder without files is named itself, with a backslash at its end, so the message still
    // has an entry to show.
    return files.empty() ? to_list_entry(unpacked, folder).substr(1) + "\\"
                         : to_list_entry(unpacked, fs::path(files.front())).substr(1);
}

void log_favourites_text(const SkinContext& context, const SkinRemovalLog& texts,
                         const TextList& favourites) {
    context.log.add_log_line(std::string(texts.favourites_text));
    for (const std::string& line : favourites) {
        context.log.add_log_line(line);
    }
}

}  // namespace

TextList load_favourites(const SkinContext& context) {
    const fs::path file = context.favourites_path();
    // A missing file counts as an empty list, so the first add_favourite needs no special case.
    return is_file(file) ? load_marked_text_list(file, context.data.code_page()) : TextList{};
}

// Answers from the favourites list alone and does not look into the game folder. Only whether the
// list is empty matters, so it is loaded without the code page.
bool has_installed_skins(const LocalData& data) {
    const fs::path file = resolve_path(data.folder(), local_files::k_favourite_skins);
    return is_file(file) && !load_text_list(file).empty();
}

std::size_t add_favourite(const SkinContext& context, std::string_view skin) {
    require_skin_name(skin);
    TextList favourites = load_favourites(context);
    // A name already in the list is not added twice; the list is saved and its size returned
    // either way.
    if (std::find(favourites.begin(), favourites.end(), skin) == favourites.end()) {
        favourites.emplace_back(skin);
    }
    save_text_list(context.favourites_path(), favourites, context.data.code_page());
    return favourites.size();
}

std::optional<std::size_t> remove_favourite(const SkinContext& context, std::string_view skin) {
    TextList favourites = load_favourites(context);
    // Removes all equal entries at once. Nothing is saved when there was none, and the empty
    // result differs from 0, which means that the last favourite has just gone.
    if (std::erase(favourites, skin) == 0) {
        return std::nullopt;
    }
    save_text_list(context.favourites_path(), favourites, context.data.code_page());
    return favourites.size();
}

void copy_skin_to_game(const SkinContext& context, std::string_view skin) {
    const fs::path source = context.cached_skin_path(skin);
    // Both paths are built before anything is created, so a refused skin name or game version
    // leaves the disk as it was.
    const fs::path target = context.installed_skin_path(skin);
    create_folder(target.parent_path());
    platform::copy_file_replacing(source, target);
}

void extract_into_data_folder(const LocalData& data, const fs::path& archive,
                              std::string_view top_folder) {
    // A resolver for this one call; a caller that unpacks several archives can hold one and use
    // the other overload.
    PathResolver data_folder(data.folder());
    extract_into_data_folder(data, archive, top_folder, data_folder);
}

// Unpacks into a scratch folder and checks its top level before anything is copied to its place.
// The top level may hold nothing but top_folder, in any letter case: for "Skins", `skins\a.wotmod`
// is taken, while `readme.txt` or `MEDIA\a.jpg` refuses the whole archive.
void extract_into_data_folder(const LocalData& data, const fs::path& archive,
                              std::string_view top_folder, PathResolver& data_folder) {
    // Named after the archive, so that two workers on different archives never share it.
    const fs::path unpacked =
        data.folder() /
        (archive.filename().string() + std::string(platform::k_atomic_temp_marker) + "unpack");
    // Leftovers of an interrupted run would otherwise be checked and copied along with the new
    // files.
    delete_tree(unpacked);
    try {
        extract_archive(archive, unpacked);
        const FolderEntries entries = read_folder_entries(unpacked);
        // A file at the top level lies in no folder at all, so it cannot belong to top_folder.
        if (!entries.files.empty()) {
            throw refused_entry(archive, entries.files.front(), top_folder);
        }
        for (const std::string& folder : entries.folders) {
            if (fold_path_case(folder) != fold_path_case(top_folder)) {
                throw refused_entry(archive, first_entry_below(unpacked, unpacked / folder),
                                    top_folder);
            }
        }
        // Extraction merges names of another case, so there is at most one such folder.
        if (!entries.folders.empty()) {
            try {
                copy_tree(unpacked / entries.folders.front(), data_folder.resolve(top_folder),
                          data_folder);
            } catch (...) {
                // The copy may have stopped halfway, so the resolver drops what it knew of the
                // data folder rather than give out names that no longer fit the disk.
                data_folder.forget_folder(data_folder.base());
                throw;
            }
        }
    } catch (const Error&) {
        // Cleans up through an error code, so that a failure here does not take the place of the
        // error being passed on.
        std::error_code error;
        fs::remove_all(unpacked, error);
        throw;
    }
    delete_tree(unpacked);
}

void extract_skin_archive(const SkinContext& context, std::string_view skin) {
    extract_into_data_folder(context.data, context.archive_path(skin), local_files::k_skins_folder);
}

// The archive stays on disk after unpacking: install_skin_files compares its size with the
// server's to notice an update.
void download_skin_archive(const SkinContext& context, net::FtpConnection& connection,
                           const std::string& server_path, std::string_view skin) {
    const fs::path archive = context.archive_path(skin);
    create_folder(archive.parent_path());
    connection.get(server_path, archive);
    extract_skin_archive(context, skin);
}

// Clears the game file, the archive and the cached skin; a missing one does not stop the others.
// Favourites and media files are left alone.
void delete_skin_files(const SkinContext& context, std::string_view skin) {
    delete_file_if_exists(context.installed_skin_path(skin));
    delete_file_if_exists(context.archive_path(skin));
    delete_file_if_exists(context.cached_skin_path(skin));
}

bool delete_installed_skin(const SkinContext& context, std::string_view skin) {
    return delete_file_if_exists(context.installed_skin_path(skin));
}

// The given skin is among those removed, so a caller that wants it in the game must copy it there
// afterwards.
void remove_skins_of_tank(const SkinContext& context, const TextList& catalog,
                          std::string_view skin) {
    const std::optional<std::string> tank = tank_of_skin(catalog, skin);
    if (!tank) {
        return;
    }
    for (const std::string& other : skins_of_tank(catalog, *tank)) {
        // A catalog name that could not name a file was never installed.
        try {
            // Checked apart from the deletion, so only a bad name is skipped; an error while
            // deleting still reaches the caller and ends the loop.
            require_skin_name(other);
        } catch (const Error&) {
            continue;
        }
        delete_installed_skin(context, other);
        remove_favourite(context, other);
    }
}

void delete_installed_skin_or_log(const SkinContext& context, std::string_view skin,
                                  const SkinRemovalLog& texts) {
    // The deletion stands first in the condition and runs for everyone; skin_admin only decides
    // whether a missing file is logged.
    if (!delete_installed_skin(context, skin) && context.skin_admin) {
        context.log.add_log_line(std::string(texts.file_not_deleted) +
                                 context.installed_skin_path(skin).string());
    }
}

std::optional<std::size_t> forget_favourite(const SkinContext& context, std::string_view skin,
                                            const SkinRemovalLog& texts) {
    const std::optional<std::size_t> count = remove_favourite(context, skin);
    if (!count && context.skin_admin) {
        context.log.add_log_line(std::string(texts.name_not_found) + std::string(skin));
        // Loaded again, so the log shows what the favourites file holds after the failed search.
        log_favourites_text(context, texts, load_favourites(context));
    }
    return count;
}

// An empty result means only that the name was no favourite; the installed file may have been
// deleted all the same.
std::optional<std::size_t> remove_skin(const SkinContext& context, std::string_view skin) {
    delete_installed_skin_or_log(context, skin, k_remove_skin_log);
    return forget_favourite(context, skin, k_remove_skin_log);
}

void install_skin_files(const SkinContext& context, net::FtpConnection& main,
                        const SkinInstallJob& job, SkinInstallView& view) {
    const std::string& skin = job.skin;
    try {
        const std::string remote = skin_archive_server_path(job.country, job.skin_class, skin);
        const fs::path archive = context.archive_path(skin);
        const std::int64_t size = main.size(remote);
        // Only sizes are compared: 500 bytes here and 700 on the server fetch the archive again,
        // 500 and 500 do not. A size of -1 means the server has none.
        if (is_file(archive)) {
            // A server without the archive has nothing newer: the cached skin stays the one.
            if (size != -1 && size != local_file_size(archive)) {
                context.log.add_log_line("INFO: Skin Update available: " + skin);
                // The new archive first: a failed transfer leaves the old skin where it was.
                main.get(remote, archive);
                // Both old copies go before unpacking, so if the new archive lacks the skin, the
                // copy to the game fails instead of bringing the old one back.
                delete_installed_skin(context, skin);
                delete_file_if_exists(context.cached_skin_path(skin));
                extract_skin_archive(context, skin);
                copy_skin_to_game(context, skin);
            } else {
                const std::string up_to_date = "INFO: Skin is UpToDate: " + skin;
                const TextList lines = context.log.lines();
                // Installing the same skin again right away adds no second line; an empty log is
                // tested first because back() needs an element.
                if (lines.empty() || lines.back() != up_to_date) {
                    context.log.add_log_line(up_to_date);
                }
            }
        } else if (size != -1) {
            view.set_progress_maximum(size);
            context.log.add_log_line("INFO: Download Skin: " + skin);
            create_folder(archive.parent_path());
            main.get(remote, archive);
            context.log.add_log_line("INFO: Extract Skin: " + skin);
            extract_skin_archive(context, skin);
        }

        // The cached file decides, not the archive. If it is missing although the server has the
        // archive, the archive is fetched and unpacked once more, which also covers a cache that
        // was emptied while ZIP was kept.
        if (is_file(context.cached_skin_path(skin))) {
            copy_skin_to_game(context, skin);
        } else if (size == -1) {
            view.show_message(std::string(k_missing_skin_files_message));
        } else {
            download_skin_archive(context, main, remote, skin);
            copy_skin_to_game(context, skin);
        }
        view.add_to_favourites(skin);
    } catch (const std::exception& error) {
        context.log.add_log_line("ERROR: Skin install: " + skin + " " + error.what());
        view.show_message("The skin " + skin + " was not installed: " + error.what());
    }
    // Stands after the handler, so the view learns of the end after a reported failure as well as
    // after a success.
    view.finish_skin_install();
}

// Tries the records of the skin one after another and does not stop at the first success; a later
// successful copy replaces the file in the game.
void install_favourite_skin(const SkinContext& context, const TextList& catalog,
                            net::FtpConnection& connection, std::string_view skin,
                            SkinProgressView& progress) {
    const fs::path archive = context.archive_path(skin);
    std::int64_t size = 0;
    for (const SkinRecord& record : records_of_skin(catalog, skin)) {
        const std::optional<std::size_t> country = record.country_index();
        const std::optional<std::size_t> skin_class = record.class_index();
        if (!country || !skin_class) {
            context.log.add_log_line("222");
            continue;
        }
        const std::string remote = skin_archive_server_path(*country, *skin_class, skin);
        // A failed size query is only logged: the size serves the progress display, and the
        // download is tried all the same.
        try {
            size = connection.size(remote);
        } catch (const Error&) {
            context.log.add_log_line("111");
        }
        if (size >= 0) {
            progress.set_progress_maximum(size);
        }
        try {
            download_skin_archive(context, connection, remote, skin);
            copy_skin_to_game(context, skin);
        } catch (const Error&) {
            try {
                // An archive that failed to arrive or unpack must not count as a cached one,
                // neither in the test after the loop nor in a later install_skin_files.
                delete_file_if_exists(archive);
            } catch (const Error&) {
                // The archive stays; the next fetch replaces it.
            }
            context.log.add_log_line("222");
        }
    }
    // Also reached when the catalog has no record of the skin: the loop then does nothing, and
    // without an older archive the name leaves the favourites.
    if (!is_file(archive)) {
        try {
            remove_favourite(context, skin);
        } catch (const Error&) {
            // Fav.skin keeps the name; the next fetch tries to forget it again.
        }
    }
}

}  // namespace vorlix
