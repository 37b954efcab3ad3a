/*
 * Reads and writes the player's choices as marker and value lines inside a mod's block. Reading
 * keeps the values as text, and parse_choice() turns one into a number or rejects it. Saving loads
 * the whole file, replaces one mod's block in memory and writes everything back, so the blocks of
 * other mods are carried over.
 */
#include "mods/option_choices.h"

#include <algorithm>
#include <charconv>

#include "core/sections.h"
#include "mods/mod_context.h"

namespace vorlix {
namespace {

std::string choice_marker(int number) {
    return "//Option_ID:" + std::to_string(number);
}

}  // namespace

std::optional<ModChoices> read_mod_choices(const TextList& choices_file, std::string_view mod_id) {
    const std::optional<size_t> begin = find_line(choices_file, mod_begin_marker(mod_id));
    if (!begin) {
        return std::nullopt;
    }
    const std::string end_marker = mod_end_marker(mod_id);
    const auto end = std::find(choices_file.begin() + static_cast<std::ptrdiff_t>(*begin),
                               choices_file.end(), end_marker);
    if (end == choices_file.end()) {
        return std::nullopt;
    }
    const size_t last = static_cast<size_t>(end - choices_file.begin());
    ModChoices choices;
    for (size_t position = *begin; position <= last; ++position) {
        for (int number = 1; number <= k_max_options; ++number) {
            if (choices_file[position] == choice_marker(number) &&
                position + 1 < choices_file.size()) {
                // The next line is taken whatever it holds: a marker directly before the END line
                // gets the END text as its choice, which parse_choice() then rejects.
                choices[static_cast<size_t>(number - 1)] = choices_file[position + 1];
            }
        }
    }
    return choices;
}

std::optional<int> parse_choice(std::string_view text) {
    // from_chars accepts a minus but no plus, so one plus is removed here: `+5` gives 5. `+-3`
    // keeps its plus and fails, as do `++5`, a lone `+` and an empty text.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void write_mod_choices(TextList& choices_file, std::string_view mod_id,
                       std::vector<OptionChoice> choices) {
    // The sort is stable, so of two choices for the same option the one given later is also
    // written later, and that one wins when the block is read.
    std::stable_sort(
        choices.begin(), choices.end(),
        [](const OptionChoice& a, const OptionChoice& b) { return a.number < b.number; });
    std::vector<std::string> entries;
    for (const OptionChoice& choice : choices) {
        entries.push_back(choice_marker(choice.number));
        entries.push_back(std::to_string(choice.item));
    }
    replace_block(choices_file, mod_begin_marker(mod_id), mod_end_marker(mod_id), entries);
}

void save_mod_choices(const std::filesystem::path& file, std::string_view mod_id,
                      const std::vector<OptionChoice>& choices) {
    std::error_code error;
    TextList lines = std::filesystem::exists(file, error) ? load_text_list(file) : TextList();
    write_mod_choices(lines, mod_id, choices);
    save_text_list(file, lines);
}

void create_empty_choices_file(const std::filesystem::path& file) {
    save_text_list(file, {});
}

std::filesystem::path xvm_choices_path(const LocalData& data, std::string_view mod_id, int page) {
    require_plain_name("mod id", mod_id);
    // The file name equals that of the page's catalog; only the options folder keeps the two
    // apart.
    return data.folder() / local_files::k_options_folder /
           (std::string(mod_id) + "_XVM_" + std::to_string(page) + ".txt");
}

}  // namespace vorlix
