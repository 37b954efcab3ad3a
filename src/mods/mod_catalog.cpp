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

ModRecord::ModRecord(std::string line) : m_line(std::move(line)), m_fields(split_record(m_line)) {}

const std::string& ModRecord::field(std::size_t index) const {
    if (!has_field(index)) {
        throw Error("mod record \"" + m_line + "\" has no field " + std::to_string(index) + " (" +
                    std::string(k_field_names.at(index)) + ")");
    }
    return m_fields[index];
}

ModLookup lookup_mod(const TextList& catalog, std::string_view mod_id,
                     const std::vector<CategoryItem>& categories) {
    ModLookup found;
    for (const std::string& line : catalog) {
        const ModRecord record(line);
        if (record.has_field(k_category_field) && record.id() == mod_id) {
            found = {record.name(), record.category(), {}};
        }
    }
    const auto item =
        std::find_if(categories.begin(), categories.end(),
                     [&](const CategoryItem& c) { return c.key == found.category_key; });
    if (!found.category_key.empty() && item != categories.end()) {
        found.category_caption = item->caption;
    }
    return found;
}

std::string mod_of_list_item(const TextList& catalog, std::string_view item_text,
                             std::string_view category_key) {
    std::string id;
    for (const std::string& line : catalog) {
        const ModRecord record(line);
        if (record.has_field(k_category_field) && record.name() == item_text &&
            record.category() == category_key) {
            id = record.id();
        }
    }
    return id;
}

std::vector<ModRecord> mods_of_category(const TextList& catalog, std::string_view category_key) {
    std::vector<ModRecord> records;
    for (const std::string& line : catalog) {
        ModRecord record(line);
        if (record.has_field(k_category_field) && record.category() == category_key) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

bool is_single_category(const Categories& categories, std::string_view category_key) {
    return contains(categories.single_categories, category_key);
}

bool is_mod_disabled(const ServerSections& sections, std::string_view mod_id) {
    return contains(sections.disabled_mods, mod_id);
}

bool conflicts_with_skins(const ServerSections& sections, std::string_view mod_id) {
    return contains(sections.skin_conflict_mods, mod_id);
}

}  // namespace vorlix
