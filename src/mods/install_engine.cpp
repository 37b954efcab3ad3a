#include "mods/install_engine.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/file_ops.h"
#include "core/paths.h"
#include "core/text_list.h"
#include "core/zip_archive.h"
#include "mods/option_catalog.h"
#include "mods/option_choices.h"
#include "net/ftp_connection.h"
#include "platform/atomic_file.h"
#include "platform/error.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 2> k_game_parts = {"mods", "res_mods"};
constexpr std::string_view k_multi_use_list = "MultiUse.txt";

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

void move_into_cache(const fs::path& unpacked_mod, const fs::path& cache) {
    if (!path_exists(cache)) {
        std::error_code error;
        fs::create_directories(cache.parent_path(), error);
        if (error) {
            throw Error("cannot create folder " + cache.parent_path().string() + ": " +
                        error.message());
        }
        move_path(unpacked_mod, cache);
        return;
    }
    // An existing cache keeps files the new archive lacks, as extracting over it always did.
    copy_tree(unpacked_mod, cache);
}

// ---- install_mod_files ----

// A file of the game directory that this installation put there.
struct CreatedFile {
    fs::path path;
    std::string entry;
};

// The batch forms take a resolver made by the caller; it must be one for this game directory.
void require_game_resolver(const ModContext& context, const PathResolver& game) {
    if (normal_path(game.base()) != normal_path(context.game_directory)) {
        throw Error("folder listings of " + game.base().string() +
                    " given for the game directory " + context.game_directory.string());
    }
}

class Installation {
public:
    Installation(const ModContext& context, std::string_view mod_id, PathResolver& game)
        : m_context(context),
          m_list_path(context.data.on_disk(context.installed_list_path(mod_id))),
          m_cache(context.data.on_disk(context.cache_folder(mod_id))),
          m_game(game) {
        require_game_resolver(context, game);
    }

    void run() {
        // Without its cache the mod would count as installed with nothing in the game.
        if (!is_folder(m_cache)) {
            throw Error("the mod cache " + m_cache.string() + " is missing");
        }
        try {
            TextList entries;
            for (const std::string_view part : k_game_parts) {
                copy_part(part, entries);
            }
            drop_multi_use_entries(entries);
            std::error_code error;
            fs::create_directories(m_list_path.parent_path(), error);
            if (error) {
                throw Error("cannot create folder " + m_list_path.parent_path().string() + ": " +
                            error.message());
            }
            save_text_list(m_list_path, entries, m_context.data.code_page());
        } catch (...) {
            take_out_created_files();
            // Folders this installation named may not have been made, files may be half there:
            // the next installation of the batch reads the game's folders afresh.
            m_game.forget_folder(m_game.base());
            throw;
        }
    }

private:
    void copy_part(std::string_view part, TextList& entries) {
        const fs::path source = PathResolver(m_cache).resolve(part);
        if (!is_folder(source)) {
            return;
        }
        // The copy goes into <game>\<part> as spelled here, whatever case the cache uses; the
        // entries keep the cache's spelling, in the copy's order (a folder's files, then its
        // subfolders).
        const std::string prefix = "\\" + source.filename().string();
        copy_tree(source, m_game.resolve(part), m_game,
                  [&](const fs::path& relative, const fs::path& target, bool existed) {
                      std::string entry = prefix;
                      for (const fs::path& component : relative) {
                          entry += '\\';
                          entry += component.string();
                      }
                      if (!existed) {
                          m_created.push_back({target, entry});
                      }
                      entries.push_back(std::move(entry));
                  });
    }

    void drop_multi_use_entries(TextList& entries) const {
        const fs::path multi_use = PathResolver(m_cache).resolve(k_multi_use_list);
        std::error_code error;
        if (!fs::is_regular_file(multi_use, error)) {
            return;
        }
        for (const std::string& line : load_text_list(multi_use, ByteOrderMark::drop)) {
            const std::string key = fold_path_case("\\" + line);
            const auto shared = std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
                return fold_path_case(e) == key;
            });
            if (shared != entries.end()) {
                entries.erase(shared);
            }
        }
    }

    // Files this installation overwrote stay: they were there before and may be another mod's.
    void take_out_created_files() {
        for (auto file = m_created.rbegin(); file != m_created.rend(); ++file) {
            try {
                delete_file_if_exists(file->path);
            } catch (const Error& error) {
                m_context.log.add_log_line(
                    "ERROR: Delete File: " + game_file_text(m_context, file->entry) + " " +
                    error.what());
            }
        }
    }

    const ModContext& m_context;
    fs::path m_list_path;
    fs::path m_cache;
    PathResolver& m_game;
    std::vector<CreatedFile> m_created;
};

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
    bool all_deleted = true;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (split_relative_path(*entry).empty()) {
            continue;  // names the game directory itself, never a file
        }
        const std::string text = game_file_text(context, *entry);
        // A list is outside input (brought in by a profile import, edited by hand): a line
        // that leaves the game directory must not delete anything.
        const std::optional<fs::path> file = game.look_up_confined(*entry, PathPolicy::base_rooted);
        if (!file) {
            context.log.add_log_line("ERROR: Delete File refused, outside the game directory: " +
                                     text);
            all_deleted = false;
            continue;
        }
        try {
            // A file that was deleted, or was not there, is gone: only a failure needs a look.
            if (delete_file_if_exists(*file)) {
                game.note_deleted(*file);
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
    return all_deleted;
}

}  // namespace

void download_mod_archive(const ModContext& context, net::FtpConnection& connection,
                          std::string_view mod_id) {
    const fs::path archive = context.data.on_disk(context.archive_path(mod_id));
    const fs::path cache = context.data.on_disk(context.cache_folder(mod_id));
    std::error_code error;
    fs::create_directories(archive.parent_path(), error);
    if (error) {
        throw Error("cannot create folder " + archive.parent_path().string() + ": " +
                    error.message());
    }
    // The archive takes its place only with its cache: a cached archive of the server's size
    // counts as installable without another look, so a damaged or refused one must not stay.
    const fs::path fetched =
        archive.parent_path() /
        (archive.filename().string() + std::string(platform::k_atomic_temp_marker) + "fetched");
    connection.get(std::string(mod_id) + ".zip", fetched);

    // Unpacked beside the cache first, so that nothing reaches the cache (or anywhere else in
    // the data folder) before every entry is known to belong there.
    const fs::path unpacked =
        cache.parent_path() /
        (cache.filename().string() + std::string(platform::k_atomic_temp_marker) + "unpack");
    delete_tree(unpacked);
    try {
        extract_archive(fetched, unpacked);
        if (const std::optional<fs::path> mod_folder =
                unpacked_mod_folder(archive, unpacked, mod_id)) {
            move_into_cache(*mod_folder, cache);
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
    Installation(context, mod_id, game).run();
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

void forget_listings_after_options(const ModContext& context, std::string_view mod_id,
                                   PathResolver& game) {
    // Options are applied only through the mod's block in the choices file or through its XVM
    // pages (the same files apply_mod_options and apply_xvm_options read); without either they
    // wrote nothing.
    bool may_have_written = false;
    try {
        for (int page = 1; page <= k_max_xvm_pages && !may_have_written; ++page) {
            may_have_written = path_exists(xvm_page_path(context.data, mod_id, page));
        }
        const fs::path choices = context.choices_path();
        may_have_written = may_have_written || (path_exists(choices) &&
                                                read_mod_choices(load_text_list(choices), mod_id));
    } catch (const Error&) {
        may_have_written = true;  // an unreadable choices file proves nothing
    }
    if (may_have_written) {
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
