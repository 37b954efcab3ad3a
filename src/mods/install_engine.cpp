#include "mods/install_engine.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/file_ops.h"
#include "core/paths.h"
#include "core/text_list.h"
#include "core/zip_archive.h"
#include "mods/game_file_removal.h"
#include "mods/mod_installation.h"
#include "mods/option_catalog.h"
#include "mods/option_choices.h"
#include "net/ftp_connection.h"
#include "platform/atomic_file.h"
#include "platform/error.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// How a log line names a game file: the game directory's text, a backslash and the list entry,
// as the log has always shown it.
std::string game_file_text(const ModContext& context, std::string_view entry) {
    return context.game_directory.string() + "\\" + std::string(entry);
}

// ---- download_mod_archive ----

// How the archive named a refused file or folder: a folder by the first file in it, since an
// archive need not hold entries for folders.
std::string archive_entry_name(const fs::path& unpacked, const fs::path& thing) {
    std::vector<std::string> files;
    list_files(thing, files, true, "*");
    if (!files.empty()) {
        return to_list_entry(unpacked, fs::path(files.front())).substr(1);
    }
    const std::string name = to_list_entry(unpacked, thing).substr(1);
    return is_folder(thing) ? name + "\\" : name;
}

// The unpacked mod folder FILES\<id> (in whatever case the archive spelled it), or nothing for
// an archive without entries. Throws when anything else was unpacked.
std::optional<fs::path> unpacked_mod_folder(const fs::path& archive, const fs::path& unpacked,
                                            std::string_view mod_id) {
    const std::string allowed =
        std::string(local_files::k_files_folder) + "\\" + std::string(mod_id) + "\\";
    const auto refuse = [&](const fs::path& thing) {
        return Error("archive " + archive.string() + " refused: entry \"" +
                     archive_entry_name(unpacked, thing) + "\" lies outside " + allowed);
    };
    const auto only_folder_named = [&](const fs::path& folder,
                                       std::string_view name) -> std::optional<fs::path> {
        const FolderEntries entries = read_folder_entries(folder);
        std::optional<fs::path> found;
        if (!entries.files.empty()) {
            throw refuse(folder / entries.files.front());
        }
        for (const std::string& sub : entries.folders) {
            if (fold_path_case(sub) != fold_path_case(name)) {
                throw refuse(folder / sub);
            }
            // Extraction merges names of another case, so there is only one such folder.
            found = folder / sub;
        }
        return found;
    };
    const std::optional<fs::path> files_folder =
        only_folder_named(unpacked, local_files::k_files_folder);
    return files_folder ? only_folder_named(*files_folder, mod_id) : std::nullopt;
}

// The archive takes its place only with its cache: a cached archive of the server's size counts
// as installable without another look, so a damaged or refused one must not stay under its name.
fs::path fetched_archive_path(const ModContext& context, std::string_view mod_id) {
    const fs::path archive = context.data.on_disk(context.archive_path(mod_id));
    return archive.parent_path() /
           (archive.filename().string() + std::string(platform::k_atomic_temp_marker) + "fetched");
}

void move_into_cache(const fs::path& unpacked_mod, const fs::path& cache) {
    if (!path_exists(cache)) {
        create_folder(cache.parent_path());
        move_path(unpacked_mod, cache);
        return;
    }
    // An existing cache keeps files the new archive lacks, as extracting over it always did.
    copy_tree(unpacked_mod, cache);
}

// ---- remove_mod_files ----

struct RemovalMessages {
    std::string_view delete_error;
    std::string_view still_there;
};

constexpr RemovalMessages k_removal_messages{"ERROR: Delete File: ", " Delete File fail? "};
constexpr RemovalMessages k_reinstall_removal_messages{"ERROR: Delete File 2: ",
                                                       " Delete File fail? 2"};

// Deletes the files a list names, last entry first. False when a deletion raised or an entry was
// refused: the list must then stay for a later try.
bool delete_listed_files(const ModContext& context, const TextList& entries,
                         const RemovalMessages& messages, PathResolver& game) {
    require_game_resolver(context, game);
    GameFileRemoval removal(game);
    bool all_deleted = true;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (split_relative_path(*entry).empty()) {
            continue;  // names the game directory itself, never a file
        }
        const std::string text = game_file_text(context, *entry);
        // A list is outside input (brought in by a profile import, edited by hand): a line
        // that leaves the game's mod folders must not delete anything.
        std::optional<fs::path> file;
        if (is_mod_folder_entry(*entry)) {
            file = game.look_up_confined(*entry, PathPolicy::base_rooted);
        }
        if (file && path_exists(*file) && !removal.stays_in_mod_folder(*file)) {
            file.reset();
        }
        if (!file) {
            context.log.add_log_line(std::string(k_refused_list_line_log) + text);
            all_deleted = false;
            continue;
        }
        try {
            // A file that was deleted, or was not there, is gone: only a failure needs a look.
            if (delete_file_if_exists(*file)) {
                game.note_deleted(*file);
                removal.note_deleted(*file);
            }
        } catch (const Error& error) {
            // Whatever is left there now, the folder is read again when next needed.
            game.forget_folder(file->parent_path());
            context.log.add_log_line(std::string(messages.delete_error) + text + " " +
                                     error.what());
            all_deleted = false;
            if (path_exists(*file)) {
                context.log.add_log_line("ERROR: " + text + std::string(messages.still_there));
            }
        }
    }
    removal.delete_emptied_folders(context.log);
    return all_deleted;
}

}  // namespace

void download_mod_archive(const ModContext& context, net::FtpConnection& connection,
                          std::string_view mod_id) {
    fetch_mod_archive(context, connection, mod_id);
    unpack_mod_archive(context, mod_id);
}

void fetch_mod_archive(const ModContext& context, net::FtpConnection& connection,
                       std::string_view mod_id) {
    const fs::path fetched = fetched_archive_path(context, mod_id);
    create_folder(fetched.parent_path());
    connection.get(std::string(mod_id) + ".zip", fetched);
}

void unpack_mod_archive(const ModContext& context, std::string_view mod_id) {
    const fs::path archive = context.data.on_disk(context.archive_path(mod_id));
    const fs::path cache = context.data.on_disk(context.cache_folder(mod_id));
    const fs::path fetched = fetched_archive_path(context, mod_id);
    // Unpacked beside the cache first, so that nothing reaches the cache (or anywhere else in
    // the data folder) before every entry is known to belong there.
    const fs::path unpacked =
        cache.parent_path() /
        (cache.filename().string() + std::string(platform::k_atomic_temp_marker) + "unpack");
    std::error_code error;
    delete_tree(unpacked);
    try {
        extract_archive(fetched, unpacked);
        if (const std::optional<fs::path> mod_folder =
                unpacked_mod_folder(archive, unpacked, mod_id)) {
            move_into_cache(*mod_folder, cache);
        } else {
            // A mod without files is still a mod: its cache is an empty folder, from which it
            // installs with an empty list like any other.
            create_folder(cache);
        }
        fs::rename(fetched, archive, error);
        if (error) {
            throw Error("cannot replace " + archive.string() + ": " + error.message());
        }
    } catch (...) {
        // The work folder holds nothing of value; the next download clears it in any case.
        fs::remove_all(unpacked, error);
        fs::remove(fetched, error);
        throw;
    }
    delete_tree(unpacked);
}

void install_mod_files(const ModContext& context, std::string_view mod_id) {
    PathResolver game(context.game_directory);
    install_mod_files(context, mod_id, game);
}

void install_mod_files(const ModContext& context, std::string_view mod_id, PathResolver& game) {
    std::optional<ModInstallation> installation;
    try {
        installation.emplace(context, mod_id, game);
        installation->copy_all_files();
        installation->save_list();
    } catch (...) {
        if (installation) {
            installation->take_out_created_files();
        }
        // Folders this installation named may not have been made, files may be half there:
        // the next installation of the batch reads the game's folders afresh.
        game.forget_folder(game.base());
        throw;
    }
}

void remove_mod_files(const ModContext& context, std::string_view mod_id) {
    PathResolver game(context.game_directory);
    remove_mod_files(context, mod_id, game);
}

void remove_mod_files(const ModContext& context, std::string_view mod_id, PathResolver& game) {
    const fs::path list = context.data.on_disk(context.installed_list_path(mod_id));
    if (path_exists(list) &&
        delete_listed_files(context, load_text_list(list, context.data.code_page()),
                            k_removal_messages, game)) {
        delete_file_if_exists(list);
    }
}

void remove_mod_files_keep_list(const ModContext& context, std::string_view mod_id) {
    PathResolver game(context.game_directory);
    remove_mod_files_keep_list(context, mod_id, game);
}

void remove_mod_files_keep_list(const ModContext& context, std::string_view mod_id,
                                PathResolver& game) {
    const fs::path list = context.data.on_disk(context.installed_list_path(mod_id));
    if (path_exists(list)) {
        delete_listed_files(context, load_text_list(list, context.data.code_page()),
                            k_reinstall_removal_messages, game);
    }
}

bool options_may_write_game(const ModContext& context, std::string_view mod_id) {
    // Options are applied only through the mod's block in the choices file or through its XVM
    // pages (the same files apply_mod_options and apply_xvm_options read); without either they
    // write nothing.
    try {
        for (int page = 1; page <= k_max_xvm_pages; ++page) {
            if (path_exists(xvm_page_path(context.data, mod_id, page))) {
                return true;
            }
        }
        const fs::path choices = context.choices_path();
        return path_exists(choices) && read_mod_choices(load_text_list(choices), mod_id);
    } catch (const Error&) {
        return true;  // an unreadable choices file proves nothing
    }
}

void forget_listings_after_options(const ModContext& context, std::string_view mod_id,
                                   PathResolver& game) {
    if (options_may_write_game(context, mod_id)) {
        game.forget_folder(game.base());
    }
}

void discard_mod_cache(const ModContext& context, std::string_view mod_id) {
    delete_file_if_exists(context.data.on_disk(context.archive_path(mod_id)));
    delete_tree(context.data.on_disk(context.cache_folder(mod_id)));
}

void add_missed_mod(const ModContext& context, std::string_view mod_id) {
    require_plain_name("mod id", mod_id);
    const fs::path file = context.data.on_disk(context.missed_mods_path());
    TextList missed =
        path_exists(file) ? load_text_list(file, context.data.code_page()) : TextList{};
    if (std::find(missed.begin(), missed.end(), mod_id) == missed.end()) {
        missed.emplace_back(mod_id);
        save_text_list(file, missed, context.data.code_page());
    }
}

}  // namespace vorlix
