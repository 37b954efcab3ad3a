/*
 * Turns option definitions into the line format of an option catalog, and pairs of option number
 * and choice into a choices block. mod_block_lines builds the catalog lines and catalog_text only
 * joins them, so a test can take a block as lines or as file text. Values are written exactly as
 * given, which lets a test produce damaged or unusual input.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text_list.h"

namespace vorlix::test {

// Option catalogs and choices files written as their text, for tests.

struct ItemDefinition {
    std::string caption;
    std::vector<std::string> actions;  // SR triples or FR pairs, flattened
};

struct OptionDefinition {
    int number = 1;
    std::string mode = "SR";
    std::vector<ItemDefinition> items;
    // Counts items from 0, while the item markers count from 1: "1" makes the item under Option2
    // the default.
    std::string default_choice = "0";
    std::string caption = "Option caption";
};

inline TextList mod_block_lines(std::string_view mod_id,
                                const std::vector<OptionDefinition>& options) {
    const std::string id(mod_id);
    TextList lines{"//MOD_ID:" + id + "_BEGIN"};
    for (const OptionDefinition& option : options) {
        const std::string number = std::to_string(option.number);
        lines.push_back("//Option_ID:" + number + "_BEGIN");
        // Default, caption and mode have no markers of their own, so their place after the BEGIN
        // line is what tells them apart.
        lines.push_back(option.default_choice);
        lines.push_back(option.caption);
        lines.push_back(option.mode);
        for (size_t j = 0; j < option.items.size(); ++j) {
            lines.push_back("Option" + std::to_string(j + 1));
            lines.push_back(option.items[j].caption);
            lines.insert(lines.end(), option.items[j].actions.begin(),
                         option.items[j].actions.end());
        }
        lines.push_back("//Option_ID:" + number + "_END");
    }
    lines.push_back("//MOD_ID:" + id + "_END");
    return lines;
}

inline std::string catalog_text(std::string_view mod_id,
                                const std::vector<OptionDefinition>& options) {
    return join_lines(mod_block_lines(mod_id, options));
}

// A choices block: each pair is an option number and its choice line as written.
inline std::string choices_text(std::string_view mod_id,
                                const std::vector<std::pair<int, std::string>>& choices) {
    const std::string id(mod_id);
    TextList lines{"//MOD_ID:" + id + "_BEGIN"};
    for (const auto& [number, choice] : choices) {
        // Unlike in a catalog, the option marker has no _BEGIN and no closing line; the choice is
        // the single line after it.
        lines.push_back("//Option_ID:" + std::to_string(number));
        lines.push_back(choice);
    }
    lines.push_back("//MOD_ID:" + id + "_END");
    return join_lines(lines);
}

}  // namespace vorlix::test
