/*
 * Turns the lines of the language table into a LanguageTexts and lays one such set over another. A
 * block is found by its start line and walked downwards: non-empty lines are looked up as keys,
 * and what follows a match goes to the field chosen by the key's effect. The walk only collects;
 * merging the result and writing the updater label are separate calls. Other functions build
 * counter texts from files on disk and map the system language to a list item. No state is kept
 * between calls.
 */
#include "core/language_table.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "core/codec.h"
#include "core/file_bytes.h"
#include "core/file_ops.h"
#include "core/local_data.h"
#include "core/local_settings.h"
#include "core/paths.h"
#include "core/sections.h"

namespace vorlix {
namespace {

// A key met twice in one walk overwrites its earlier value, except for bug categories, where each
// occurrence adds an entry.
void apply_value(LanguageTexts& texts, const LanguageKey& key, const std::string& value) {
    switch (key.effect) {
        case KeyEffect::control_caption:
        case KeyEffect::window_caption:
            texts.captions.insert_or_assign(std::string(key.key), value);
            break;
        case KeyEffect::new_profile_entry:
            texts.new_profile_entry = value;
            break;
        case KeyEffect::mods_counter_prefix:
            texts.mods_counter_prefix = value;
            break;
        case KeyEffect::skins_counter_prefix:
            texts.skins_counter_prefix = value;
            break;
        case KeyEffect::display_mode_item:
            // The checked access makes an index outside the array throw std::out_of_range instead
            // of writing past it; valid indexes here are 0 and 1.
            texts.display_modes.at(key.index) = value;
            break;
        case KeyEffect::uninstall_reason:
            texts.uninstall_reasons.at(key.index) = value;
            break;
        case KeyEffect::bug_category:
            texts.bug_categories.push_back(value);
            break;
        case KeyEffect::stored_message:
            texts.messages.insert_or_assign(key.message, value);
            break;
        case KeyEffect::updater_label:
            texts.updater_label = value;
            break;
        case KeyEffect::category_captions:
            // Takes several lines; the walk handles it.
            break;
    }
}

// Presence decides, not content: an empty string that was set still replaces the previous text.
template <typename T>
void keep_if_set(std::optional<T>& previous, const std::optional<T>& next) {
    if (next) {
        previous = next;
    }
}

// Separators are refused first, because a name such as "a/b" could stay inside the parent folder
// and yet point deeper than one profile.
bool is_profile_folder_name(std::string_view name) {
    return name.find_first_of("/\\") == std::string_view::npos &&
           is_confined_relative_path(name, PathPolicy::strict);
}

std::string with_count(std::string_view prefix, std::size_t count) {
    return std::string(prefix) + std::to_string(count);
}

}  // namespace

TextList load_language_table(const std::filesystem::path& file) {
    return split_lines(strip_utf8_bom(read_file_bytes(file)));
}

std::vector<std::string> available_languages(const TextList& table) {
    std::vector<std::string> languages;
    // The minimum keeps a table shorter than 15 lines from being read past its end.
    const std::size_t count = std::min(table.size(), k_language_name_lines);
    for (std::size_t i = 0; i < count; ++i) {
        if (!table[i].empty()) {
            // Skipped slots close up: the lines "German", "", "Dutch" put Dutch at position 1, so
            // a position here is not a table line number.
            languages.push_back(table[i]);
        }
    }
    return languages;
}

std::optional<std::size_t> language_block_start(const TextList& table, std::string_view language) {
    return find_line(table, std::string(language) + std::string(k_language_block_start_suffix));
}

std::vector<std::string> LanguageTexts::visible_category_captions() const {
    std::vector<std::string> visible;
    // Copies instead of erasing, since category_captions must keep its slots: from "A", "empty",
    // "B" the second visible item belongs to slot 2.
    std::copy_if(category_captions.begin(), category_captions.end(), std::back_inserter(visible),
                 [](const std::string& caption) { return caption != k_empty_category_caption; });
    return visible;
}

std::string LanguageTexts::message_or(StoredMessage which, std::string_view designed) const {
    const auto found = messages.find(which);
    return found == messages.end() ? std::string(designed) : found->second;
}

std::string LanguageTexts::caption_or(std::string_view key, std::string_view designed) const {
    const auto found = captions.find(key);
    return found == captions.end() ? std::string(designed) : found->second;
}

LanguageTexts apply_language(const TextList& table, std::optional<std::size_t> start_line,
                             std::string_view settings_language) {
    // With the start line at 20 the walk begins at 21. A start line that ends the table gives
    // begin == table.size(), so both loops below do nothing.
    const std::size_t begin = start_line ? *start_line + 1 : 0;
    const std::string end_marker =
        std::string(settings_language) + std::string(k_language_block_end_suffix);
    std::size_t end = begin;
    while (end < table.size() && table[end] != end_marker) {
        ++end;
    }

    LanguageTexts texts;
    for (std::size_t i = begin; i < end; ++i) {
        // A match does not move i past its value, so the value line is looked up in the next
        // round.
        const LanguageKey* key = table[i].empty() ? nullptr : find_language_key(table[i]);
        if (key == nullptr) {
            continue;
        }
        if (key->effect == KeyEffect::category_captions) {
            // A second list (a walk through every block) replaces the first rather than adding
            // to it: the captions must pair one to one with the category keys.
            const std::size_t last = std::min(end, i + 1 + k_category_caption_count);
            texts.category_captions.assign(table.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                           table.begin() + static_cast<std::ptrdiff_t>(last));
        } else if (i + 1 < end) {
            apply_value(texts, *key, table[i + 1]);
        }
    }
    return texts;
}

LanguageTexts apply_language_by_name(const TextList& table, std::string_view language) {
    return apply_language(table, language_block_start(table, language), language);
}

// Captions and messages of an earlier language survive where the new one lacks the key, whereas an
// empty category or bug list in `next` empties the one in `previous`.
void merge_into(LanguageTexts& previous, const LanguageTexts& next) {
    for (const auto& [key, value] : next.captions) {
        previous.captions.insert_or_assign(key, value);
    }
    previous.category_captions = next.category_captions;
    previous.bug_categories = next.bug_categories;
    for (std::size_t i = 0; i < previous.uninstall_reasons.size(); ++i) {
        keep_if_set(previous.uninstall_reasons[i], next.uninstall_reasons[i]);
    }
    for (std::size_t i = 0; i < previous.display_modes.size(); ++i) {
        keep_if_set(previous.display_modes[i], next.display_modes[i]);
    }
    for (const auto& [which, text] : next.messages) {
        previous.messages.insert_or_assign(which, text);
    }
    keep_if_set(previous.new_profile_entry, next.new_profile_entry);
    keep_if_set(previous.mods_counter_prefix, next.mods_counter_prefix);
    keep_if_set(previous.skins_counter_prefix, next.skins_counter_prefix);
    keep_if_set(previous.updater_label, next.updater_label);
}

LanguageTexts change_language(const TextList& table, TextList& local_settings,
                              std::string_view language) {
    // Runs before the walk, so a settings list that is too short throws before any text is
    // collected.
    set_language_line(local_settings, language);
    return apply_language_by_name(table, language);
}

void write_updater_label(const LocalData& data, const std::string& label) {
    save_text_list(data.path(local_files::k_updater_texts), {label});
}

std::string mods_counter_text(std::string_view prefix, const LocalData& data,
                              const std::optional<std::string>& profile) {
    if (!profile || !is_profile_folder_name(*profile)) {
        return with_count(prefix, 0);
    }
    const auto folder = confined_path(data.path(local_files::k_installed_lists_folder), *profile,
                                      PathPolicy::strict);
    std::error_code error;
    // The error code turns a missing or unreadable path into false, which leads to the count 0
    // instead of an exception.
    if (!folder || !std::filesystem::is_directory(*folder, error)) {
        return with_count(prefix, 0);
    }
    std::vector<std::string> files;
    list_files(*folder, files, true, "*.*");
    return with_count(prefix, files.size());
}

std::string skins_counter_text(std::string_view prefix, const LocalData& data,
                               std::string_view profile_line) {
    const std::filesystem::path favourites = data.path(local_files::k_favourite_skins);
    std::error_code error;
    // "none" is tested first, so without a profile the disk is not touched.
    if (profile_line == local_settings_value::k_none ||
        !std::filesystem::exists(favourites, error)) {
        return with_count(prefix, 0);
    }
    return with_count(prefix, load_text_list(favourites).size());
}

std::string cap_system_language_name(std::string_view name) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. The count is
        // compared before it is raised, so the cut falls at the first byte of character 51: after
        // 50 two-byte letters, at i == 100, never inside a character.
        if (!continuation && chars++ == k_system_language_name_max_chars) {
            return std::string(name.substr(0, i));
        }
    }
    return std::string(name);
}

// An empty result covers both a system language without a rule and a language already selected.
// With "Deutsch (Schweiz)", a selected "English" gives item 0 and a selected "German" gives
// nothing.
std::optional<std::size_t> select_windows_language(std::string_view system_language_name,
                                                   std::string_view selected_item) {
    struct Rule {
        std::string_view system_name;
        std::string_view language;
        std::size_t item;
    };
    // "English (Vereinigte Staaten)" (US English named in German) is meant to choose German.
    static constexpr Rule k_rules[] = {
        {"Deutsch (Deutschland)", "German", 0},        {"Deutsch (Schweiz)", "German", 0},
        {"English (Vereinigte Staaten)", "German", 0}, {"English (United States)", "English", 1},
        {"Nederlands (Nederland)", "Dutch", 3},        {"Русский (Россия)", "Russian", 2},
    };
    const std::string name = cap_system_language_name(system_language_name);
    for (const Rule& rule : k_rules) {
        // The whole name must match, region included, so another region of the same language needs
        // its own rule.
        if (name == rule.system_name) {
            if (selected_item == rule.language) {
                return std::nullopt;
            }
            return rule.item;
        }
    }
    return std::nullopt;
}

}  // namespace vorlix
