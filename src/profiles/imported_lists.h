#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/codec.h"
#include "core/live_log.h"
#include "mods/mod_catalog.h"

namespace vorlix {

// What an imported profile archive's installed-files lists held that the profile cannot use.
struct ImportedListsCheck {
    // Lists of ids the mod catalog does not know (or that name no file): left out.
    std::vector<std::string> unknown_mods;
    // List lines that name no file below the game's mod folders (is_mod_folder_entry): left out
    // of their list.
    std::size_t refused_lines = 0;

    bool clean() const { return unknown_mods.empty() && refused_lines == 0; }
};

inline constexpr std::string_view k_import_unknown_mod_log =
    "ERROR: Import: mod not in the catalog, its list is left out: ";
inline constexpr std::string_view k_import_refused_line_log =
    "ERROR: Import: list line refused, outside mods\\ and res_mods\\ of the game directory: ";

// Checks the extracted lists below `lists` (TEMPimpINF, any depth) before they join a profile:
// a list whose file name is no mod id of `catalog` is deleted, and the lines of the others that
// name no file in the game's mod folders are taken out of them; each is a log line (the list's
// name, then the line). A list comes from a file the player was given, and its lines are what a
// removal of that mod deletes.
ImportedListsCheck check_imported_lists(const std::filesystem::path& lists,
                                        const ModCatalog& catalog,
                                        const std::vector<CategoryItem>& categories,
                                        const CodePage& code_page, LiveLog& log);

// The message that ends an import whose lists were not clean, in place of "Import OK".
std::string imported_lists_message(const ImportedListsCheck& check);

}  // namespace vorlix
