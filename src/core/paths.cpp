/*
 * Maps relative names, written with either slash, to paths below a base folder and matches them to
 * existing entries without regard to ASCII case. Checks, joins and lookups share one splitter, so
 * they agree on what a component is. PathResolver keeps a folder's listing after its first use, so
 * a caller that deletes something has to report it through note_deleted. The resolve methods also
 * record names that do not exist yet; the look_up methods do not. The confined variants return
 * nothing for a name that fails the checks.
 */
#include "core/paths.h"

#include "platform/ascii.h"

#include <system_error>
#include <utility>

namespace vorlix {
namespace {

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

bool has_control_character(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or above, as in UTF-8 text, would be negative
        // without the cast and count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Empty and "." components are dropped, but ".." is kept for the callers to judge: "a//./b/" gives
// a and b, "../x" gives .. and x.
std::vector<std::string> split_relative_path(std::string_view relative) {
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = start;
        while (end < relative.size() && !is_separator(relative[end])) {
            ++end;
        }
        const std::string_view component = relative.substr(start, end - start);
        if (!component.empty() && component != ".") {
            components.emplace_back(component);
        }
        start = end + 1;
    }
    return components;
}

// Appending by component keeps a leading separator from making the name absolute, which would let
// `/=` discard the base: "/data" with "/x" gives "/data/x".
std::filesystem::path join_path(const std::filesystem::path& base, std::string_view relative) {
    std::filesystem::path path = base;
    for (const std::string& component : split_relative_path(relative)) {
        path /= component;
    }
    return path;
}

std::string fold_path_case(std::string_view name) {
    return ascii_lower(name);
}

bool is_confined_relative_path(std::string_view relative, PathPolicy policy) {
    if (has_control_character(relative) || relative.find(':') != std::string_view::npos) {
        return false;
    }
    if (!relative.empty() && is_separator(relative[0])) {
        if (policy == PathPolicy::strict) {
            return false;
        }
        // A policy other than strict lets one leading separator through, so "/a" counts as "a";
        // two in a row are refused under every policy.
        if (relative.size() > 1 && is_separator(relative[1])) {
            return false;
        }
    }
    const std::vector<std::string> components = split_relative_path(relative);
    // Names such as "", "/" and "./." have no components left and would mean the base itself.
    if (components.empty()) {
        return false;
    }
    for (const std::string& component : components) {
        // Refused wherever it stands, even in "a/../b", whose normal form stays below the base.
        if (component == "..") {
            return false;
        }
    }
    return true;
}

std::filesystem::path normal_path(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // lexically_normal keeps a trailing separator, which leaves an empty file name: "/a/b/"
    // becomes "/a/b" here. A bare root such as "/" stays whole.
    if (!normal.has_filename() && normal.has_relative_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

// Compares whole components of the text, so "/database" is not below "/data". A path equal to the
// base is not below it either.
bool is_lexically_below(const std::filesystem::path& base, const std::filesystem::path& path) {
    const std::filesystem::path normal_base = normal_path(base);
    const std::filesystem::path normal = normal_path(path);
    auto base_it = normal_base.begin();
    auto path_it = normal.begin();
    for (; base_it != normal_base.end(); ++base_it, ++path_it) {
        if (path_it == normal.end() || *base_it != *path_it) {
            return false;
        }
    }
    return path_it != normal.end();
}

PathResolver::PathResolver(std::filesystem::path base) : m_base(std::move(base)) {}

// The key is the folder's text as given, so two spellings of one folder get separate listings. An
// empty listing is kept too.
PathResolver::FolderNames& PathResolver::folder_names(const std::filesystem::path& folder) {
    const auto found = m_folders.find(folder.native());
    if (found != m_folders.end()) {
        return found->second;
    }
    FolderNames names;
    // A folder that cannot be listed (absent, not a folder, no permission) simply holds no
    // names; whatever the caller then does with the path reports the real error.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        names[fold_path_case(name)].insert(name);
    }
    return m_folders.emplace(folder.native(), std::move(names)).first->second;
}

std::filesystem::path PathResolver::child(const std::filesystem::path& folder,
                                          std::string_view name, bool remember) {
    FolderNames& names = folder_names(folder);
    const std::string exact(name);
    const auto found = names.find(fold_path_case(name));
    // note_deleted can leave an empty set behind, which counts as not found.
    if (found == names.end() || found->second.empty()) {
        if (remember) {
            // Later requests reuse the recorded spelling: after "Res", a request for "res" gives
            // "Res" although nothing is on disk yet.
            names[fold_path_case(name)].insert(exact);
        }
        return folder / exact;
    }
    const std::set<std::string>& spellings = found->second;
    // Without an exact match the lowest spelling in byte order is taken, so with "Mods" and "mods"
    // present, "MODS" gives "Mods".
    return folder / (spellings.contains(exact) ? exact : *spellings.begin());
}

std::filesystem::path PathResolver::resolve_child(const std::filesystem::path& folder,
                                                  std::string_view name) {
    return child(folder, name, true);
}

// Names recorded by resolve_child count as present, even before they exist on disk.
bool PathResolver::has_child(const std::filesystem::path& folder, std::string_view name) {
    const FolderNames& names = folder_names(folder);
    const auto found = names.find(fold_path_case(name));
    return found != names.end() && !found->second.empty();
}

void PathResolver::note_deleted(const std::filesystem::path& path) {
    // Folders below are listed only after the folder itself, so a path without a listing of its
    // own (a file, most of the time) has none below it either.
    if (m_folders.contains(path.native())) {
        forget_folder(path);
    }
    auto parent = m_folders.find(path.parent_path().native());
    if (parent == m_folders.end() && normal_path(path.parent_path()) == normal_path(m_base)) {
        // A base given with a trailing separator is listed under its own spelling.
        parent = m_folders.find(m_base.native());
    }
    if (parent == m_folders.end()) {
        return;
    }
    const std::string name = path.filename().string();
    const auto found = parent->second.find(fold_path_case(name));
    if (found != parent->second.end()) {
        // Only this spelling goes; an entry differing in case is still found.
        found->second.erase(name);
    }
}

void PathResolver::forget_folder(const std::filesystem::path& folder) {
    const std::string& text = folder.native();
    std::erase_if(m_folders, [&](const auto& entry) {
        const std::string& key = entry.first;
        // The character after the prefix decides: for "/d/mod" the key "/d/mod/a" goes and
        // "/d/mods" stays. A text already ending in a separator needs no such test.
        return key.starts_with(text) &&
               (key.size() == text.size() ||
                key[text.size()] == std::filesystem::path::preferred_separator ||
                text.ends_with(std::filesystem::path::preferred_separator));
    });
}

std::filesystem::path PathResolver::resolve(std::string_view relative) {
    std::filesystem::path path = m_base;
    for (const std::string& component : split_relative_path(relative)) {
        // Each step searches the folder the previous one settled on, so "RES/Mods" enters an
        // existing "res" before looking for "mods".
        path = resolve_child(path, component);
    }
    return path;
}

std::filesystem::path PathResolver::look_up(std::string_view relative) {
    std::filesystem::path path = m_base;
    for (const std::string& component : split_relative_path(relative)) {
        path = child(path, component, false);
    }
    return path;
}

std::optional<std::filesystem::path> PathResolver::confined(std::string_view relative,
                                                            PathPolicy policy, bool remember) {
    // Checked on the plain join, before resolving, so a refused name leaves no trace in the
    // remembered folder listings.
    if (!is_confined_relative_path(relative, policy) ||
        !is_lexically_below(m_base, join_path(m_base, relative))) {
        return std::nullopt;
    }
    std::filesystem::path path = m_base;
    for (const std::string& component : split_relative_path(relative)) {
        path = child(path, component, remember);
    }
    return path;
}

std::optional<std::filesystem::path> PathResolver::resolve_confined(std::string_view relative,
                                                                    PathPolicy policy) {
    return confined(relative, policy, true);
}

std::optional<std::filesystem::path> PathResolver::look_up_confined(std::string_view relative,
                                                                    PathPolicy policy) {
    return confined(relative, policy, false);
}

std::filesystem::path resolve_path(const std::filesystem::path& base, std::string_view relative) {
    // A component that exists as spelled is what a listing of its folder would choose too (the
    // exact spelling wins), and asking for it reads one entry where the listing reads the whole
    // folder: looking up one mod's cache or list among thousands, once per mod, stays linear.
    std::filesystem::path path = base;
    const std::vector<std::string> components = split_relative_path(relative);
    auto component = components.begin();
    for (std::error_code error; component != components.end(); ++component) {
        std::filesystem::path exact = path / *component;
        // symlink_status does not follow links, so a link whose target is gone still counts as an
        // entry, as it does in a listing.
        if (!std::filesystem::exists(std::filesystem::symlink_status(exact, error))) {
            break;
        }
        path = std::move(exact);
    }
    // Starts at the first component not found as spelled. The resolver lives for this call alone,
    // so no recorded name carries over.
    PathResolver rest(path);
    for (; component != components.end(); ++component) {
        path = rest.resolve_child(path, *component);
    }
    return path;
}

std::optional<std::filesystem::path> confined_path(const std::filesystem::path& base,
                                                   std::string_view relative, PathPolicy policy) {
    // Folders are listed anew on each call; repeated lookups below one base can share listings
    // through a PathResolver kept by the caller.
    return PathResolver(base).resolve_confined(relative, policy);
}

}  // namespace vorlix
