#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vorlix {

// The catalog and the server folders use positions in these tables, never the captions.
inline constexpr std::array<std::string_view, 12> k_skin_countries = {
    "China", "Collection", "Czech",  "France", "GB",     "Germany",
    "Italy", "Japan",      "Poland", "Soviet", "Sweden", "USA"};
inline constexpr std::array<std::string_view, 5> k_skin_classes = {"Light", "Medium", "Heavy", "TD",
                                                                   "Arty"};

// A catalog field that must be a decimal index into one of the tables; nothing when it is not.
std::optional<std::size_t> parse_table_index(std::string_view field, std::size_t table_size);

}  // namespace vorlix
