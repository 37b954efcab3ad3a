#include "admin/mod_catalog_changes.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "core/date_time.h"
#include "core/records.h"
#include "platform/error.h"

namespace vorlix {
namespace {

constexpr std::size_t k_name_field = 0;
constexpr std::size_t k_id_field = 1;
constexpr std::size_t k_category_field = 2;
constexpr std::size_t k_files_stamp_field = 3;
constexpr std::size_t k_options_stamp_field = 4;
constexpr std::size_t k_media_stamp_field = 5;
constexpr std::size_t k_field_count = 6;
constexpr std::string_view k_none = "none";

std::string join_record(const std::vector<std::string>& fields) {
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) {
            line += ',';
        }
        line += field;
    }
    return line;
}

bool has_id(const std::vector<std::string>& fields, std::string_view id) {
    return fields.size() > k_id_field && fields[k_id_field] == id;
}

// Applies `change` to the fields of every line it selects, moving those lines to the end in
// their order; the number of lines changed.
std::size_t change_lines(TextList& catalog,
                         const std::function<bool(std::vector<std::string>&)>& change) {
    TextList kept;
    TextList changed;
    for (const std::string& line : catalog) {
        std::vector<std::string> fields = split_record(line);
        if (change(fields)) {
            fields.resize(std::max(fields.size(), k_field_count), std::string(k_none));
            changed.push_back(join_record(fields));
        } else {
            kept.push_back(line);
        }
    }
    const std::size_t count = changed.size();
    kept.insert(kept.end(), changed.begin(), changed.end());
    catalog = std::move(kept);
    return count;
}

// Clients see a changed mod only when the stamp's text differs, and two uploads can fall into one
// second: the first second from `now` on whose text no line of the mod holds in `field` yet.
std::string fresh_stamp(const TextList& catalog, std::string_view id, std::size_t field,
                        std::chrono::system_clock::time_point now) {
    std::unordered_set<std::string> held;
    for (const std::string& line : catalog) {
        const std::vector<std::string> fields = split_record(line);
        if (has_id(fields, id) && fields.size() > field) {
            held.insert(fields[field]);
        }
    }
    for (;; now += std::chrono::seconds(1)) {
        std::string text = format_default_date_time(now);
        if (!held.contains(text)) {
            return text;
        }
    }
}

}  // namespace

void require_record_field(std::string_view what, std::string_view text, std::string_view catalog) {
    if (text.empty() || text.find_first_of(",'\r\n") != std::string_view::npos) {
        throw Error(std::string(what) + " \"" + std::string(text) + "\" cannot stand in the " +
                    std::string(catalog) +
                    ": it is empty or has a comma, an apostrophe or a line break");
    }
}

void require_mod_id(std::string_view id) {
    if (id.empty() ||
        !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        throw Error("\"" + std::string(id) + "\" is not a mod id (decimal digits)");
    }
}

void append_new_mod(TextList& catalog, const std::string& name, const std::string& id,
                    const std::string& category, const std::string& now) {
    require_record_field("mod name", name);
    require_mod_id(id);
    require_record_field("category", category);
    catalog.push_back(
        join_record({name, id, category, now, std::string(k_none), std::string(k_none)}));
}

bool restamp_mod_files(TextList& catalog, std::string_view id,
                       std::chrono::system_clock::time_point time) {
    const std::string now = fresh_stamp(catalog, id, k_files_stamp_field, time);
    return change_lines(catalog, [&](std::vector<std::string>& fields) {
               if (!has_id(fields, id)) {
                   return false;
               }
               fields.resize(std::max(fields.size(), k_field_count), std::string(k_none));
               fields[k_files_stamp_field] = now;
               fields[k_options_stamp_field] = now;
               return true;
           }) > 0;
}

bool restamp_mod_media(TextList& catalog, std::string_view id,
                       std::chrono::system_clock::time_point time) {
    const std::string now = fresh_stamp(catalog, id, k_media_stamp_field, time);
    return change_lines(catalog, [&](std::vector<std::string>& fields) {
               if (!has_id(fields, id)) {
                   return false;
               }
               fields.resize(std::max(fields.size(), k_field_count), std::string(k_none));
               fields[k_media_stamp_field] = now;
               return true;
           }) > 0;
}

std::size_t rename_mod(TextList& catalog, std::string_view id, std::string_view name,
                       const std::string& new_name, const std::string& new_category) {
    require_record_field("mod name", new_name);
    require_record_field("category", new_category);
    return change_lines(catalog, [&](std::vector<std::string>& fields) {
        if (!has_id(fields, id) || fields[k_name_field] != name) {
            return false;
        }
        fields[k_name_field] = new_name;
        fields.resize(std::max(fields.size(), k_category_field + 1), std::string(k_none));
        fields[k_category_field] = new_category;
        return true;
    });
}

std::vector<std::string> remove_mod(TextList& catalog, std::string_view id) {
    std::vector<std::string> names;
    std::erase_if(catalog, [&](const std::string& line) {
        const std::vector<std::string> fields = split_record(line);
        if (!has_id(fields, id)) {
            return false;
        }
        names.push_back(fields[k_name_field]);
        return true;
    });
    return names;
}

std::vector<std::string> catalog_mod_ids(const TextList& catalog) {
    std::vector<std::string> ids;
    for (const std::string& line : catalog) {
        const std::vector<std::string> fields = split_record(line);
        if (fields.size() > k_id_field &&
            std::find(ids.begin(), ids.end(), fields[k_id_field]) == ids.end()) {
            ids.push_back(fields[k_id_field]);
        }
    }
    return ids;
}

CatalogEntry find_catalog_entry(const TextList& catalog, std::string_view id) {
    CatalogEntry entry;
    for (const std::string& line : catalog) {
        const std::vector<std::string> fields = split_record(line);
        if (has_id(fields, id)) {
            entry.name = fields[k_name_field];
            entry.category = fields.size() > k_category_field ? fields[k_category_field] : "";
        }
    }
    return entry;
}

}  // namespace vorlix
