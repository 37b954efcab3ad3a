#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/local_data.h"
#include "core/text_list.h"
#include "mods/option_catalog.h"

namespace vorlix {

// The choices files: OPT\<profile>.txt per profile and OPT\<id>_XVM_<n>.txt per XVM page. A mod's
// block is `//MOD_ID:<id>_BEGIN`, then pairs of lines `//Option_ID:<k>` and the chosen item
// (0-based, -1 for none), then `//MOD_ID:<id>_END`. Only this program writes these files, always
// with the markers spelled exactly as here, so they are matched exactly.

// Choice k of a mod at index k - 1, as read; empty where the block has no choice for option k.
using ModChoices = std::array<std::string, k_max_options>;

// For every line `//Option_ID:<k>` from the mod's BEGIN line to its END line, the line after it
// (a later line for the same k wins). Nothing when there is no BEGIN line or no END line after it.
std::optional<ModChoices> read_mod_choices(const TextList& choices_file, std::string_view mod_id);

// A choice as a decimal integer: an optional sign and digits, nothing else. Nothing for any other
// text or a number out of range.
std::optional<int> parse_choice(std::string_view text);

struct OptionChoice {
    int number;  // k, 1..10
    int item;    // 0-based; -1 when nothing is chosen
};

// Deletes the mod's old block (BEGIN to END) and appends the new one at the end, the choices in
// ascending option number.
void write_mod_choices(TextList& choices_file, std::string_view mod_id,
                       std::vector<OptionChoice> choices);

// write_mod_choices on the file (started empty when it does not exist), saved atomically. Throws
// vorlix::Error when it cannot be read or written.
void save_mod_choices(const std::filesystem::path& file, std::string_view mod_id,
                      const std::vector<OptionChoice>& choices);

// An empty choices file, saved atomically.
void create_empty_choices_file(const std::filesystem::path& file);

// OPT\<id>_XVM_<n>.txt. Throws vorlix::Error for an id that is not a plain file name.
std::filesystem::path xvm_choices_path(const LocalData& data, std::string_view mod_id, int page);

}  // namespace vorlix
