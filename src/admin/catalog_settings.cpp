/*
 * Checks and stores three parts of the server settings: the categories with their column count,
 * the disabled mods and the XVM option files. The fault functions return a message to show, or
 * nothing when the input is acceptable. The store functions change the line list in memory without
 * checking again, so the matching check has to come first. Categories sit at fixed line positions
 * and are overwritten slot by slot, while the other two lists lie between markers and are replaced
 * as a block.
 */
#include "admin/catalog_settings.h"

#include <algorithm>
#include <charconv>

#include "core/paths.h"
#include "core/sections.h"
#include "core/server_settings.h"

namespace vorlix::admin {
namespace {

bool is_printable_ascii(const std::string& text) {
    // Both bounds are needed whether char is signed or not: a byte above 0x7F is negative in the
    // first case and fails the lower bound, and fails the upper bound in the second.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

std::optional<std::string> key_fault(const std::string& key) {
    // A comma would split the key in a comma-separated catalog line: "Sights,big" would read as
    // two fields.
    if (key.empty() || !is_printable_ascii(key) || key.find(',') != std::string::npos ||
        key.starts_with("//")) {
        return "a category key must be printable ASCII without commas: \"" + key + "\"";
    }
    return std::nullopt;
}

std::vector<std::string> non_empty(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const std::string& line) { return !line.empty(); });
    return kept;
}

// Writes every slot of the range, so keys from an earlier, longer list do not survive. With 3 keys
// and 35 slots, slots 0 to 2 take the keys and 3 to 34 the filler. `settings` must already reach
// first + count lines.
void fill_slots(TextList& settings, std::size_t first, std::size_t count,
                const std::vector<std::string>& keys, std::string_view filler) {
    for (std::size_t slot = 0; slot < count; ++slot) {
        settings[first + slot] = slot < keys.size() ? keys[slot] : std::string(filler);
    }
}

}  // namespace

std::optional<std::string> add_category(std::vector<std::string>& list, CategoryList which,
                                        const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (which == CategoryList::main && list.size() >= k_max_main_categories) {
        return "Max 35 Cats! Abort!";
    }
    if (which == CategoryList::single && list.size() >= k_max_single_categories) {
        return "Max 35 Single Cats! Abort!";
    }
    if (auto fault = key_fault(text)) {
        return fault;
    }
    list.push_back(text);
    return std::nullopt;
}

// Repeats the limits and key checks of add_category for the whole edit, because the lists can be
// filled without going through it. The first fault found is the one reported.
std::optional<std::string> category_edit_fault(const CategoryEdit& edit) {
    if (edit.main.size() > k_max_main_categories) {
        return "Max 35 Cats! Abort!";
    }
    if (edit.single.size() > k_max_single_categories) {
        return "Max 35 Single Cats! Abort!";
    }
    for (const auto* list : {&edit.main, &edit.single}) {
        for (const std::string& key : *list) {
            if (auto fault = key_fault(key)) {
                return fault;
            }
        }
    }
    int columns = 0;
    const char* end = edit.columns.data() + edit.columns.size();
    const auto [stop, error] = std::from_chars(edit.columns.data(), end, columns);
    // The whole text has to be the number: "12" passes, "12x" stops before the end, an empty text
    // or " 2" gives a parse error, and "36" fails the range.
    if (error != std::errc() || stop != end || columns < 1 || columns > k_max_category_columns) {
        return "Colums must be a number from 1 to 35: \"" + edit.columns + "\"";
    }
    return std::nullopt;
}

void store_categories(TextList& server_settings, const CategoryEdit& edit) {
    namespace line = server_settings_line;
    // The slots below are written by index, so a short list must be lengthened first.
    if (server_settings.size() < line::k_fixed_line_count) {
        server_settings.resize(line::k_fixed_line_count);
    }
    // The range includes the slot clients do not read. A checked edit has at most 34 keys for its
    // 35 slots, so that last one receives the filler.
    fill_slots(server_settings, line::k_first_category,
               line::k_unread_category - line::k_first_category + 1, edit.main, k_empty_category);
    fill_slots(server_settings, line::k_first_single_category,
               line::k_last_single_category - line::k_first_single_category + 1, edit.single,
               k_empty_single_category);
    server_settings[line::k_category_columns] = edit.columns;
}

std::optional<std::string> disabled_mods_fault(const std::vector<std::string>& ids) {
    for (const std::string& id : ids) {
        // all_of is true for an empty string, which is how blank lines pass here before non_empty
        // drops them.
        if (!std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return "a disabled mod must be a mod id: \"" + id + "\"";
        }
    }
    return std::nullopt;
}

void store_disabled_mods(TextList& server_settings, const std::vector<std::string>& ids) {
    const SectionMarkers& markers = server_section::k_disabled_mods;
    replace_block(server_settings, markers.start, markers.end, non_empty(ids));
}

std::optional<std::string> xvm_file_name_fault(const std::string& name) {
    const std::string folded = fold_path_case(name);
    // The size test comes before element 0 is used, so an empty split is not indexed. Comparing
    // that element with the name refuses any spelling that splitting changed, and the length test
    // refuses a bare ".txt".
    if (!is_printable_ascii(name) || !is_confined_relative_path(name, PathPolicy::strict) ||
        split_relative_path(name).size() != 1 || split_relative_path(name)[0] != name ||
        !folded.ends_with(".txt") || name.size() <= 4) {
        return "an XVM option file must be a plain .txt file name: \"" + name + "\"";
    }
    return std::nullopt;
}

void store_xvm_files(TextList& server_settings, const std::vector<std::string>& names) {
    const SectionMarkers& markers = server_section::k_xvm_files;
    replace_block(server_settings, markers.start, markers.end, non_empty(names));
}

}  // namespace vorlix::admin
