#include "app/admin/mods_tab_content.h"

#include <algorithm>
#include <unordered_map>

#include "admin/multiuse_list.h"
#include "app/app_state.h"

namespace vorlix {

ModsTabContent load_mods_tab(const AppState& state) {
    ModsTabContent content;
    content.categories = load_categories(state.server_settings).keys;
    std::unordered_map<std::string, std::size_t> position_of_id;
    for (const std::string& line : state.mod_catalog) {
        const ModRecord record(line);
        if (!record.has_field(2)) {
            continue;
        }
        const AdminModEntry entry{record.id(), record.name(), record.category()};
        // The last line of an id is the one every reader of the catalog takes.
        if (const auto found = position_of_id.find(entry.id); found != position_of_id.end()) {
            content.mods[found->second] = entry;
        } else {
            position_of_id.emplace(entry.id, content.mods.size());
            content.mods.push_back(entry);
        }
    }
    const auto rank = [&](const AdminModEntry& mod) {
        const auto found =
            std::find(content.categories.begin(), content.categories.end(), mod.category);
        return found - content.categories.begin();
    };
    std::stable_sort(
        content.mods.begin(), content.mods.end(),
        [&](const AdminModEntry& a, const AdminModEntry& b) { return rank(a) < rank(b); });
    content.multiuse = admin::load_multiuse_list(state.data).value_or(TextList{});
    return content;
}

}  // namespace vorlix
