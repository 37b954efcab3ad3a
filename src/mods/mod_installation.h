#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/file_ops.h"
#include "core/text_list.h"
#include "mods/mod_context.h"
#include "platform/atomic_file.h"

namespace vorlix {

class PathResolver;

// Throws unless `game` resolves names below the context's game directory: the batch forms of the
// install engine take a resolver made by their caller.
void require_game_resolver(const ModContext& context, const PathResolver& game);

// A mod's cache read ahead of planning its installation (see SourceTree): the caches of many mods
// can be read on many threads while their installations are planned through one game resolver.
// Throws when the cache is missing or cannot be read.
struct CachedModFiles {
    struct Part {
        std::string_view game_folder;  // one of k_game_mod_folders
        SourceTree tree;
    };
    std::vector<Part> parts;
    // MultiUse.txt's lines, when the cache has one.
    TextList multi_use;
};
CachedModFiles read_mod_cache(const ModContext& context, std::string_view mod_id);

// One mod's install_mod_files in three steps, so that a batch can copy the files of many mods at
// once: preparing reads the cache, makes the game's folders and fixes where every file goes;
// the files are then copied in any order or on any thread; the list is saved last.
class ModInstallation {
public:
    // Finds and remembers every target through `game`, so a later mod prepared through it counts
    // a file this one brings as there before (an overwrite, not a creation). Throws when the cache
    // is missing or cannot be read, or a folder cannot be made.
    ModInstallation(const ModContext& context, std::string_view mod_id, PathResolver& game);
    // The same from the mod's cache as read before.
    ModInstallation(const ModContext& context, std::string_view mod_id, const CachedModFiles& cache,
                    PathResolver& game);

    // In the order install_mod_files copies them; a target is spelt as `game` found it, so two
    // mods' copies of one file have the same target.
    const std::vector<PlannedFileCopy>& copies() const { return m_copies; }

    void copy_file(std::size_t index) const;
    void copy_all_files() const;

    // Saves inf_active\<profile>\<id>.txt: every copied file, MultiUse.txt's files left out.
    void save_list() const;
    // The same list written into `lists`, replaced when the batch commits.
    void save_list(platform::AtomicWriteBatch& lists) const;

    // After a failure: deletes the files that this installation created (those it overwrote may
    // belong to another mod and stay); a file that cannot be deleted is a log line.
    void take_out_created_files() const;

private:
    void create_list_folder() const;

    const ModContext& m_context;
    std::filesystem::path m_list_path;
    std::vector<PlannedFileCopy> m_copies;
    // The list entry of each copy, and the list itself (without the MultiUse files).
    TextList m_copy_entries;
    TextList m_entries;
};

}  // namespace vorlix
