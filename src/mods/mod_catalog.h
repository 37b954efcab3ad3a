#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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

// Whether a catalog line holds nothing but blanks: such a line (an empty line between records, or
// at the end) is no record and names no mod.
bool is_blank_record(std::string_view line);

// What lookup_mod yields; all three are empty when no record has the id.
struct ModLookup {
    std::string name;
    std::string category_key;
    // The caption paired with the category key; empty when the key has no caption.
    std::string category_caption;
};

namespace detail {
// Lets the maps below be asked with a string_view without building a string per lookup.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;
using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;
}  // namespace detail

// server_list.txt as the program holds it, with its lookups answered from an index that is built
// whenever the lines are set: the editor asks for a mod once per item of a category, and a batch
// once per mod, so splitting every record again for each question would cost a batch of n mods
// over N records n x N splits. The answers are those of a scan over the lines: a record lacking a
// field a lookup reads (fewer than three fields) is skipped, the last record of an id (or of a
// name in a category) wins, and a category's records keep the file order.
class ModCatalog {
public:
    ModCatalog() = default;
    explicit ModCatalog(TextList lines);
    ModCatalog& operator=(TextList lines);

    const TextList& lines() const { return m_lines; }
    // The lines are what gets saved and compared; the index is only a faster way to ask them.
    operator const TextList&() const { return m_lines; }
    TextList::const_iterator begin() const { return m_lines.begin(); }
    TextList::const_iterator end() const { return m_lines.end(); }
    std::size_t size() const { return m_lines.size(); }
    bool empty() const { return m_lines.empty(); }

    // The last record whose id equals `mod_id`, with the caption of its category among
    // `categories` (pair_category_captions' items).
    ModLookup lookup(std::string_view mod_id, const std::vector<CategoryItem>& categories) const;

    // The id of the mod that a mod list item shows: the last record whose name equals the item
    // text and whose category equals the selected key. Empty when none does (ids are never empty,
    // since the splitter drops empty fields).
    std::string mod_of_list_item(std::string_view item_text, std::string_view category_key) const;

    // The records of one category, in file order.
    std::vector<std::reference_wrapper<const ModRecord>> mods_of_category(
        std::string_view category_key) const;

private:
    struct CategoryIndex {
        // Positions in m_records, in file order.
        std::vector<std::size_t> records;
        detail::TextMap<std::size_t> last_of_name;
    };

    void build_index();

    TextList m_lines;
    // The lines that have a category field, in file order.
    std::vector<ModRecord> m_records;
    detail::TextMap<std::size_t> m_last_of_id;
    detail::TextMap<CategoryIndex> m_categories;
};

// Whether at most one mod of the category may be enabled at a time.
bool is_single_category(const Categories& categories, std::string_view category_key);

// The server's sections about single mods, as sets: the editor asks them for every item of a
// category and a profile switch for every installed mod.
class ModRestrictions {
public:
    ModRestrictions() = default;
    explicit ModRestrictions(const ServerSections& sections);

    // Whether the server has switched the mod off.
    bool is_disabled(std::string_view mod_id) const;
    // Whether the mod may not be enabled while any skin is installed.
    bool conflicts_with_skins(std::string_view mod_id) const;

private:
    detail::TextSet m_disabled;
    detail::TextSet m_skin_conflicts;
};

}  // namespace vorlix
