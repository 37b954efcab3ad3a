#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/text_list.h"

namespace vorlix::admin {

// The readers of the server settings show the main categories of lines 4 to 37 only, so a key
// in line 38 would be saved and never seen: the list stops at the slots a client shows.
inline constexpr std::size_t k_max_main_categories = 34;
inline constexpr std::size_t k_max_single_categories = 35;
inline constexpr int k_max_category_columns = 35;

enum class CategoryList { main, single };

// What the "Cats" tab saves: the keys as the lists hold them and the "Colums" field's text.
struct CategoryEdit {
    std::vector<std::string> main;
    std::vector<std::string> single;
    std::string columns{"2"};
};

// The "+" of either list: appends `text`, or gives the refusal to show when the list is full or
// the text cannot be a key. An empty text does nothing.
std::optional<std::string> add_category(std::vector<std::string>& list, CategoryList which,
                                        const std::string& text);

// Why the edit cannot be saved, or nothing. Keys end up in comma-separated catalog lines and in
// a line-based settings file, so they are printable ASCII without commas; the columns become a
// count every client parses at start, so they are a number from 1 to 35.
std::optional<std::string> category_edit_fault(const CategoryEdit& edit);

// Lines 4 to 38, 40 to 74 and 77, fillers in the free slots; the settings are lengthened to the
// fixed part when short. The edit must have no fault.
void store_categories(TextList& server_settings, const CategoryEdit& edit);

// Why `ids` cannot be the disabled-mods list (each entry a decimal mod id), or nothing; empty
// lines are allowed and dropped by store_disabled_mods.
std::optional<std::string> disabled_mods_fault(const std::vector<std::string>& ids);
void store_disabled_mods(TextList& server_settings, const std::vector<std::string>& ids);

// Every client downloads the listed names into its data folder: each must be a plain ".txt" file
// name (no folder, no "..", printable ASCII).
std::optional<std::string> xvm_file_name_fault(const std::string& name);
void store_xvm_files(TextList& server_settings, const std::vector<std::string>& names);

}  // namespace vorlix::admin
