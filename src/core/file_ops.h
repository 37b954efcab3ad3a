#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

class PathResolver;

// The names in one folder as listing, copying and archiving walk them: files (anything that is not
// a folder, links followed) and subfolders, each in name order without regard to letter case
// (case twins in byte order). A link to a folder is in neither list: following it could leave the
// tree or loop. Throws vorlix::Error when the folder cannot be listed.
struct FolderEntries {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};
FolderEntries read_folder_entries(const std::filesystem::path& folder);

// Whether anything takes the name: a file, a folder or a symbolic link, a dangling link too (it
// is not followed), so that nothing is created or moved over it unseen. Never throws.
bool path_exists(const std::filesystem::path& path);

// Whether the path is a folder, symbolic links followed. Never throws.
bool is_folder(const std::filesystem::path& path);

// Whether the path is a regular file, symbolic links followed. Never throws.
bool is_file(const std::filesystem::path& path);

// Creates a folder and the missing folders above it; one that is there already is no error.
// Throws vorlix::Error "cannot create folder <path>: <OS error>".
void create_folder(const std::filesystem::path& folder);

// Size of a regular file (symbolic links followed), or -1 when there is none at that path.
long long local_file_size(const std::filesystem::path& file);

// Copies the contents of folder `from` with all subfolders into folder `to` (created when
// missing), overwriting files of the same name and merging into existing folders. An existing
// file or folder whose name differs only in letter case is reused instead of creating a twin.
// Symbolic links to files inside `from` are copied as files; links to folders are not followed.
// A link that leads out of `from` (a file to copy) or out of `to` (an existing file or folder to
// copy into) refuses the copy before anything goes through it, so no link makes it read or
// write elsewhere; `from` and `to` themselves may be links. Throws vorlix::Error with the OS
// error and the path; files copied before a failure stay.
// `on_file`, when given, hears of every file just before it is copied: its path relative to
// `from` (native separators), where it goes, and whether a file or folder of that name (in any
// letter case) was there before.
using CopiedFileObserver =
    std::function<void(const std::filesystem::path& relative, const std::filesystem::path& target,
                       bool target_existed)>;
void copy_tree(const std::filesystem::path& from, const std::filesystem::path& to,
               const CopiedFileObserver& on_file = {});

// The same, finding and remembering the names below `to` through `resolver` (whose base is `to`
// or a folder above it), so that copies one after another into the same folders list each of
// them once.
void copy_tree(const std::filesystem::path& from, const std::filesystem::path& to,
               PathResolver& resolver, const CopiedFileObserver& on_file = {});

// One file of a folder copy, as copy_tree would copy it.
struct PlannedFileCopy {
    std::filesystem::path source;
    std::filesystem::path target;
    // Relative to the copied folder, native separators.
    std::filesystem::path relative;
    // A file or folder of that name (in any letter case) was there, or an earlier copy planned
    // through the same resolver goes there.
    bool target_existed = false;
};

// The walk of copy_tree through `resolver` without the file copies: the folders below `to` are
// made, and the files come back in the order copy_tree would copy them. Lets a caller copy the
// files of several trees at once once every target is known. Throws like copy_tree.
std::vector<PlannedFileCopy> plan_tree_copy(const std::filesystem::path& from,
                                            const std::filesystem::path& to,
                                            PathResolver& resolver);

// One folder of a copy's source as plan_tree_copy walks it: its files and subfolders in copy
// order, and per file whether it is a symbolic link that leads out of the copied folder.
struct SourceFolder {
    std::filesystem::path path;
    std::vector<std::string> files;
    std::vector<char> file_leads_out;
    std::vector<SourceFolder> folders;
};

// A copy's source read ahead of its planning: reading touches only `from`, so the sources of many
// copies can be read on many threads while their planning through one resolver goes one after
// the other. Throws when a folder cannot be listed or `from` cannot be found.
struct SourceTree {
    std::filesystem::path real_root;
    SourceFolder root;
};
SourceTree read_source_tree(const std::filesystem::path& from);

// plan_tree_copy of a source read before.
std::vector<PlannedFileCopy> plan_tree_copy(const SourceTree& from, const std::filesystem::path& to,
                                            PathResolver& resolver);

// Whether the folder of `path`, with every symbolic link on the way followed, lies at or below
// `root` (its links followed too). A deletion does not follow a link in a name's last component,
// but it does follow every one before it: a name from outside input is checked so before it
// deletes anything. False when either cannot be found.
bool folder_stays_below(const std::filesystem::path& root, const std::filesystem::path& path);

// folder_stays_below, and when `path` itself is a symbolic link, what it names lies at or below
// `root` too: for a name that is about to be read or written through.
bool path_stays_below(const std::filesystem::path& root, const std::filesystem::path& path);

// Renames a file or folder; across file systems it copies and then deletes the source. An
// existing file at `to` is replaced. Throws vorlix::Error.
void move_path(const std::filesystem::path& from, const std::filesystem::path& to);

// Deletes a file or a folder with everything in it; nothing happens when the path is absent.
// Symbolic links are deleted, never followed. Throws vorlix::Error.
void delete_tree(const std::filesystem::path& path);

// Deletes a file (or a symbolic link); false when nothing was there. A folder at the path is an
// error, as is any failure to delete. Throws vorlix::Error.
bool delete_file_if_exists(const std::filesystem::path& file);

// Appends to `result` the paths of the files (anything that is not a folder, links followed) of
// `folder` whose names match `mask`, then, when `recurse` is set, does the same depth first for
// every subfolder (links to folders are not descended into). Files come before subfolders, and
// both are in name order without regard to letter case, so the result is the same on every run.
// Each result is the native path string `(folder / name).string()`, with `folder` exactly as
// given, so the folder prefix can be cut off again (see to_list_entry).
// The mask is matched without regard to letter case; '*' stands for any run of characters and
// '?' for one character; "*.*" matches every name, as on Windows. An absent folder adds
// nothing; a folder that cannot be read throws vorlix::Error.
void list_files(const std::filesystem::path& folder, std::vector<std::string>& result, bool recurse,
                std::string_view mask);

// Whether a file name matches a list_files mask.
bool matches_file_mask(std::string_view name, std::string_view mask);

// The installed-files list entry of a file below a mod cache folder: its path relative to the
// cache folder with a leading backslash and backslash separators (`\mods\1.10.0.4\a.wotmod`).
// The cache folder prefix is compared without regard to letter case. Throws vorlix::Error when
// `file` does not lie below `cache_folder`.
std::string to_list_entry(const std::filesystem::path& cache_folder,
                          const std::filesystem::path& file);

}  // namespace vorlix
