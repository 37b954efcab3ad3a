#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// Splits a catalog record at commas, the way the catalogs have always been read:
// - leading and trailing blanks stay part of a field;
// - empty fields are dropped, so ",," closes up and later fields move forward;
// - a ' or " starts a quoted run up to the next equal character (or the end of the line) in which
//   commas do not separate; the quote characters stay in the field, and a quote of the other kind
//   inside the run is an ordinary character.
// A field therefore can never hold a comma, and one stray apostrophe swallows the rest of the line.
std::vector<std::string> split_record(std::string_view line);

}  // namespace vorlix
