/*
 * Turns a mod's cached folders into a plan of file copies into the game, carries the copies out,
 * and records the result as a list of installed files. read_mod_cache gathers the source trees and
 * the optional multi-use list, and the constructor turns them into copies with one list entry
 * each. Copying, saving the list and taking files back out then work from that stored plan without
 * reading the cache again. Failures surface as Error, except during the take-out, which logs them
 * and goes on.
 */
#include "mods/mod_installation.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "core/paths.h"
#include "platform/error.h"
#include "platform/file_copy.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view k_multi_use_list = "MultiUse.txt";

// Each line takes out at most one entry, the first whose case-folded text matches. Entries start
// with a backslash and the file's lines are matched as if they lacked it, so a line "A\b.txt"
// removes "\a\B.txt". A line without a match changes nothing.
void drop_multi_use_entries(const TextList& multi_use, TextList& entries) {
    for (const std::string& line : multi_use) {
        const std::string key = fold_path_case("\\" + line);
        const auto shared = std::find_if(entries.begin(), entries.end(),
                                         [&](const auto& e) { return fold_path_case(e) == key; });
        if (shared != entries.end()) {
            entries.erase(shared);
        }
    }
}

}  // namespace

void require_game_resolver(const ModContext& context, const PathResolver& game) {
    if (normal_path(game.base()) != normal_path(context.game_directory)) {
        throw Error("folder listings of " + game.base().string() +
                    " given for the game directory " + context.game_directory.string());
    }
}

CachedModFiles read_mod_cache(const ModContext& context, std::string_view mod_id) {
    const fs::path cache = context.data.on_disk(context.cache_folder(mod_id));
    // Without its cache the mod would count as installed with nothing in the game.
    if (!is_folder(cache)) {
        throw Error("the mod cache " + cache.string() + " is missing");
    }
    CachedModFiles files;
    // Names inside the cache go through a resolver of their own, separate from the one for the
    // game directory.
    PathResolver names(cache);
    for (const std::string_view part : k_game_mod_folders) {
        const fs::path source = names.resolve(part);
        if (is_folder(source)) {
            files.parts.push_back({part, read_source_tree(source)});
        }
    }
    const fs::path multi_use = names.resolve(k_multi_use_list);
    // The error code keeps a missing file from throwing; multi_use then stays empty and no entry
    // is dropped later.
    std::error_code error;
    if (fs::is_regular_file(multi_use, error)) {
        files.multi_use = load_text_list(multi_use, ByteOrderMark::drop);
    }
    return files;
}

ModInstallation::ModInstallation(const ModContext& context, std::string_view mod_id,
                                 PathResolver& game)
    : ModInstallation(context, mod_id, read_mod_cache(context, mod_id), game) {}

ModInstallation::ModInstallation(const ModContext& context, std::string_view mod_id,
                                 const CachedModFiles& cache, PathResolver& game)
    : m_context(context), m_list_path(context.data.on_disk(context.installed_list_path(mod_id))) {
    require_game_resolver(context, game);
    for (const CachedModFiles::Part& part : cache.parts) {
        // The copy goes into <game>\<part> as spelled here, whatever case the cache uses; the
        // entries keep the cache's spelling, in the copy's order (a folder's files, then its
        // subfolders).
        const std::string prefix = "\\" + part.tree.root.path.filename().string();
        for (PlannedFileCopy& copy :
             plan_tree_copy(part.tree, game.resolve(part.game_folder), game)) {
            // With a root folder "Data" and the relative path sub\a.txt, the entry becomes
            // "\Data\sub\a.txt".
            std::string entry = prefix;
            for (const fs::path& component : copy.relative) {
                entry += '\\';
                entry += component.string();
            }
            // Both vectors grow together, so index i means the same file in each;
            // take_out_created_files relies on this for its log line.
            m_copy_entries.push_back(std::move(entry));
            m_copies.push_back(std::move(copy));
        }
    }
    // The full entries stay beside the shortened list, because dropping multi-use lines would
    // shift the indexes.
    m_entries = m_copy_entries;
    drop_multi_use_entries(cache.multi_use, m_entries);
}

void ModInstallation::copy_file(std::size_t index) const {
    platform::copy_file_replacing(m_copies[index].source, m_copies[index].target);
}

void ModInstallation::copy_all_files() const {
    for (std::size_t i = 0; i < m_copies.size(); ++i) {
        copy_file(i);
    }
}

// A folder that already exists is no error here.
void ModInstallation::create_list_folder() const {
    std::error_code error;
    fs::create_directories(m_list_path.parent_path(), error);
    if (error) {
        throw Error("cannot create folder " + m_list_path.parent_path().string() + ": " +
                    error.message());
    }
}

void ModInstallation::save_list() const {
    create_list_folder();
    save_text_list(m_list_path, m_entries, m_context.data.code_page());
}

// The folder is created and the text encoded at once, before the batch commits.
void ModInstallation::save_list(platform::AtomicWriteBatch& lists) const {
    create_list_folder();
    lists.add(m_list_path, encode_text_list(m_entries, m_context.data.code_page()));
}

void ModInstallation::take_out_created_files() const {
    // Walked backwards, as the copies went in; a file not copied yet is simply not there.
    for (std::size_t i = m_copies.size(); i-- > 0;) {
        if (m_copies[i].target_existed) {
            continue;
        }
        // Caught per file, so one failed deletion does not stop the remaining ones.
        try {
            delete_file_if_exists(m_copies[i].target);
        } catch (const Error& error) {
            m_context.log.add_log_line("ERROR: Delete File: " + m_context.game_directory.string() +
                                       "\\" + m_copy_entries[i] + " " + error.what());
        }
    }
}

}  // namespace vorlix
