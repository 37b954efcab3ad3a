#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_list.h"

namespace vorlix {

// Marker-delimited blocks in text lists: a start marker line, entry lines, an end marker line.

enum class LineMatch {
    exact,
    ignore_case,  // ASCII letters only; the option catalog's block markers are matched this way
};

// Index of the first line equal to text.
std::optional<size_t> find_line(const TextList& lines, std::string_view text,
                                LineMatch match = LineMatch::exact);

// The lines strictly between the first start marker and the first end marker, without empty
// lines. Empty when either marker is missing or the first end marker comes before the first start
// marker.
std::vector<std::string> section_entries(const TextList& lines, std::string_view start_marker,
                                         std::string_view end_marker);

// Deletes every block of these markers, markers included. A marker that has no partner (a start
// with no end after it, an end before any start) is deleted alone and the lines around it stay:
// it is unknown where such a block ends, and guessing would lose lines that belong elsewhere.
// Afterwards neither marker occurs in the list.
void remove_block(TextList& lines, std::string_view start_marker, std::string_view end_marker);

// remove_block, then appends the start marker, the entries and the end marker at the end, so that
// the new block is the one section_entries finds.
void replace_block(TextList& lines, std::string_view start_marker, std::string_view end_marker,
                   const std::vector<std::string>& new_entries);

}  // namespace vorlix
