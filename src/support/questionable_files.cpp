#include "support/questionable_files.h"

#include <optional>
#include <string>
#include <system_error>

#include "core/file_ops.h"
#include "core/paths.h"
#include "platform/error.h"

namespace vorlix {

namespace fs = std::filesystem;

void delete_questionable_entry(const fs::path& game_directory, std::string_view entry) {
    const auto refused = [&] {
        return Error("the entry \"" + std::string(entry) +
                     "\" leaves the game directory and is not deleted");
    };
    PathResolver resolver(game_directory);
    const std::optional<fs::path> path = resolver.look_up_confined(entry, PathPolicy::strict);
    if (!path) {
        throw refused();
    }
    // The name stays below the game directory on paper; a linked folder on the way could still
    // lead anywhere, so the real folders are compared too.
    std::error_code error;
    const fs::path real_base = fs::weakly_canonical(game_directory, error);
    const fs::path real_parent = fs::weakly_canonical(path->parent_path(), error);
    if (error || !is_lexically_below(real_base, real_parent / path->filename())) {
        throw refused();
    }
    delete_tree(*path);
}

}  // namespace vorlix
