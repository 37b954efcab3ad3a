#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_list.h"

namespace vorlix {

// The admin's edits of server_list.txt (UTF-8 lines). Every edited line moves to the end of the
// catalog, so the newest change is the last line, as the readers of the catalog expect.

// Throws vorlix::Error unless `text` can stand as one field of a catalog line: not empty, no
// comma (it would split the field), no apostrophe (the splitter would merge the rest of the line
// into it) and no line break. `what` names the field in the message, `catalog` the list whose
// splitter it must survive.
void require_record_field(std::string_view what, std::string_view text,
                          std::string_view catalog = "mod catalog");

// Throws vorlix::Error unless `id` is a mod id: decimal digits only, so it names one server file
// and one folder and nothing else.
void require_mod_id(std::string_view id);

// Appends "name,id,category,<now>,none,none".
void append_new_mod(TextList& catalog, const std::string& name, const std::string& id,
                    const std::string& category, const std::string& now);

// Fields 3 and 4 of every line of the mod set to the date-time `time`, or the first second after it
// that the mod's stamp does not hold yet (so a second upload within one second is still a change
// for the clients); false when no line has the id.
bool restamp_mod_files(TextList& catalog, std::string_view id,
                       std::chrono::system_clock::time_point time);

// Field 5 the same way.
bool restamp_mod_media(TextList& catalog, std::string_view id,
                       std::chrono::system_clock::time_point time);

// Fields 0 and 2 of every line with this name and this id replaced; the number of such lines.
std::size_t rename_mod(TextList& catalog, std::string_view id, std::string_view name,
                       const std::string& new_name, const std::string& new_category);

// Removes every line of the mod; the names those lines had, in catalog order.
std::vector<std::string> remove_mod(TextList& catalog, std::string_view id);

// The ids of the catalog in catalog order, each once.
std::vector<std::string> catalog_mod_ids(const TextList& catalog);

// The name and category of the last line with the id; empty when there is none.
struct CatalogEntry {
    std::string name;
    std::string category;
};
CatalogEntry find_catalog_entry(const TextList& catalog, std::string_view id);

}  // namespace vorlix
