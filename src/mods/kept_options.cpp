/*
 * Compares a mod's stored choices with what its options offer now and takes out those that no
 * longer fit. drop_from does this for one choices file and one catalog; drop_choices_not_offered
 * calls it for the profile's file first and then for the XVM pages that exist. apply_kept_options
 * prunes before it applies, so the apply step already reads the shortened files.
 */
#include "mods/kept_options.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/file_ops.h"
#include "core/text_list.h"
#include "mods/apply_options.h"
#include "mods/option_catalog.h"
#include "mods/option_choices.h"

namespace vorlix {
namespace {

// Stored items count from 0 but find_item is asked for one more: stored choice 2 looks up item 3.
// When the catalog has no block for the mod, nothing counts as offered.
bool is_offered(const std::optional<TextList>& mod_block, int number, int item) {
    if (!mod_block) {
        return false;
    }
    const std::optional<OptionBlock> option = find_option(*mod_block, number);
    return option && option->find_item(item + 1).has_value();
}

// The choices of `choices_file` for the mod, checked against `catalog`; `label` names the mod in
// the log lines.
void drop_from(const ModContext& context, std::string_view mod_id, const TextList& catalog,
               const std::filesystem::path& choices_file, const std::string& label) {
    if (!path_exists(choices_file)) {
        return;
    }
    TextList lines = load_text_list(choices_file);
    const std::optional<ModChoices> choices = read_mod_choices(lines, mod_id);
    if (!choices) {
        return;
    }
    const std::optional<TextList> mod_block = find_mod_block(catalog, mod_id);
    std::vector<OptionChoice> kept;
    std::vector<std::string> dropped;
    for (int number = 1; number <= k_max_options; ++number) {
        const std::string& text = (*choices)[static_cast<std::size_t>(number - 1)];
        if (text.empty()) {
            continue;
        }
        const std::optional<int> item = parse_choice(text);
        // Leaves before anything is written, so drops already collected for this block are given
        // up too and the file stays unchanged.
        if (!item) {
            return;
        }
        // A negative item is kept without asking the catalog, even when the option itself is gone.
        if (*item < 0 || is_offered(mod_block, number, *item)) {
            kept.push_back({number, *item});
        } else {
            dropped.push_back("INFO: Mod " + label + ": the choice " + text + " of option " +
                              std::to_string(number) + " is no longer offered and is dropped");
        }
    }
    if (dropped.empty()) {
        return;
    }
    // Changes only the lines in memory; the save follows, and the log lines come last, so a save
    // that throws reports no drop.
    write_mod_choices(lines, mod_id, kept);
    save_text_list(choices_file, lines);
    for (const std::string& line : dropped) {
        context.log.add_log_line(line);
    }
}

}  // namespace

void drop_choices_not_offered(const ModContext& context, std::string_view mod_id) {
    require_plain_name("mod id", mod_id);
    const std::string id(mod_id);
    drop_from(context, mod_id, load_option_catalog(context.data), context.choices_path(), id);
    for (int page = 1; page <= k_max_xvm_pages; ++page) {
        const std::filesystem::path page_file = xvm_page_path(context.data, mod_id, page);
        // A missing page is skipped and the loop goes on, so gaps in the page numbers do no harm.
        if (path_exists(page_file)) {
            drop_from(context, mod_id, load_xvm_page(page_file).catalog,
                      xvm_choices_path(context.data, mod_id, page),
                      id + " (XVM page " + std::to_string(page) + ")");
        }
    }
}

void apply_kept_options(const ModContext& context, std::string_view mod_id) {
    drop_choices_not_offered(context, mod_id);
    apply_options_after_install(context, mod_id);
}

}  // namespace vorlix
