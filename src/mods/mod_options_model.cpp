/*
 * Turns a mod's option catalog and its saved choices into groups for display, and writes the
 * selections back. load_mod_options decides where the text comes from, either the main catalog
 * with the profile's choices or the mod's own XVM pages, and load_option_groups builds the groups
 * in both cases. Groups keep their catalog number, which ties a selection to its option when it is
 * saved.
 */
#include "mods/mod_options_model.h"

#include <optional>
#include <system_error>

#include "core/codec.h"
#include "mods/option_catalog.h"
#include "mods/option_choices.h"

namespace vorlix {
namespace {

// The item a choice line names, -1 for none; nothing when the line is not a number, so that a
// damaged file shows the default and the next save repairs it.
std::optional<int> item_index(const std::string& text, size_t item_count) {
    const std::optional<int> choice = parse_choice(text);
    if (!choice) {
        return std::nullopt;
    }
    // With 3 items, a parsed 2 gives 2 and a parsed 3 gives -1. The caller keeps that -1 as "none
    // selected", whereas an empty result makes it fall back to the default.
    return *choice >= 0 && static_cast<size_t>(*choice) < item_count ? *choice : -1;
}

TextList load_if_exists(const std::filesystem::path& file) {
    std::error_code error;
    // With the error_code overload, a failed lookup counts as a missing file and gives an empty
    // list.
    return std::filesystem::exists(file, error) ? load_text_list(file) : TextList();
}

}  // namespace

std::vector<OptionGroup> load_option_groups(const TextList& catalog, const TextList& choices_file,
                                            std::string_view mod_id) {
    std::vector<OptionGroup> groups;
    const std::optional<TextList> block = find_mod_block(catalog, mod_id);
    if (!block) {
        return groups;
    }
    const std::optional<ModChoices> saved = read_mod_choices(choices_file, mod_id);
    for (int number = 1; number <= k_max_options; ++number) {
        const std::optional<OptionBlock> option = find_option(*block, number);
        if (!option) {
            // Gaps are allowed: with options 1 and 3 only, the second group has number 3, so a
            // position in the vector must not be taken for an option number.
            continue;
        }
        OptionGroup group;
        group.number = number;
        group.caption = option->caption();
        for (const std::string& item : option->item_captions()) {
            group.items.push_back(sanitize_utf8(item));
        }
        if (group.items.empty()) {
            continue;
        }
        group.default_choice =
            item_index(option->default_choice(), group.items.size()).value_or(-1);
        group.selected = group.default_choice;
        if (saved) {
            // Choices are stored from index 0, so option 1 is at index 0.
            const std::string& choice = (*saved)[static_cast<size_t>(number - 1)];
            if (!choice.empty()) {
                // With 3 items and default 1, an empty or unparsable choice leaves 1 selected,
                // while a parsed 7 selects nothing (-1).
                group.selected = item_index(choice, group.items.size()).value_or(group.selected);
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

ModOptionsModel load_mod_options(const LocalData& data, const TextList& catalog,
                                 const TextList& profile_choices, std::string_view mod_id) {
    ModOptionsModel model;
    if (!has_xvm_pages(data, mod_id)) {
        // Stored apart from the groups, because a mod's block may exist and still yield no group
        // with items.
        model.has_options = find_mod_block(catalog, mod_id).has_value();
        model.groups = load_option_groups(catalog, profile_choices, mod_id);
        return model;
    }
    for (int number = 1; number <= k_max_xvm_pages; ++number) {
        const std::filesystem::path page_file = xvm_page_path(data, mod_id, number);
        std::error_code error;
        if (!std::filesystem::exists(page_file, error)) {
            // A missing page is skipped without ending the search, so pages 1 and 3 are both
            // loaded when page 2 is absent.
            continue;
        }
        const XvmPage page = load_xvm_page(page_file);
        if (number == 1) {
            model.has_options = find_mod_block(page.catalog, mod_id).has_value();
        }
        const TextList choices = load_if_exists(xvm_choices_path(data, mod_id, number));
        model.pages.push_back(
            {number, page.caption, load_option_groups(page.catalog, choices, mod_id)});
    }
    return model;
}

void save_option_groups(const std::filesystem::path& choices_file, std::string_view mod_id,
                        const std::vector<OptionGroup>& groups) {
    std::vector<OptionChoice> choices;
    for (const OptionGroup& group : groups) {
        if (!group.items.empty()) {
            // The group's own number is saved, not its position, and a selection of -1 is passed
            // on as it is.
            choices.push_back({group.number, group.selected});
        }
    }
    save_mod_choices(choices_file, mod_id, choices);
}

}  // namespace vorlix
