/*
 * Splits catalog lines into records and answers lookups by id, by name within a category and by
 * category from maps of positions in m_records. Constructing a catalog from lines or assigning new
 * ones runs build_index, so lines and index change together, and the lookups only read. The
 * restriction sets at the end are copied from the server's sections and do not depend on the
 * catalog.
 */
#include "mods/mod_catalog.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/records.h"
#include "platform/error.h"

namespace vorlix {
namespace {

constexpr std::array<std::string_view, ModRecord::k_field_count> k_field_names = {
    "name", "id", "category", "files stamp", "options stamp", "media stamp"};

constexpr std::size_t k_category_field = 2;

bool contains(const std::vector<std::string>& list, std::string_view text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

bool is_blank_record(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The split reads m_line because the parameter has already been moved from; this needs m_line to
// be declared before m_fields.
ModRecord::ModRecord(std::string line) : m_line(std::move(line)), m_fields(split_record(m_line)) {}

const std::string& ModRecord::field(std::size_t index) const {
    if (!has_field(index)) {
        throw Error("mod record \"" + m_line + "\" has no field " + std::to_string(index) + " (" +
                    std::string(k_field_names.at(index)) + ")");
    }
    return m_fields[index];
}

ModCatalog::ModCatalog(TextList lines) : m_lines(std::move(lines)) {
    build_index();
}

ModCatalog& ModCatalog::operator=(TextList lines) {
    m_lines = std::move(lines);
    build_index();
    return *this;
}

void ModCatalog::build_index() {
    m_records.clear();
    m_last_of_id.clear();
    m_categories.clear();
    for (const std::string& line : m_lines) {
        ModRecord record(line);
        // A record with field 2 also has fields 0 and 1, so reading id, category and name below
        // cannot throw.
        if (!record.has_field(k_category_field)) {
            continue;
        }
        // Taken before the push_back, this is the index the record will get. Overwriting the map
        // entries makes the last record win: ids a, b, a get positions 0, 1, 2, and m_last_of_id
        // ends with 2 for a.
        const std::size_t position = m_records.size();
        m_last_of_id[record.id()] = position;
        CategoryIndex& category = m_categories[record.category()];
        category.records.push_back(position);
        category.last_of_name[record.name()] = position;
        m_records.push_back(std::move(record));
    }
}

ModLookup ModCatalog::lookup(std::string_view mod_id,
                             const std::vector<CategoryItem>& categories) const {
    ModLookup found;
    const auto last = m_last_of_id.find(mod_id);
    if (last == m_last_of_id.end()) {
        return found;
    }
    const ModRecord& record = m_records[last->second];
    found = {record.name(), record.category(), {}};
    const auto item =
        std::find_if(categories.begin(), categories.end(),
                     [&](const CategoryItem& c) { return c.key == found.category_key; });
    if (item != categories.end()) {
        found.category_caption = item->caption;
    }
    return found;
}

std::string ModCatalog::mod_of_list_item(std::string_view item_text,
                                         std::string_view category_key) const {
    const auto category = m_categories.find(category_key);
    if (category == m_categories.end()) {
        return {};
    }
    const auto last = category->second.last_of_name.find(item_text);
    return last == category->second.last_of_name.end() ? std::string()
                                                       : m_records[last->second].id();
}

// The references point into m_records, so they dangle once the catalog is assigned new lines or
// destroyed. An unknown category gives an empty list.
std::vector<std::reference_wrapper<const ModRecord>> ModCatalog::mods_of_category(
    std::string_view category_key) const {
    std::vector<std::reference_wrapper<const ModRecord>> records;
    const auto category = m_categories.find(category_key);
    if (category != m_categories.end()) {
        for (const std::size_t position : category->second.records) {
            records.emplace_back(m_records[position]);
        }
    }
    return records;
}

bool is_single_category(const Categories& categories, std::string_view category_key) {
    return contains(categories.single_categories, category_key);
}

ModRestrictions::ModRestrictions(const ServerSections& sections)
    : m_disabled(sections.disabled_mods.begin(), sections.disabled_mods.end()),
      m_skin_conflicts(sections.skin_conflict_mods.begin(), sections.skin_conflict_mods.end()) {}

bool ModRestrictions::is_disabled(std::string_view mod_id) const {
    return m_disabled.contains(mod_id);
}

bool ModRestrictions::conflicts_with_skins(std::string_view mod_id) const {
    return m_skin_conflicts.contains(mod_id);
}

}  // namespace vorlix
