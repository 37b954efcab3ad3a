#include "core/tree_deletion.h"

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

// Mods put most of their files a few levels down (res_mods\<version>\gui\...), so the split goes
// that deep before the subtrees are many enough to keep the workers busy.
constexpr std::size_t k_deepest_split = 4;
constexpr std::size_t k_subtrees_per_worker = 4;

// Subtrees below `root` that do not overlap, found level by level: a folder with subfolders is
// replaced by them (its own files go with the root at the end), one without is kept whole.
std::vector<fs::path> disjoint_subtrees(const fs::path& root, std::size_t wanted) {
    std::vector<fs::path> level{root};
    for (std::size_t depth = 0; depth < k_deepest_split && level.size() < wanted; ++depth) {
        std::vector<fs::path> next;
        bool split = false;
        for (const fs::path& folder : level) {
            const FolderEntries entries = read_folder_entries(folder);
            if (entries.folders.empty() && folder != root) {
                next.push_back(folder);
                continue;
            }
            for (const std::string& name : entries.folders) {
                next.push_back(folder / name);
            }
            split = true;
        }
        if (!split) {
            break;
        }
        level = std::move(next);
    }
    return level;
}

}  // namespace

void delete_tree_on_workers(const fs::path& path, std::size_t workers) {
    std::error_code error;
    const bool real_folder = fs::is_directory(fs::symlink_status(path, error));
    if (workers > 1 && real_folder) {
        try {
            const std::vector<fs::path> subtrees =
                disjoint_subtrees(path, workers * k_subtrees_per_worker);
            run_in_parallel(subtrees.size(), workers,
                            [&](std::size_t i) { delete_tree(subtrees[i]); });
        } catch (const std::exception&) {
            // The deletion of the whole tree below names the tree and the OS's reason.
        }
    }
    delete_tree(path);
}

}  // namespace vorlix
