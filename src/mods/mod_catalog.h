#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/server_settings.h"
#include "core/text_list.h"

namespace vorlix {

// The word that stands for "no value" in the stamp fields.
inline constexpr std::string_view k_no_stamp = "none";

// One line of server_list.txt (or local_list.txt), split with split_record. The catalog has no
// repair logic, so a record can lack fields: one apostrophe in a name merges the rest of the
// line into field 0, and an empty field moves every later field forward. An accessor of a
// missing field throws vorlix::Error naming the record; the catalog scans below skip a record
// that lacks a field they read, so one damaged line cannot break the lookups of all others.
class ModRecord {
public:
    static constexpr std::size_t k_field_count = 6;

    explicit ModRecord(std::string line);

    const std::string& line() const { return m_line; }
    const std::vector<std::string>& fields() const { return m_fields; }
    bool has_field(std::size_t index) const { return index < m_fields.size(); }
    // Whether all six fields are there.
    bool is_complete() const { return has_field(k_field_count - 1); }

    const std::string& name() const { return field(0); }
    const std::string& id() const { return field(1); }
    const std::string& category() const { return field(2); }
    // Date-times as the writer formatted them, or "none"; compared only for inequality.
    const std::string& files_stamp() const { return field(3); }
    const std::string& options_stamp() const { return field(4); }
    const std::string& media_stamp() const { return field(5); }

private:
    const std::string& field(std::size_t index) const;

    std::string m_line;
    std::vector<std::string> m_fields;
};

// What lookup_mod yields; all three are empty when no record has the id.
struct ModLookup {
    std::string name;
    std::string category_key;
    // The caption paired with the category key; empty when the key has no caption.
    std::string category_caption;
};

// The last record whose id equals `mod_id`, with the caption of its category among `categories`
// (pair_category_captions' items).
ModLookup lookup_mod(const TextList& catalog, std::string_view mod_id,
                     const std::vector<CategoryItem>& categories);

// The id of the mod that a mod list item shows: the last record whose name equals the item text
// and whose category equals the selected key. Empty when none does (ids are never empty, since
// the splitter drops empty fields).
std::string mod_of_list_item(const TextList& catalog, std::string_view item_text,
                             std::string_view category_key);

// The records of one category, in file order.
std::vector<ModRecord> mods_of_category(const TextList& catalog, std::string_view category_key);

// Whether at most one mod of the category may be enabled at a time.
bool is_single_category(const Categories& categories, std::string_view category_key);

// Whether the server has switched the mod off.
bool is_mod_disabled(const ServerSections& sections, std::string_view mod_id);

// Whether the mod may not be enabled while any skin is installed.
bool conflicts_with_skins(const ServerSections& sections, std::string_view mod_id);

}  // namespace vorlix
