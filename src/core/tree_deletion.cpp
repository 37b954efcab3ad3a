#include "core/tree_deletion.h"

#include <algorithm>
#include <exception>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/file_ops.h"
#include "core/parallel_tasks.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// Mods put most of their files a few levels down (res_mods\<version>\gui\<mod>\...): split that
// deep, the subtrees are many and small, so that no worker is left with most of the tree (a count
// of subtrees alone says nothing of their sizes).
constexpr std::size_t k_split_depth = 4;
// Files per task: one folder may hold thousands (mods\<version>\*.wotmod).
constexpr std::size_t k_files_per_task = 64;

// What the workers delete: subtrees that do not overlap, and the files of the folders above them.
struct DeletionParts {
    std::vector<fs::path> subtrees;
    std::vector<fs::path> files;
};

// Found level by level: a folder is replaced by its subfolders and its files. The folders
// themselves go at the end.
DeletionParts split_deletion(const fs::path& root) {
    DeletionParts parts;
    std::vector<fs::path> level{root};
    for (std::size_t depth = 0; depth < k_split_depth && !level.empty(); ++depth) {
        std::vector<fs::path> next;
        for (const fs::path& folder : level) {
            const FolderEntries entries = read_folder_entries(folder);
            for (const std::string& name : entries.files) {
                parts.files.push_back(folder / name);
            }
            for (const std::string& name : entries.folders) {
                next.push_back(folder / name);
            }
        }
        level = std::move(next);
    }
    parts.subtrees = std::move(level);
    return parts;
}

}  // namespace

void delete_tree_on_workers(const fs::path& path, std::size_t workers) {
    std::error_code error;
    const bool real_folder = fs::is_directory(fs::symlink_status(path, error));
    if (workers > 1 && real_folder) {
        try {
            const DeletionParts parts = split_deletion(path);
            const std::size_t file_tasks =
                (parts.files.size() + k_files_per_task - 1) / k_files_per_task;
            run_in_parallel(file_tasks + parts.subtrees.size(), workers, [&](std::size_t task) {
                if (task >= file_tasks) {
                    delete_tree(parts.subtrees[task - file_tasks]);
                    return;
                }
                const std::size_t last =
                    std::min(parts.files.size(), (task + 1) * k_files_per_task);
                for (std::size_t i = task * k_files_per_task; i < last; ++i) {
                    delete_file_if_exists(parts.files[i]);
                }
            });
        } catch (const std::exception&) {
            // The deletion of the whole tree below names the tree and the OS's reason.
        }
    }
    delete_tree(path);
}

}  // namespace vorlix
