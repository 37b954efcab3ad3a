#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vorlix {

// The program's relative names are written the Windows way (`\mods\1.0\a.wotmod`) or with forward
// slashes; both separators split components, and empty and "." components carry no meaning.
std::vector<std::string> split_relative_path(std::string_view relative);

// Base joined with a relative name written with either separator; leading separators and empty
// components are ignored. No confinement: only for names the program itself made.
std::filesystem::path join_path(const std::filesystem::path& base, std::string_view relative);

// The key by which file names compare: as on Windows, without regard to letter case. Only ASCII
// letters are folded; other bytes compare as they are.
std::string fold_path_case(std::string_view name);

// How a relative name from outside input may begin.
enum class PathPolicy {
    // Any leading separator is refused: archive entries, server section entries, profile, skin
    // and replay names.
    strict,
    // One leading separator means "the base folder": installed-files list entries such as
    // `\mods\1.0\a.wotmod`, which are relative to the game directory.
    base_rooted,
};

// Whether an outside name stays below the folder it is joined to. Refused: a name that is empty
// once separators and "." are dropped, a second leading separator (UNC, `\\?\`), any ':' (drive
// letters, alternate streams), a ".." component, control characters, and a leading separator
// under PathPolicy::strict.
bool is_confined_relative_path(std::string_view relative, PathPolicy policy);

// Maps relative names to paths below a base folder the way Windows would find them: every
// component that exists on disk in another letter case takes its on-disk spelling (`Files\512`
// finds `FILES/512`); when several entries match, the exact spelling wins, else the first in
// byte order. Components that do not exist are kept as given and remembered, on the assumption
// that the caller creates them, so a later name in another case lands in the same place; this is
// what lets extraction and folder copies merge instead of creating twins. Folder listings are
// read once and cached for the resolver's life, so a resolver kept across several operations
// (one batch of installations) must hear of every deletion made through it (note_deleted) and be
// told to read folders again that anything else may have changed (forget_folder). It belongs to
// one thread and one batch: between batches the user may change the folders.
class PathResolver {
public:
    explicit PathResolver(std::filesystem::path base);

    const std::filesystem::path& base() const { return m_base; }

    std::filesystem::path resolve(std::string_view relative);

    // The resolved path, or nothing when the name fails is_confined_relative_path or the joined
    // path does not lie lexically below the base.
    std::optional<std::filesystem::path> resolve_confined(std::string_view relative,
                                                          PathPolicy policy);

    // Like resolve, for a name that may well be gone (a deletion): components that do not exist
    // are kept as given but not remembered, so a later name is not bent to the spelling of
    // something that was never there.
    std::filesystem::path look_up(std::string_view relative);

    // The child of `folder` named `name` (one component), resolved as above.
    std::filesystem::path resolve_child(const std::filesystem::path& folder, std::string_view name);

    // Like resolve_confined, for a name that may well be gone (a deletion): components that do
    // not exist are kept as given but not remembered, so a later name is not bent to the spelling
    // of something that was never there.
    std::optional<std::filesystem::path> look_up_confined(std::string_view relative,
                                                          PathPolicy policy);

    // Whether `folder` holds an entry of that name in any letter case (as listed when the folder
    // was first looked at, plus the names this resolver has handed out since).
    bool has_child(const std::filesystem::path& folder, std::string_view name);

    // The file or folder at `path` (as this resolver gave it) was deleted: its name leaves its
    // folder's listing, and listings of it and below it are dropped.
    void note_deleted(const std::filesystem::path& path);

    // Drops the listings of `folder` and every folder below it (of all folders for the base), so
    // they are read again when next needed.
    void forget_folder(const std::filesystem::path& folder);

private:
    // On-disk names of one folder, by folded key; a set keeps case twins in byte order.
    using FolderNames = std::unordered_map<std::string, std::set<std::string>>;

    FolderNames& folder_names(const std::filesystem::path& folder);
    std::filesystem::path child(const std::filesystem::path& folder, std::string_view name,
                                bool remember);
    std::optional<std::filesystem::path> confined(std::string_view relative, PathPolicy policy,
                                                  bool remember);

    std::filesystem::path m_base;
    // By the folder's native path text: hashing that is far cheaper than comparing paths.
    std::unordered_map<std::string, FolderNames> m_folders;
};

// One-shot forms of PathResolver::resolve and resolve_confined.
std::filesystem::path resolve_path(const std::filesystem::path& base, std::string_view relative);
std::optional<std::filesystem::path> confined_path(const std::filesystem::path& base,
                                                   std::string_view relative, PathPolicy policy);

// Lexically normalised, without the empty last element that a trailing separator leaves, so
// "a/b/" and "a/b" compare equal.
std::filesystem::path normal_path(const std::filesystem::path& path);

// Whether `path` lies strictly below `base` after lexical normalisation of both.
bool is_lexically_below(const std::filesystem::path& base, const std::filesystem::path& path);

}  // namespace vorlix
