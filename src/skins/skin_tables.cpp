/*
 * Reads a whole text field as a decimal table position: with table_size 5, "4" gives 4, while "5",
 * "4x" and "" give nothing.
 */
#include "skins/skin_tables.h"

#include <charconv>

namespace vorlix {

std::optional<std::size_t> parse_table_index(std::string_view field, std::size_t table_size) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), index);
    if (error != std::errc() || end != field.data() + field.size() || index >= table_size) {
        return std::nullopt;
    }
    return index;
}

}  // namespace vorlix
