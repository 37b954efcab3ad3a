#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language_keys.h"
#include "core/text_list.h"

namespace vorlix {

class LocalData;

// languages.txt: lines 0 to 14 name the languages on offer (an empty line is an unused slot),
// then one block per language: "<name>-START", key and value line pairs, "<name>-ENDE".
inline constexpr std::size_t k_language_name_lines = 15;
inline constexpr std::string_view k_language_block_start_suffix = "-START";
inline constexpr std::string_view k_language_block_end_suffix = "-ENDE";

// Read as UTF-8: a byte-order mark is dropped so that it does not become part of the first
// language name. Throws vorlix::Error naming the file when it cannot be read.
TextList load_language_table(const std::filesystem::path& file);

// The language list: the non-empty lines among lines 0 to 14, in order.
std::vector<std::string> available_languages(const TextList& table);

// Index of the line "<language>-START".
std::optional<std::size_t> language_block_start(const TextList& table, std::string_view language);

// What one language walk met. Only keys met are set: a control whose key is missing keeps the
// text it has (see merge_into) or, shown from these texts alone, its designed one.
struct LanguageTexts {
    // Control and window captions by key text, which is the GUI's name for the control.
    std::map<std::string, std::string, std::less<>> captions;
    // The lines after "//MainCat1-35" in category order, "empty" slots included, so that they
    // pair by position with the category keys that skip the same slots. Empty when the key was
    // not met: the radio group is cleared before every walk.
    TextList category_captions;
    // In the order met; the box is cleared before every walk.
    TextList bug_categories;
    std::array<std::optional<std::string>, k_uninstall_reason_count> uninstall_reasons;
    std::array<std::optional<std::string>, k_display_mode_item_count> display_modes;
    std::map<StoredMessage, std::string> messages;
    std::optional<std::string> new_profile_entry;
    std::optional<std::string> mods_counter_prefix;
    std::optional<std::string> skins_counter_prefix;
    // When set, the caller writes it with write_updater_label.
    std::optional<std::string> updater_label;

    // The category radio group's items: category_captions without the "empty" slots.
    std::vector<std::string> visible_category_captions() const;

    // The stored text, or the designed text when no language has supplied one.
    std::string message_or(StoredMessage which, std::string_view designed) const;
    // The caption of `key`, or the designed text when no language has supplied one.
    std::string caption_or(std::string_view key, std::string_view designed) const;
};

// Walks the block that starts at `start_line` (the "<language>-START" line). The walk begins at
// the next line and moves one line at a time, so a value line is tested as a key in its turn; a
// line equal to a key takes the next line as its value ("//MainCat1-35" the next 34). It ends at
// the first "<settings_language>-ENDE" after its beginning (settings_language is line 0 of the
// local settings) or at the end of the table; a value never comes from that line or beyond, so
// a key with its value missing is passed over and a short category list is taken as it is.
// Without a start line (the language has no block) the walk begins at the top of the table and
// applies every key of every block, the last value met winning; bug categories, appended in
// the order met, then come from every block.
LanguageTexts apply_language(const TextList& table, std::optional<std::size_t> start_line,
                             std::string_view settings_language);

// apply_language for the block of `language`, which is also line 0 of the local settings.
LanguageTexts apply_language_by_name(const TextList& table, std::string_view language);

// Keys met in `next` replace their value in `previous`, all others keep it; the category
// captions and the bug categories, which every walk clears first, are replaced as a whole.
void merge_into(LanguageTexts& previous, const LanguageTexts& next);

// A click on the language list: `language` becomes line 0 of the local settings list held in
// memory (saved with the next settings save), then its block is walked. The caller empties the
// mod editor's two category radio groups, shows the result in place of the texts shown before,
// writes the updater label, sets the counters (mods_counter_text, skins_counter_text), selects
// the language in the profile window's language box and applies the display settings again,
// since the display-mode items were rewritten; it ignores any failure. Throws vorlix::Error when
// the list is too short to hold line 0.
LanguageTexts change_language(const TextList& table, TextList& local_settings,
                              std::string_view language);

// Writes `label` as the only line of updaterstring.txt, replacing what was there. Throws
// vorlix::Error when the file cannot be written.
void write_updater_label(const LocalData& data, const std::string& label);

// The prefix and the number of files below inf_active\<profile>, any depth. "0" without a
// profile, when its folder is missing, or when the name would reach outside inf_active. Throws
// vorlix::Error when a folder cannot be read.
std::string mods_counter_text(std::string_view prefix, const LocalData& data,
                              const std::optional<std::string>& profile);

// The prefix and the number of lines of Fav.skin; "0" when the file is missing or the profile
// line (line 1 of the local settings) is "none". Throws vorlix::Error when Fav.skin cannot be
// read.
std::string skins_counter_text(std::string_view prefix, const LocalData& data,
                               std::string_view profile_line);

// The system language name is taken as Windows gives it: at most 50 characters.
inline constexpr std::size_t k_system_language_name_max_chars = 50;

// The first 50 characters (code points) of a UTF-8 name.
std::string cap_system_language_name(std::string_view name);

// The item of the language list that follows the system language, or nothing when it is
// already selected or the system language has no language here. `selected_item` is the text of
// the selected item (empty when none is). The positions are fixed: 0 German, 1 English,
// 2 Russian, 3 Dutch.
std::optional<std::size_t> select_windows_language(std::string_view system_language_name,
                                                   std::string_view selected_item);

}  // namespace vorlix
