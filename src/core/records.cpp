/*
 * Scans a record once, character by character, with the currently open quote as the only state
 * besides the field being built.
 */
#include "core/records.h"

namespace vorlix {

std::vector<std::string> split_record(std::string_view line) {
    std::vector<std::string> fields;
    std::string field;
    char open_quote = 0;
    for (const char c : line) {
        if (open_quote != 0) {
            if (c == open_quote) {
                open_quote = 0;
            }
        } else if (c == ',') {
            // In a,,'b,c' the second comma finds the field empty, so the result is a and 'b,c'.
            if (!field.empty()) {
                fields.push_back(std::move(field));
                field.clear();
            }
            continue;
        } else if (c == '\'' || c == '"') {
            open_quote = c;
        }
        field += c;
    }
    if (!field.empty()) {
        fields.push_back(std::move(field));
    }
    return fields;
}

}  // namespace vorlix
