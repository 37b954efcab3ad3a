#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mods/mod_context.h"

namespace vorlix {

// Applies the current profile's choices (OPT\<profile>.txt) of the mod to the already installed
// files, as optionenkatalog.txt (read again here) describes them. Without a choices file an empty
// one is saved and nothing is applied; without the mod's block in the choices or in the catalog,
// or for an option without choice (empty or negative), nothing is applied. An SR item is applied
// only when its first triple's line is found; triples 2 to 5 are then each tried on their own,
// their errors ignored. An FR item copies its pairs from FILES\<id>\ over the game's files until
// the first copy that fails.
// Catalog paths are relative to the game directory or the mod cache (one leading backslash
// allowed) and resolved without regard to letter case; a path that would leave its folder is
// skipped like a missing file, logged in admin mode.
// Throws vorlix::Error when the catalog or choices cannot be read or written, when a choice is
// not a number, and when the first triple's game file of a chosen SR item cannot be read or saved.
void apply_mod_options(const ModContext& context, std::string_view mod_id);

// The same for each XVM page <id>_XVM_<n>.txt that exists (n = 1..10), with the choices of
// OPT\<id>_XVM_<n>.txt (an empty one is saved for a page that has none, and nothing is applied
// for it). Every SR triple stands alone here: it is skipped unless its game file exists and its
// line is found and its replacement is not empty, and its errors are caught (logged as
// "Admin: Fail SR <m> <error>" in admin mode). Throws like apply_mod_options, except for SR files.
void apply_xvm_options(const ModContext& context, std::string_view mod_id);

// The step after every installation: apply_xvm_options when the mod has XVM pages (its
// <id>_XVM_1.txt exists), apply_mod_options otherwise.
void apply_options_after_install(const ModContext& context, std::string_view mod_id);

// The game paths (relative, as the catalogs spell them) that apply_options_after_install may write
// for the mod's current choices: the files of the chosen SR items and the destinations of the
// chosen FR items, all five actions of each, whether or not they exist. Writes nothing, not even a
// missing choices file. Throws like apply_mod_options.
std::vector<std::string> paths_options_write(const ModContext& context, std::string_view mod_id);

}  // namespace vorlix
