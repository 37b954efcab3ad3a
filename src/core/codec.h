#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorlix {

// Every conversion between the encodings the data files use. Text inside the program is UTF-8
// bytes in std::string; the 8-bit and UTF-16 forms exist only in files.

inline constexpr std::string_view k_utf8_bom = "\xEF\xBB\xBF";
inline constexpr std::string_view k_utf16le_bom = "\xFF\xFE";

// Strict check: no overlong forms, no surrogates, nothing above U+10FFFF, no truncated sequence.
bool is_valid_utf8(std::string_view bytes);

// Valid UTF-8 for display: each ill-formed piece (a maximal invalid subpart, as Unicode recommends)
// becomes one U+FFFD; valid input comes back unchanged.
std::string sanitize_utf8(std::string_view bytes);

bool has_utf8_bom(std::string_view bytes);
// The bytes without a leading UTF-8 byte-order mark (unchanged when there is none).
std::string strip_utf8_bom(std::string_view bytes);

// UTF-16 little-endian bytes with a leading byte-order mark, as the bug-report and statistic files
// are written. Invalid UTF-8 input becomes U+FFFD.
std::string utf8_to_utf16le_with_bom(std::string_view utf8);

bool has_utf16le_bom(std::string_view bytes);
// Decodes UTF-16 little-endian bytes; a leading byte-order mark is dropped, a missing one is
// accepted. An unpaired surrogate or an odd last byte becomes U+FFFD.
std::string utf16le_to_utf8(std::string_view bytes);

// An 8-bit code page: bytes below 0x80 are ASCII, each byte from 0x80 has one code point.
class CodePage {
public:
    // The code page of that name, compared without case ("windows-1252"); throws vorlix::Error
    // for a name this program has no table for.
    static const CodePage& by_name(std::string_view name);
    // The game's code page when vorlix.ini names none.
    static const CodePage& windows_1252();

    const std::string& name() const { return m_name; }

    // Every byte has a character, so any file decodes and encodes back to the same bytes.
    std::string to_utf8(std::string_view bytes) const;
    // Throws vorlix::Error naming the text and its first character that the code page has no
    // byte for (or that is ill-formed UTF-8): a name stored as '?' could no longer be found.
    std::string from_utf8(std::string_view utf8) const;
    // The reason from_utf8 would refuse `utf8`, or nothing when it can be stored.
    std::optional<std::string> storage_problem(std::string_view utf8) const;

private:
    using HighTable = std::array<char32_t, 128>;
    CodePage(std::string name, const HighTable& high);
    std::optional<char> byte_for(char32_t code_point) const;
    std::string unstorable_message(std::string_view utf8, std::string_view piece,
                                   std::optional<char32_t> code_point) const;

    std::string m_name;
    HighTable m_high;
    std::vector<std::pair<char32_t, char>> m_reverse;  // sorted by code point
};

// A text file as UTF-8: UTF-8 or UTF-16 little-endian when it begins with that byte-order mark
// (the mark dropped), otherwise text in `code_page`.
std::string decode_marked_text(std::string_view bytes, const CodePage& code_page);

}  // namespace vorlix
