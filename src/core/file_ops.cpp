/*
 * Lists, copies, moves and deletes files and folders, and turns cached file paths into list
 * entries. A folder copy has two stages: the source tree is read into memory with its file links
 * already judged, then a planning walk makes the target folders and collects one entry per file.
 * Copying starts once the whole plan stands, so a refused link stops it before any file is
 * written, though folders made until then remain. Yes-or-no queries on the disk swallow the error
 * code, while operations that change it throw vorlix::Error.
 */
#include "core/file_ops.h"
#include "core/paths.h"
#include "platform/error.h"
#include "platform/file_copy.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void throw_fs_error(std::string_view operation, const fs::path& path,
                                 const std::error_code& error) {
    throw Error(std::string(operation) + " " + path.string() + ": " + error.message());
}

[[noreturn]] void throw_fs_error(std::string_view operation, const fs::path& from,
                                 const fs::path& to, const std::error_code& error) {
    throw Error(std::string(operation) + " " + from.string() + " to " + to.string() + ": " +
                error.message());
}

// Compares folded names first and raw bytes on a tie, so the order is total: "a" sorts before "B",
// and of the twins "Mod" and "mod" the first is "Mod", because 'M' (77) is below 'm' (109).
bool name_order(const std::string& a, const std::string& b) {
    const std::string key_a = fold_path_case(a);
    const std::string key_b = fold_path_case(b);
    return key_a != key_b ? key_a < key_b : a < b;
}

// The two folders of one copy with their links followed: nothing is read from outside the one
// or written outside the other through a symbolic link inside them.
struct CopyRoots {
    // Resolved once before the walk, so a root that is itself a link is compared by where it
    // leads.
    fs::path real_from;
    fs::path real_to;
};

// Canonical paths exist only for what is on disk, so a target folder has to be created before it
// is passed here.
fs::path real_folder(const fs::path& folder) {
    std::error_code error;
    fs::path real = fs::canonical(folder, error);
    if (error) {
        throw_fs_error("cannot find", folder, error);
    }
    return real;
}

// A link that leads nowhere stays nowhere: opening it to write would create its target.
bool is_link_leading_out(const fs::path& path, const fs::path& real_root) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) {
        return false;
    }
    const fs::path real = fs::canonical(path, error);
    // A link that cannot be resolved counts as leading out. With a real root of /a, a link to
    // /a/b/c stays inside and one to /etc/c leads out; a link to /a itself is accepted too.
    return error || (real != real_root && !is_lexically_below(real_root, real));
}

[[noreturn]] void refuse_link(const fs::path& from, const fs::path& to, const fs::path& link,
                              const fs::path& root) {
    throw Error("cannot copy " + from.string() + " to " + to.string() + ": " + link.string() +
                " is a symbolic link that leads out of " + root.string());
}

// Fills `folder`, whose path the caller has set, and recurses into its subfolders. The same
// `real_root` goes down unchanged, so a link in a subfolder may point elsewhere in the tree
// without being marked.
void read_source_folder(const fs::path& real_root, SourceFolder& folder) {
    FolderEntries entries = read_folder_entries(folder.path);
    folder.file_leads_out.reserve(entries.files.size());
    for (const std::string& name : entries.files) {
        // Runs parallel to `files`: entry i belongs to name i. The mark is only stored here; the
        // refusal is raised during planning, when the target is known and can be named in the
        // message.
        folder.file_leads_out.push_back(is_link_leading_out(folder.path / name, real_root));
    }
    folder.files = std::move(entries.files);
    // Sized in full before the recursion, so the reference handed to each call is not invalidated
    // by a growing vector.
    folder.folders.resize(entries.folders.size());
    for (std::size_t i = 0; i < entries.folders.size(); ++i) {
        folder.folders[i].path = folder.path / entries.folders[i];
        read_source_folder(real_root, folder.folders[i]);
    }
}

void plan_folder_copy(const SourceFolder& from, const fs::path& to, PathResolver& resolver,
                      const CopyRoots& roots, const fs::path& relative,
                      std::vector<PlannedFileCopy>& plan) {
    // Has to precede create_folder, which would follow a link at `to` and make folders behind it.
    // If the top folder is itself a link, it resolves to real_to exactly and passes.
    if (is_link_leading_out(to, roots.real_to)) {
        refuse_link(from.path, to, to, roots.real_to);
    }
    create_folder(to);
    for (std::size_t i = 0; i < from.files.size(); ++i) {
        const std::string& name = from.files[i];
        // Asked before resolve_child, because the resolver remembers planned names and would
        // afterwards report this one as present.
        const bool existed = resolver.has_child(to, name);
        PlannedFileCopy copy{from.path / name, resolver.resolve_child(to, name), relative / name,
                             existed};
        if (from.file_leads_out[i]) {
            refuse_link(copy.source, copy.target, copy.source, roots.real_from);
        }
        // Only a name already taken can hold a link; the check uses the resolved target, whose
        // letter case may differ from the source name.
        if (existed && is_link_leading_out(copy.target, roots.real_to)) {
            refuse_link(copy.source, copy.target, copy.target, roots.real_to);
        }
        plan.push_back(std::move(copy));
    }
    for (const SourceFolder& folder : from.folders) {
        const std::string name = folder.path.filename().string();
        plan_folder_copy(folder, resolver.resolve_child(to, name), resolver, roots, relative / name,
                         plan);
    }
}

// Backtracking only to the last '*' seen is enough for '*' and '?' and never goes exponential.
bool wildcard_match(std::string_view name, std::string_view mask) {
    // `star` is the position of the last '*' in the mask and `star_n` the place in the name where
    // its run ends. For "aab" against "*ab" the star first takes nothing; 'a' matches, then 'a'
    // against 'b' fails, so the star takes one character and "ab" matches the rest.
    size_t n = 0;
    size_t m = 0;
    size_t star = std::string_view::npos;
    size_t star_n = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            star = m++;
            star_n = n;
        } else if (star != std::string_view::npos) {
            m = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "a*" accepts "a"; any other leftover character fails.
    while (m < mask.size() && mask[m] == '*') {
        ++m;
    }
    return m == mask.size();
}

}  // namespace

FolderEntries read_folder_entries(const fs::path& folder) {
    FolderEntries entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        // The entry's own status is taken without following links, so that a link to a folder is
        // not mistaken for a folder.
        const fs::file_status own_status = it->symlink_status(error);
        if (error) {
            break;
        }
        if (fs::is_directory(own_status)) {
            entries.folders.push_back(std::move(name));
        } else if (!fs::is_symlink(own_status) || !fs::is_directory(it->status(error))) {
            // A dangling link sets `error` but is still listed as a file; without the clear the
            // loop would stop and report the folder as unlistable.
            error.clear();
            entries.files.push_back(std::move(name));
        }
    }
    if (error) {
        throw_fs_error("cannot list", folder, error);
    }
    // Directory iteration has no specified order, so sorting is what makes listings and copy plans
    // repeatable.
    std::sort(entries.files.begin(), entries.files.end(), name_order);
    std::sort(entries.folders.begin(), entries.folders.end(), name_order);
    return entries;
}

bool path_exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool is_folder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool is_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

void create_folder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        throw_fs_error("cannot create folder", folder, error);
    }
}

long long local_file_size(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        // Keeps "no size to give" apart from an empty file, which yields 0.
        return -1;
    }
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? -1 : static_cast<long long>(size);
}

void copy_tree(const fs::path& from, const fs::path& to, const CopiedFileObserver& on_file) {
    PathResolver resolver(to);
    copy_tree(from, to, resolver, on_file);
}

void copy_tree(const fs::path& from, const fs::path& to, PathResolver& resolver,
               const CopiedFileObserver& on_file) {
    for (const PlannedFileCopy& copy : plan_tree_copy(from, to, resolver)) {
        if (on_file) {
            on_file(copy.relative, copy.target, copy.target_existed);
        }
        platform::copy_file_replacing(copy.source, copy.target);
    }
}

std::vector<PlannedFileCopy> plan_tree_copy(const fs::path& from, const fs::path& to,
                                            PathResolver& resolver) {
    // The source is read completely before `to` is created, so a missing source leaves no new
    // folder, and a new target inside `from` is not walked as part of it.
    return plan_tree_copy(read_source_tree(from), to, resolver);
}

SourceTree read_source_tree(const fs::path& from) {
    SourceTree tree{real_folder(from), SourceFolder{from, {}, {}, {}}};
    read_source_folder(tree.real_root, tree.root);
    return tree;
}

std::vector<PlannedFileCopy> plan_tree_copy(const SourceTree& from, const fs::path& to,
                                            PathResolver& resolver) {
    std::vector<PlannedFileCopy> plan;
    // Needed before real_folder(to) below, which throws for a folder that does not exist.
    create_folder(to);
    plan_folder_copy(from.root, to, resolver, {from.real_root, real_folder(to)}, fs::path(), plan);
    return plan;
}

bool folder_stays_below(const fs::path& root, const fs::path& path) {
    std::error_code error;
    const fs::path real_root = fs::canonical(root, error);
    if (error) {
        return false;
    }
    // Only the parent is resolved, so the last component may be absent or a link. For /r/sub/x,
    // where /r/sub links to /tmp, the parent becomes /tmp and the answer is false.
    const fs::path real = fs::canonical(path.parent_path(), error);
    return !error && (real == real_root || is_lexically_below(real_root, real));
}

bool path_stays_below(const fs::path& root, const fs::path& path) {
    if (!folder_stays_below(root, path)) {
        return false;
    }
    std::error_code error;
    const fs::path real_root = fs::canonical(root, error);
    // A plain file or an absent name is no link, so the parent check above has already decided for
    // it.
    return !error && !is_link_leading_out(path, real_root);
}

void move_path(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    // This branch also takes the successful rename, where `error` is empty; only a move between
    // file systems goes on to the copy below.
    if (error != std::errc::cross_device_link) {
        if (error) {
            throw_fs_error("cannot move", from, to, error);
        }
        return;
    }
    error.clear();
    // Looks at `from` without following it, so a link to a folder is moved as a link rather than
    // as the folder's contents.
    if (fs::is_directory(fs::symlink_status(from, error))) {
        fs::copy(from, to,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks |
                     fs::copy_options::overwrite_existing,
                 error);
    } else if (!error) {
        fs::copy(from, to, fs::copy_options::copy_symlinks | fs::copy_options::overwrite_existing,
                 error);
    }
    if (error) {
        throw_fs_error("cannot move", from, to, error);
    }
    // Reached only after the copy reported no error, so a failed move leaves the source in place;
    // a failure here leaves both source and copy.
    delete_tree(from);
}

void delete_tree(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    if (error) {
        throw_fs_error("cannot delete", path, error);
    }
}

bool delete_file_if_exists(const fs::path& file) {
    std::error_code error;
    // The link itself is examined, so a dangling link still counts as present and is deleted.
    const fs::file_status status = fs::symlink_status(file, error);
    if (!fs::exists(status)) {
        return false;
    }
    if (fs::is_directory(status)) {
        throw Error("cannot delete file " + file.string() + ": it is a folder");
    }
    const bool removed = fs::remove(file, error);
    if (error) {
        throw_fs_error("cannot delete", file, error);
    }
    // False when the file vanished between the status check and the removal.
    return removed;
}

bool matches_file_mask(std::string_view name, std::string_view mask) {
    // The matcher alone would insist on a dot and reject a name such as "readme".
    if (mask == "*.*") {
        return true;
    }
    return wildcard_match(fold_path_case(name), fold_path_case(mask));
}

void list_files(const fs::path& folder, std::vector<std::string>& result, bool recurse,
                std::string_view mask) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return;
    }
    const FolderEntries entries = read_folder_entries(folder);
    for (const std::string& name : entries.files) {
        if (matches_file_mask(name, mask)) {
            // Appends without clearing `result`, so one vector can gather several folders and the
            // recursion shares it.
            result.push_back((folder / name).string());
        }
    }
    if (recurse) {
        for (const std::string& name : entries.folders) {
            list_files(folder / name, result, recurse, mask);
        }
    }
}

std::string to_list_entry(const fs::path& cache_folder, const fs::path& file) {
    const fs::path normal_cache = normal_path(cache_folder);
    const fs::path normal_file = normal_path(file);
    auto file_it = normal_file.begin();
    // Walks both paths component by component, so /data/cache2/a is not taken as lying below
    // /data/cache. For the cache /data/Cache and the file /data/cache/mods/a.wotmod, `file_it`
    // ends at "mods" and the entry becomes \mods\a.wotmod.
    for (const fs::path& component : normal_cache) {
        if (file_it == normal_file.end() ||
            fold_path_case(file_it->string()) != fold_path_case(component.string())) {
            throw Error(file.string() + " does not lie below " + cache_folder.string());
        }
        ++file_it;
    }
    // The path is the cache folder itself, which would give an empty entry.
    if (file_it == normal_file.end()) {
        throw Error(file.string() + " does not lie below " + cache_folder.string());
    }
    std::string entry;
    for (; file_it != normal_file.end(); ++file_it) {
        entry += '\\';
        entry += file_it->string();
    }
    return entry;
}

}  // namespace vorlix
