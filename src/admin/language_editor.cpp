/*
 * Edits the language table, a list of lines in which each language has a block between two marker
 * lines and a key line starting with "//" is followed by its value. Every operation first locates
 * the block by its markers, then works on line indexes inside it. The reference block decides
 * which keys exist: comparison sorts them into missing and translated, and a refusal check uses
 * that result before set_translation changes anything. save_translation wraps the change in a
 * download, an upload and the update of the local copy.
 */
#include "admin/language_editor.h"

#include <algorithm>
#include <cstddef>

#include "admin/admin_session.h"
#include "core/file_ops.h"
#include "core/language_table.h"
#include "core/local_data.h"
#include "net/ftp_connection.h"
#include "platform/error.h"

namespace vorlix {
namespace {

constexpr std::string_view k_category_key = "//MainCat1-35";

struct BlockRange {
    std::size_t start = 0;
    // The end marker's line.
    std::size_t end = 0;
};

std::optional<BlockRange> find_block(const TextList& table, std::string_view language) {
    const std::string start_line =
        std::string(language) + std::string(k_language_block_start_suffix);
    const std::string end_line = std::string(language) + std::string(k_language_block_end_suffix);
    const auto start = std::find(table.begin(), table.end(), start_line);
    if (start == table.end()) {
        return std::nullopt;
    }
    // The search for the end starts at the start marker, so an end marker lying before it does not
    // count. A block with just one of its markers is treated as absent.
    const auto end = std::find(start, table.end(), end_line);
    if (end == table.end()) {
        return std::nullopt;
    }
    return BlockRange{static_cast<std::size_t>(start - table.begin()),
                      static_cast<std::size_t>(end - table.begin())};
}

// For callers that cannot go on without the block; find_block is used where its absence has an
// ordinary answer.
BlockRange require_block(const TextList& table, std::string_view language) {
    const std::optional<BlockRange> block = find_block(table, language);
    if (!block) {
        throw Error("languages.txt has no block " + std::string(language) + "-START to " +
                    std::string(language) + "-ENDE");
    }
    return *block;
}

bool is_key_line(std::string_view line) {
    return line.starts_with("//");
}

// The index of the key line inside the block, after the start marker.
std::optional<std::size_t> key_index(const TextList& table, const BlockRange& block,
                                     std::string_view key) {
    // Both marker lines are left out, and the first match wins. Staying inside the block matters
    // because the same key line appears in other languages' blocks too.
    for (std::size_t index = block.start + 1; index < block.end; ++index) {
        if (table[index] == key) {
            return index;
        }
    }
    return std::nullopt;
}

bool is_block_marker(std::string_view line) {
    return line.ends_with(k_language_block_start_suffix) ||
           line.ends_with(k_language_block_end_suffix);
}

}  // namespace

LanguageKeyLists compare_with_reference(const TextList& table, std::string_view language) {
    const BlockRange reference = require_block(table, k_reference_language);
    const BlockRange target = require_block(table, language);
    LanguageKeyLists lists;
    // The marker lines are walked as well but do not begin with "//", so they land in neither
    // list. Comparing the reference language with itself puts every key under translated.
    for (std::size_t index = reference.start; index <= reference.end; ++index) {
        const std::string& line = table[index];
        if (is_key_line(line)) {
            (key_index(table, target, line) ? lists.translated : lists.missing).push_back(line);
        }
    }
    return lists;
}

std::string language_value(const TextList& table, std::string_view language, std::string_view key) {
    const std::optional<BlockRange> block = find_block(table, language);
    if (!block) {
        return {};
    }
    const std::optional<std::size_t> index = key_index(table, *block, key);
    // A key on the last line before the end marker has no value; without this bound the marker
    // itself would be returned as the translation.
    return index && *index + 1 < block->end ? table[*index + 1] : std::string();
}

std::optional<std::string> translation_refusal(const TextList& table, std::string_view language,
                                               std::string_view key, std::string_view text) {
    // Tested first so that a missing language gives a refusal text; compare_with_reference would
    // throw. A missing reference block still throws from there.
    if (!find_block(table, language)) {
        return "languages.txt has no block for " + std::string(language);
    }
    const LanguageKeyLists keys = compare_with_reference(table, language);
    // The two lists together hold every reference key, so a key in neither is unknown to the
    // reference block.
    const bool known =
        std::find(keys.missing.begin(), keys.missing.end(), key) != keys.missing.end() ||
        std::find(keys.translated.begin(), keys.translated.end(), key) != keys.translated.end();
    if (!known) {
        return "\"" + std::string(key) + "\" is no key of the German block";
    }
    if (key == k_category_key) {
        return std::string(k_category_key) +
               " holds the 34 category captions: edit them in languages.txt itself";
    }
    // A line break inside the text would become extra lines once the table is saved and shift what
    // follows the key.
    if (text.find_first_of("\r\n") != std::string_view::npos) {
        return std::string("a translation is one line");
    }
    // Such a value would break later searches: a text ending like a marker could be taken for the
    // edge of a block. An empty text passes.
    if (is_key_line(text) || is_block_marker(text)) {
        return "\"" + std::string(text) + "\" would be read as a key or a block marker";
    }
    return std::nullopt;
}

void set_translation(TextList& table, std::string_view language, std::string_view key,
                     std::string_view text) {
    // The check runs before the table is touched, so a refused change leaves it as it was.
    if (const std::optional<std::string> refusal =
            translation_refusal(table, language, key, text)) {
        throw Error(*refusal);
    }
    const BlockRange block = require_block(table, language);
    // The copy runs from the start marker up to, but not including, the end marker, which is added
    // again after the new pair.
    TextList moved(table.begin() + static_cast<std::ptrdiff_t>(block.start),
                   table.begin() + static_cast<std::ptrdiff_t>(block.end));
    // Index 0 is the start marker and is skipped. The old key goes together with its value; when
    // the key is the last line there is no value, and the minimum keeps the erase within the list.
    for (std::size_t index = 1; index < moved.size(); ++index) {
        if (moved[index] == key) {
            const std::size_t pair_end = std::min(index + 2, moved.size());
            moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(index),
                        moved.begin() + static_cast<std::ptrdiff_t>(pair_end));
            break;
        }
    }
    moved.push_back("");
    moved.emplace_back(key);
    moved.emplace_back(text);
    // The end marker is read by its old index, so this must come before the erase. With start,
    // "//A", "old", end, the rebuilt block is start, an empty line, "//A", "new", end. Key and
    // text are copied by now too, so they may refer to lines of the table.
    moved.push_back(table[block.end]);
    table.erase(table.begin() + static_cast<std::ptrdiff_t>(block.start),
                table.begin() + static_cast<std::ptrdiff_t>(block.end) + 1);
    table.insert(table.end(), moved.begin(), moved.end());
}

TextList save_translation(AdminSession& session, const std::filesystem::path& local_copy,
                          std::string_view language, std::string_view key, std::string_view text) {
    const std::string server_name(local_files::k_language_table);
    // Fetching first bases the change on the server's current table, so strings saved there since
    // the last download are kept.
    session.connection().get(server_name, local_copy);
    TextList table = load_language_table(local_copy);
    set_translation(table, language, key, text);
    // The working copy takes the change only once the server has it: a failed upload leaves the
    // copy as the server's, so the editor's lists never show a string that was not saved.
    const std::filesystem::path upload = local_copy.parent_path() / "languagesUP.txt";
    save_text_list(upload, table);
    session.replace_file(upload, server_name);
    move_path(upload, local_copy);
    return table;
}

}  // namespace vorlix
