// The language table (languages.txt), on any bytes a server may send: the list of languages, the
// walks through one block or all of them, merging and switching languages.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec.h"
#include "core/language_keys.h"
#include "core/language_table.h"
#include "core/text_list.h"
#include "fuzz_support.h"

namespace {

using vorlix::fuzz::require;

// Every value a walk took is a line of the part it walked.
void check_values_from(const vorlix::LanguageTexts& texts, const vorlix::TextList& walked) {
    // Compares whole lines by their text, so a value that was trimmed or joined on the way would
    // fail as well.
    const auto walked_line = [&](const std::string& value) {
        return std::find(walked.begin(), walked.end(), value) != walked.end();
    };
    for (const auto& [key, value] : texts.captions) {
        require(walked_line(value), "a caption from outside the walked block");
    }
    for (const auto& [which, value] : texts.messages) {
        require(walked_line(value), "a message from outside the walked block");
    }
    for (const std::string& caption : texts.category_captions) {
        require(walked_line(caption), "a category caption from outside the walked block");
    }
    require(texts.category_captions.size() <= vorlix::k_category_caption_count,
            "more category captions than categories");
    // An unset reason passes; only a reason that was found has to come from the walked lines.
    for (const auto& reason : texts.uninstall_reasons) {
        require(!reason || walked_line(*reason), "an uninstall reason from outside the block");
    }
}

// A language's walk takes nothing from its end line or beyond.
void check_language(const vorlix::TextList& table, const std::string& language) {
    // Works out the walked part independently of the walk itself. For the lines A, X-START, b, c,
    // X-ENDE, d and language X, the start is 1, `from` points at b and `end` at X-ENDE, leaving b
    // and c. Without a start line the part begins at the top of the table, and without an end line
    // it runs to the bottom.
    const vorlix::LanguageTexts texts = vorlix::apply_language_by_name(table, language);
    const std::optional<std::size_t> start = vorlix::language_block_start(table, language);
    auto from = table.begin();
    if (start) {
        require(table[*start] == language + "-START", "language_block_start found another line");
        from += static_cast<std::ptrdiff_t>(*start + 1);
    }
    const auto end = std::find(from, table.end(), language + "-ENDE");
    check_values_from(texts, vorlix::TextList(from, end));
    // The result is dropped: the call only has to return without crashing or throwing.
    texts.visible_category_captions();

    // After the merge, each caption of `texts` must have replaced whatever `shown` held under its
    // key. A missing key makes at() throw, which counts as a crash too.
    vorlix::LanguageTexts shown = vorlix::apply_language(table, std::nullopt, language);
    vorlix::merge_into(shown, texts);
    for (const auto& [key, value] : texts.captions) {
        require(shown.captions.at(key) == value, "merge_into kept an older caption");
    }

    vorlix::TextList local_settings{"English", "none"};
    vorlix::change_language(table, local_settings, language);
    require(local_settings.front() == language, "change_language did not set line 0");
}

// Capping may only cut from the end, and must leave valid UTF-8 valid. For a name that is already
// invalid, only the prefix rule is checked.
void check_system_language_name(const std::string& name) {
    const std::string capped = vorlix::cap_system_language_name(name);
    require(name.starts_with(capped), "the capped name is no prefix of the name");
    require(!vorlix::is_valid_utf8(name) || vorlix::is_valid_utf8(capped),
            "capping cut a character in half");
    vorlix::select_windows_language(name, capped);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The byte order mark is removed before splitting, or it would stay attached to the first
    // line.
    const vorlix::TextList table =
        vorlix::split_lines(vorlix::strip_utf8_bom(vorlix::fuzz::input_bytes(data, size)));
    const std::vector<std::string> languages = vorlix::available_languages(table);
    require(languages.size() <= vorlix::k_language_name_lines, "more languages than name lines");
    for (const std::string& language : languages) {
        check_language(table, language);
    }
    // The last line also serves as a language name, which tries names that available_languages did
    // not list. front() and back() need a table that is not empty.
    if (!table.empty()) {
        check_language(table, table.back());
        check_system_language_name(table.front());
    }
    return 0;
}
