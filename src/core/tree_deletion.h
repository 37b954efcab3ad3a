#pragma once

#include <cstddef>
#include <filesystem>

namespace vorlix {

// What delete_tree does, with the folder's subtrees deleted on up to `workers` threads: deleting
// a large tree costs one system call per entry, and the entries of separate subfolders can go at
// once. Only real folders are entered, never a link, so nothing outside `path` is touched. When
// a part cannot be deleted, the rest is deleted as delete_tree does, and its error is thrown.
void delete_tree_on_workers(const std::filesystem::path& path, std::size_t workers);

}  // namespace vorlix
