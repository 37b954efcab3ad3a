#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix {

// The log line of a downloaded mod catalog that the start-up does not apply, followed by why.
inline constexpr std::string_view k_catalog_refused_log =
    "ERROR: Mod catalog not applied, the installed mods stay as they are: ";

// Where a catalog that lost most of the mods is held back until a later start finds it again.
inline constexpr std::string_view k_held_catalog = "server_list_held.txt";

// Whether the start-up may bring the installed mods in line with `catalog` (server_list.txt as
// downloaded), compared with `local_copy` (local_list.txt; empty at the first start). A broken
// server must not uninstall every mod: a catalog with no valid record (six fields, a plain id),
// which is also what a file that is no catalog at all gives, is refused. One that keeps fewer
// than half of the local copy's mods is held back once: it is saved as k_held_catalog and
// refused, and applied only when the next start downloads the very same lines, so a server that
// loses records for a while is not acted on while a real removal of many mods still goes
// through. Returns why the catalog is refused, or nothing; the held copy is dropped once a
// catalog is applied. Throws vorlix::Error when the held copy cannot be read or written.
std::optional<std::string> downloaded_catalog_refusal(const LocalData& data,
                                                      const TextList& catalog,
                                                      const TextList& local_copy);

}  // namespace vorlix
