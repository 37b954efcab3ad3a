/*
 * Cuts catalog text down in steps: a whole catalog to one mod's block, that block to one option's
 * lines, and those lines to items and actions by fixed positions. Both cuts keep their BEGIN and
 * END lines, so an option's positions count from BEGIN at 0 and its last line is a limit, not
 * data. An XVM page file is split into a caption and a catalog that goes through the same steps.
 */
#include "mods/option_catalog.h"

#include <utility>

#include "core/sections.h"
#include "mods/mod_context.h"

namespace vorlix {
namespace {

// The block from the first line matching `begin` to the first line matching `end` after it.
std::optional<TextList> cut_block(const TextList& lines, std::string_view begin,
                                  std::string_view end) {
    const std::optional<size_t> first = find_line(lines, begin, LineMatch::ignore_case);
    if (!first) {
        return std::nullopt;
    }
    // The END search starts after BEGIN, so an END line higher up in the file cannot close the
    // block.
    const TextList rest(lines.begin() + static_cast<std::ptrdiff_t>(*first) + 1, lines.end());
    const std::optional<size_t> last = find_line(rest, end, LineMatch::ignore_case);
    if (!last) {
        return std::nullopt;
    }
    const auto from = lines.begin() + static_cast<std::ptrdiff_t>(*first);
    return TextList(from, from + static_cast<std::ptrdiff_t>(*last) + 2);
}

std::string option_marker(int number, std::string_view suffix) {
    return "//Option_ID:" + std::to_string(number) + std::string(suffix);
}

std::optional<int> item_number_of(std::string_view line) {
    for (int j = 1; j <= k_max_option_items; ++j) {
        if (line == "Option" + std::to_string(j)) {
            return j;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string mod_begin_marker(std::string_view mod_id) {
    return "//MOD_ID:" + std::string(mod_id) + "_BEGIN";
}

std::string mod_end_marker(std::string_view mod_id) {
    return "//MOD_ID:" + std::string(mod_id) + "_END";
}

std::optional<TextList> find_mod_block(const TextList& catalog, std::string_view mod_id) {
    return cut_block(catalog, mod_begin_marker(mod_id), mod_end_marker(mod_id));
}

OptionBlock::OptionBlock(int number, TextList lines) : m_number(number), m_lines(std::move(lines)) {
    // end_position() subtracts 1 from the unsigned size, which would wrap around on an empty list,
    // so the block keeps at least one line.
    if (m_lines.empty()) {
        m_lines.emplace_back();
    }
}

// Reads the END line and everything past it as empty, so callers need no length checks: in the
// block BEGIN, `0`, END the default is `0` and the caption is empty.
std::string OptionBlock::line_at(size_t position) const {
    return position < end_position() ? m_lines[position] : std::string();
}

std::string OptionBlock::default_choice() const {
    return line_at(1);
}

std::string OptionBlock::caption() const {
    return line_at(2);
}

OptionMode OptionBlock::mode() const {
    const std::string mode = line_at(3);
    if (mode == "SR") {
        return OptionMode::string_replace;
    }
    if (mode == "FR") {
        return OptionMode::file_replace;
    }
    return OptionMode::unknown;
}

// Gaps in the numbering close up: `Option1` and `Option3` give captions 0 and 1, so an index here
// need not be the item number minus 1.
std::vector<std::string> OptionBlock::item_captions() const {
    std::vector<std::string> captions;
    for (size_t position = 1; position < end_position(); ++position) {
        if (item_number_of(m_lines[position])) {
            captions.push_back(line_at(position + 1));
        }
    }
    return captions;
}

std::optional<size_t> OptionBlock::find_item(int item_number) const {
    const std::string item_line = "Option" + std::to_string(item_number);
    for (size_t position = 1; position < end_position(); ++position) {
        if (m_lines[position] == item_line) {
            return position;
        }
    }
    return std::nullopt;
}

std::vector<LineReplacement> OptionBlock::line_replacements(size_t item_line) const {
    std::vector<LineReplacement> replacements;
    for (size_t action = 0; action < k_max_option_actions; ++action) {
        const size_t first = item_line + 2 + 3 * action;
        if (first + 2 >= end_position()) {
            break;
        }
        replacements.push_back({m_lines[first], m_lines[first + 1], m_lines[first + 2]});
    }
    return replacements;
}

std::vector<FileCopy> OptionBlock::file_copies(size_t item_line) const {
    std::vector<FileCopy> copies;
    for (size_t action = 0; action < k_max_option_actions; ++action) {
        const size_t first = item_line + 2 + 2 * action;
        if (first + 1 >= end_position()) {
            break;
        }
        copies.push_back({m_lines[first], m_lines[first + 1]});
    }
    return copies;
}

std::optional<OptionBlock> find_option(const TextList& mod_block, int number) {
    std::optional<TextList> lines =
        cut_block(mod_block, option_marker(number, "_BEGIN"), option_marker(number, "_END"));
    if (!lines) {
        return std::nullopt;
    }
    return OptionBlock(number, std::move(*lines));
}

TextList load_option_catalog(const LocalData& data) {
    return load_text_list(data.path(local_files::k_option_catalog));
}

std::filesystem::path xvm_page_path(const LocalData& data, std::string_view mod_id, int page) {
    require_plain_name("mod id", mod_id);
    return data.folder() / (std::string(mod_id) + "_XVM_" + std::to_string(page) + ".txt");
}

bool has_xvm_pages(const LocalData& data, std::string_view mod_id) {
    // The error_code overload turns a failed lookup into false instead of an exception; a bad mod
    // id still throws from xvm_page_path().
    std::error_code error;
    return std::filesystem::exists(xvm_page_path(data, mod_id, 1), error);
}

XvmPage parse_xvm_page(const TextList& page_file) {
    XvmPage page;
    if (!page_file.empty()) {
        page.caption = page_file.front();
        page.catalog.assign(page_file.begin() + 1, page_file.end());
    }
    return page;
}

XvmPage load_xvm_page(const std::filesystem::path& page_file) {
    return parse_xvm_page(load_text_list(page_file));
}

}  // namespace vorlix
