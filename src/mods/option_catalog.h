#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/local_data.h"
#include "core/text_list.h"

namespace vorlix {

// The option catalog (optionenkatalog.txt) and the XVM page catalogs (<id>_XVM_<n>.txt): mod
// blocks `//MOD_ID:<id>_BEGIN` ... `_END` holding option blocks `//Option_ID:<k>_BEGIN` ... `_END`.
// Block markers match whole lines without regard to letter case; the mode words and the item
// lines `Option<j>` match exactly. All text is kept as the bytes read; only item captions are
// UTF-8, and they are decoded where they are shown.

inline constexpr int k_max_options = 10;
inline constexpr int k_max_option_items = 10;
inline constexpr int k_max_xvm_pages = 10;
inline constexpr int k_max_option_actions = 5;

std::string mod_begin_marker(std::string_view mod_id);
std::string mod_end_marker(std::string_view mod_id);

// The lines of the mod's block, its BEGIN and END lines included; nothing when the catalog has no
// BEGIN line for the mod or no END line after it.
std::optional<TextList> find_mod_block(const TextList& catalog, std::string_view mod_id);

enum class OptionMode {
    string_replace,  // "SR": whole lines of game text files are replaced
    file_replace,    // "FR": files of the mod cache are copied over game files
    unknown,         // any other mode line: the option does nothing
};

// One SR action: a game-relative file, the whole line to find in it and the line that replaces it.
struct LineReplacement {
    std::string file;
    std::string line;
    std::string replacement;
};

// One FR action: a path below the mod cache FILES\<id>\ and a game-relative destination.
struct FileCopy {
    std::string source;
    std::string destination;
};

// One option block, from its BEGIN line (position 0) to its END line.
class OptionBlock {
public:
    OptionBlock(int number, TextList lines);

    int number() const { return m_number; }
    const TextList& lines() const { return m_lines; }

    // Position 1 as read: the 0-based default item; empty when the block is that short.
    std::string default_choice() const;
    // Position 2, the radio group's title, as read.
    std::string caption() const;
    // Position 3.
    OptionMode mode() const;

    // The line after every `Option1` ... `Option10` line, in the order of those lines: the items as
    // the player numbers them. An item line directly before the END line has an empty caption.
    std::vector<std::string> item_captions() const;

    // Position of the first line `Option<item_number>`.
    std::optional<size_t> find_item(int item_number) const;

    // The actions of the item at `item_line`: SR triples start at positions 2, 5, 8, 11 and 14
    // after it, FR pairs at 2, 4, 6, 8 and 10. An item need not fill all five, so the lines after
    // its own (the next item's line, its caption, ...) are read as further actions, which then
    // name files that do not exist; catalogs rely on that. Actions stop where they would reach the
    // END line.
    std::vector<LineReplacement> line_replacements(size_t item_line) const;
    std::vector<FileCopy> file_copies(size_t item_line) const;

private:
    std::string line_at(size_t position) const;
    // Index of the END line: action lines lie before it.
    size_t end_position() const { return m_lines.size() - 1; }

    int m_number;
    TextList m_lines;
};

// Option k of a mod block; nothing when the block has no `//Option_ID:<k>_BEGIN` line or no END
// line after it.
std::optional<OptionBlock> find_option(const TextList& mod_block, int number);

// optionenkatalog.txt of the local data folder. Throws vorlix::Error when it cannot be read.
TextList load_option_catalog(const LocalData& data);

// <id>_XVM_<n>.txt in the local data folder. Throws vorlix::Error for an id that is not a plain
// file name.
std::filesystem::path xvm_page_path(const LocalData& data, std::string_view mod_id, int page);

// A mod has XVM option pages exactly when <id>_XVM_1.txt exists.
bool has_xvm_pages(const LocalData& data, std::string_view mod_id);

// A page file: its first line is the tab caption (as read), the rest is a catalog.
struct XvmPage {
    std::string caption;
    TextList catalog;
};
XvmPage parse_xvm_page(const TextList& page_file);
// Throws vorlix::Error when the file cannot be read.
XvmPage load_xvm_page(const std::filesystem::path& page_file);

}  // namespace vorlix
