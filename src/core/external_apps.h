#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace vorlix {

// The player's outside applications (3rdparty.txt: a name line, then its executable's path,
// pair after pair). A file with an odd number of lines leaves the last name without a path, so
// `paths` may be one shorter than `names`.
struct ExternalApps {
    std::vector<std::string> names;
    std::vector<std::string> paths;

    // The path at `index`, or nullptr for a name without one.
    const std::string* path_at(std::size_t index) const;
    // Removes the name at `index` and the path at the same index, where there is one.
    void remove(std::size_t index);
};

// A missing file is an empty list. Throws vorlix::Error when the file cannot be read.
ExternalApps load_external_apps(const std::filesystem::path& file);

// Writes every name followed by its path (the file is written even when empty). Returns the
// number of lines written. Throws vorlix::Error when the file cannot be written.
std::size_t save_external_apps(const std::filesystem::path& file, const ExternalApps& apps);

}  // namespace vorlix
