/*
 * Finds, reads, deletes and rewrites marker-delimited blocks by searching the list from its front.
 * Reading looks up the first start and the first end independently, whereas removal pairs a start
 * with the next end after it. Replacing removes the old blocks before it appends, so the new
 * block's markers are the first ones found.
 */
#include "core/sections.h"

#include "platform/ascii.h"

#include <algorithm>
#include <iterator>

namespace vorlix {
namespace {

bool line_matches(std::string_view line, std::string_view text, LineMatch match) {
    if (match == LineMatch::exact) {
        return line == text;
    }
    return equals_ignoring_ascii_case(line, text);
}

}  // namespace

std::optional<size_t> find_line(const TextList& lines, std::string_view text, LineMatch match) {
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line_matches(line, text, match);
    });
    if (found == lines.end()) {
        return std::nullopt;
    }
    return static_cast<size_t>(found - lines.begin());
}

std::vector<std::string> section_entries(const TextList& lines, std::string_view start_marker,
                                         std::string_view end_marker) {
    const std::optional<size_t> start = find_line(lines, start_marker);
    const std::optional<size_t> end = find_line(lines, end_marker);
    std::vector<std::string> entries;
    // For the lines end, start, a, end the indexes are 1 and 0, so nothing is returned although a
    // full block follows.
    if (!start || !end || *start >= *end) {
        return entries;
    }
    std::copy_if(lines.begin() + *start + 1, lines.begin() + *end, std::back_inserter(entries),
                 [](const std::string& line) { return !line.empty(); });
    return entries;
}

void remove_block(TextList& lines, std::string_view start_marker, std::string_view end_marker) {
    // The search starts over in each pass because erasing shifts the indexes. With start, a,
    // start, b, end the first start pairs with the end, and the inner start goes with the block.
    while (const std::optional<size_t> start = find_line(lines, start_marker)) {
        const auto end = std::find(lines.begin() + *start + 1, lines.end(), end_marker);
        // No end follows the first start, so no later start can have one either.
        if (end == lines.end()) {
            break;
        }
        lines.erase(lines.begin() + *start, end + 1);
    }
    std::erase_if(
        lines, [&](const std::string& line) { return line == start_marker || line == end_marker; });
}

void replace_block(TextList& lines, std::string_view start_marker, std::string_view end_marker,
                   const std::vector<std::string>& new_entries) {
    remove_block(lines, start_marker, end_marker);
    lines.emplace_back(start_marker);
    lines.insert(lines.end(), new_entries.begin(), new_entries.end());
    lines.emplace_back(end_marker);
}

}  // namespace vorlix
