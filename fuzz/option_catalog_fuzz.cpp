// The option catalog (mod and option blocks, items and their actions) and the choices files, on
// any bytes a server's catalog or an edited OPT file may hold. The input is read both ways: as a
// catalog and as a choices file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_list.h"
#include "fuzz_support.h"
#include "mods/option_catalog.h"
#include "mods/option_choices.h"
#include "platform/ascii.h"

namespace {

using vorlix::fuzz::require;

constexpr std::string_view k_mod_prefix = "//mod_id:";
constexpr std::string_view k_begin_suffix = "_begin";

// The ids of the mod blocks the catalog opens, as their BEGIN lines spell them.
std::vector<std::string> mod_ids(const vorlix::TextList& lines) {
    // Matching runs on the lowered line, but the id is cut from the line as it stands, so its
    // letter case survives; lowering ASCII letters keeps the length, so the offsets fit both.
    // "//MOD_ID:512_BEGIN" has 18 characters, less 9 of prefix and 6 of suffix, which leaves
    // "512". An id opened twice is listed twice.
    std::vector<std::string> ids;
    for (const std::string& line : lines) {
        const std::string lower = vorlix::ascii_lower(line);
        // Strictly greater, so an id has at least one character and prefix and suffix cannot
        // overlap in a short line.
        if (lower.size() > k_mod_prefix.size() + k_begin_suffix.size() &&
            lower.starts_with(k_mod_prefix) && lower.ends_with(k_begin_suffix)) {
            ids.push_back(line.substr(k_mod_prefix.size(),
                                      line.size() - k_mod_prefix.size() - k_begin_suffix.size()));
        }
    }
    return ids;
}

bool holds_line(const vorlix::TextList& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void check_option(const vorlix::OptionBlock& option) {
    const vorlix::TextList& lines = option.lines();
    require(lines.size() >= 2, "an option block without its BEGIN and END lines");
    // The results are dropped: these calls only have to return on whatever lines the block holds.
    option.default_choice();
    option.caption();
    option.mode();
    require(option.item_captions().size() <= lines.size(), "more item captions than lines");
    for (int item = 1; item <= vorlix::k_max_option_items; ++item) {
        // Numbers the block does not have are normal and are skipped; a found position is an index
        // into lines.
        const std::optional<std::size_t> position = option.find_item(item);
        if (!position) {
            continue;
        }
        // The item line must lie strictly between the first and the last line: in a block of four
        // lines only positions 1 and 2 pass.
        require(*position > 0 && *position + 1 < lines.size(), "an item line outside the block");
        const auto replacements = option.line_replacements(*position);
        const auto copies = option.file_copies(*position);
        require(replacements.size() <= vorlix::k_max_option_actions &&
                    copies.size() <= vorlix::k_max_option_actions,
                "more than five actions");
        for (const vorlix::LineReplacement& action : replacements) {
            // Both texts must equal whole lines of this block byte for byte, so an action that
            // trims a line or reads on into a neighbouring block fails here.
            require(holds_line(lines, action.file) && holds_line(lines, action.replacement),
                    "a line replacement from outside its block");
        }
        for (const vorlix::FileCopy& action : copies) {
            require(holds_line(lines, action.source) && holds_line(lines, action.destination),
                    "a file copy from outside its block");
        }
    }
}

void check_catalog(const vorlix::TextList& lines) {
    for (const std::string& id : mod_ids(lines)) {
        // A BEGIN line alone does not promise a block, so finding none is accepted; only a block
        // that is returned gets checked.
        const std::optional<vorlix::TextList> block = vorlix::find_mod_block(lines, id);
        if (!block) {
            continue;
        }
        // The markers are compared without regard to case because mod_ids accepts a BEGIN line in
        // any case, while the markers built here have their own spelling around the id.
        require(
            block->size() >= 2 &&
                vorlix::equals_ignoring_ascii_case(block->front(), vorlix::mod_begin_marker(id)) &&
                vorlix::equals_ignoring_ascii_case(block->back(), vorlix::mod_end_marker(id)),
            "a mod block that does not run from its BEGIN to its END line");
        for (int number = 1; number <= vorlix::k_max_options; ++number) {
            if (const std::optional<vorlix::OptionBlock> option =
                    vorlix::find_option(*block, number)) {
                check_option(*option);
            }
        }
    }
    const vorlix::XvmPage page = vorlix::parse_xvm_page(lines);
    // The first line becomes the caption and the others the catalog, so five lines must give a
    // caption and four catalog lines. The empty test comes first because front() needs a line.
    require(
        lines.empty() || (page.caption == lines.front() && page.catalog.size() + 1 == lines.size()),
        "an XVM page lost lines");
}

// A choice reads back as the number written for it; any plain decimal in the int range parses.
void check_choice_text(const std::string& text) {
    const std::optional<int> value = vorlix::parse_choice(text);
    // Nine digits reach 999999999 at most, which fits a 32-bit int; ten digits could overflow, so
    // longer texts are not required to parse.
    const bool plain_digits =
        !text.empty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    // Holds in one direction only: "007" must parse, while a signed or longer text may parse or be
    // refused.
    require(value || !plain_digits, "a plain decimal choice did not parse");
    if (value) {
        // Compares numbers, not texts: "007" gives 7, is written as "7" and must give 7 again.
        require(vorlix::parse_choice(std::to_string(*value)) == value,
                "a parsed choice does not read back");
        require(text.find_first_not_of("+-0123456789") == std::string::npos,
                "a choice with other characters parsed");
    }
}

// Choices written for a mod read back as written, whatever else the file held; pairs of the
// input's bytes pick the options and items.
void check_choices_file(const vorlix::TextList& lines, std::string_view bytes) {
    for (const std::string& line : lines) {
        check_choice_text(line);
    }
    std::vector<std::string> ids = mod_ids(lines);
    // One more id that need not have a block in the file, so writing is also tried where nothing
    // is there to replace. The first line serves as it is, whatever characters it holds.
    ids.push_back(lines.empty() ? std::string("512") : lines.front());
    std::vector<vorlix::OptionChoice> choices;
    // Two bytes make one choice; an odd last byte is left out, and 16 choices use up the first 32
    // bytes.
    for (std::size_t i = 0; i + 1 < bytes.size() && choices.size() < 16; i += 2) {
        // The unsigned cast keeps the option number within 1 to k_max_options. The item keeps its
        // sign and lies within -11 to 11: byte 0xFF gives -1, and 0x80 gives -128 % 12 = -8.
        choices.push_back({1 + static_cast<unsigned char>(bytes[i]) % vorlix::k_max_options,
                           static_cast<signed char>(bytes[i + 1]) % 12});
    }
    for (const std::string& id : ids) {
        // A fresh copy for each id, so that the choices written for one mod are not in the file
        // the next one starts from.
        vorlix::TextList file = lines;
        if (const std::optional<vorlix::ModChoices> before = vorlix::read_mod_choices(file, id)) {
            for (const std::string& choice : *before) {
                check_choice_text(choice);
            }
        }
        vorlix::write_mod_choices(file, id, choices);
        // Starts blank instead of from the choices read before, so a write has to replace a mod's
        // old choices, not merge with them. Option 3 goes to slot 2, and when a number comes twice
        // the later choice wins.
        vorlix::ModChoices expected;
        for (const vorlix::OptionChoice& choice : choices) {
            expected[static_cast<std::size_t>(choice.number - 1)] = std::to_string(choice.item);
        }
        require(vorlix::read_mod_choices(file, id) == expected,
                "the choices written do not read back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = vorlix::fuzz::input_bytes(data, size);
    const vorlix::TextList lines = vorlix::split_lines(bytes);
    check_catalog(lines);
    // Gets the raw bytes as well as the lines, since the choices to write are drawn from the
    // bytes.
    check_choices_file(lines, bytes);
    return 0;
}
