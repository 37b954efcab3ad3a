/*
 * Decides whether a downloaded catalog may be applied by comparing its set of valid mod ids with
 * that of the local copy. The held file carries the decision from one start to the next: it is
 * written when a shrunken catalog is first refused and compared when one comes again.
 */
#include "mods/catalog_check.h"

#include <cstddef>
#include <unordered_set>

#include "core/file_ops.h"
#include "mods/mod_catalog.h"
#include "mods/mod_context.h"

namespace vorlix {
namespace {

// Below this many mods in the local copy, a catalog that keeps few of them is no sign of a
// broken server.
constexpr std::size_t k_min_mods_for_shrink_check = 4;

std::unordered_set<std::string> valid_ids(const TextList& catalog) {
    std::unordered_set<std::string> ids;
    for (const std::string& line : catalog) {
        const ModRecord record(line);
        if (record.is_complete() && is_plain_name(record.id())) {
            ids.insert(record.id());
        }
    }
    return ids;
}

}  // namespace

std::optional<std::string> downloaded_catalog_refusal(const LocalData& data,
                                                      const TextList& catalog,
                                                      const TextList& local_copy) {
    const std::unordered_set<std::string> ids = valid_ids(catalog);
    if (ids.empty()) {
        return std::string(local_files::k_mod_catalog) + " holds no valid mod record (" +
               std::to_string(catalog.size()) + " lines)";
    }
    const std::unordered_set<std::string> previous = valid_ids(local_copy);
    std::size_t kept = 0;
    for (const std::string& id : previous) {
        kept += ids.contains(id) ? 1 : 0;
    }
    const std::filesystem::path held = data.path(k_held_catalog);
    // With 10 mods before, keeping 5 passes (10 < 10 is false) and keeping 4 counts as shrunk (8 <
    // 10). An empty local copy never does.
    const bool shrunk =
        previous.size() >= k_min_mods_for_shrink_check && kept * 2 < previous.size();
    // Whole lists are compared, so a shrunken catalog that differs in any line replaces the held
    // one and is refused again.
    if (shrunk && !(is_file(held) && load_text_list(held, data.code_page()) == catalog)) {
        save_text_list(held, catalog, data.code_page());
        return std::string(local_files::k_mod_catalog) + " keeps " + std::to_string(kept) +
               " of the " + std::to_string(previous.size()) + " mods of " +
               std::string(local_files::k_local_catalog_copy) +
               "; it is applied when the next start finds it unchanged";
    }
    // An ordinary catalog drops the held copy too, so an old one cannot confirm a later loss.
    delete_file_if_exists(held);
    return std::nullopt;
}

}  // namespace vorlix
