#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_list.h"

namespace vorlix {

class AdminSession;

// The block every other language is translated from.
inline constexpr std::string_view k_reference_language = "German";

// The reference block's keys, split by whether the language's block holds the same key line.
// Keys only the language's block has are not listed.
struct LanguageKeyLists {
    std::vector<std::string> missing;
    std::vector<std::string> translated;
};

// Throws vorlix::Error when the table has no block (both marker lines) for the reference
// language or for `language`.
LanguageKeyLists compare_with_reference(const TextList& table, std::string_view language);

// The line after `key` in the language's block: the German text, or the current translation.
// Empty when the block lacks the key or its value line.
std::string language_value(const TextList& table, std::string_view language, std::string_view key);

// Nothing when `text` may be saved as the value of `key` in the language's block; otherwise why
// not. A value is one line of the block that the language walk tests as a key in its turn, so
// it may not be a key line or a block's marker; a key must be one of the reference block's, and
// "//MainCat1-35", whose value is 34 lines, is not edited one line at a time.
std::optional<std::string> translation_refusal(const TextList& table, std::string_view language,
                                               std::string_view key, std::string_view text);

// The block of `language` rebuilt at the end of the table: its lines without the end marker
// (and without the key's old pair when it had one), an empty line, the key, the text and the end
// marker. The language list and the other blocks keep their places. Throws vorlix::Error when
// translation_refusal refuses or the language has no block.
void set_translation(TextList& table, std::string_view language, std::string_view key,
                     std::string_view text);

// Saving one string: the server's newest languages.txt to `local_copy`, the string set in it,
// put in place of the server's file through a temporary name and then saved as `local_copy`
// (UTF-8). Returns
// the table saved. Throws vorlix::Error (a refusal before anything is sent, or the transfer's
// message).
TextList save_translation(AdminSession& session, const std::filesystem::path& local_copy,
                          std::string_view language, std::string_view key, std::string_view text);

}  // namespace vorlix
