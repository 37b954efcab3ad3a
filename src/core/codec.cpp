#include "core/codec.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/ascii.h"
#include "platform/error.h"

namespace vorlix {
namespace {

constexpr char32_t k_replacement = 0xFFFD;

// Reads the code point at pos and moves pos past it. An ill-formed sequence yields nothing and
// moves pos past its maximal subpart only (at least one byte), so decoding resumes at the first
// byte that could start a character.
std::optional<char32_t> next_code_point(std::string_view bytes, size_t& pos) {
    const auto byte_at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte_at(pos++);
    if (lead < 0x80) {
        return lead;
    }
    size_t trail_count = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t code_point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail_count = 1;
        code_point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail_count = 2;
        code_point = lead & 0x0F;
        if (lead == 0xE0) {
            low = 0xA0;  // overlong below U+0800
        } else if (lead == 0xED) {
            high = 0x9F;  // surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail_count = 3;
        code_point = lead & 0x07;
        if (lead == 0xF0) {
            low = 0x90;  // overlong below U+10000
        } else if (lead == 0xF4) {
            high = 0x8F;  // above U+10FFFF
        }
    } else {
        return std::nullopt;
    }
    for (size_t i = 0; i < trail_count; ++i) {
        if (pos >= bytes.size() || byte_at(pos) < low || byte_at(pos) > high) {
            return std::nullopt;
        }
        code_point = (code_point << 6) | (byte_at(pos++) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return code_point;
}

// Where the run of ASCII bytes from `pos` ends. Catalogs are almost all ASCII, and appending a
// run at once instead of byte by byte is what keeps loading them cheap.
size_t ascii_run_end(std::string_view text, size_t pos) {
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) {
        ++pos;
    }
    return pos;
}

void append_utf8(std::string& out, char32_t code_point) {
    const auto put = [&](unsigned value) { out += static_cast<char>(value); };
    if (code_point < 0x80) {
        put(code_point);
    } else if (code_point < 0x800) {
        put(0xC0 | (code_point >> 6));
        put(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        put(0xE0 | (code_point >> 12));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    } else {
        put(0xF0 | (code_point >> 18));
        put(0x80 | ((code_point >> 12) & 0x3F));
        put(0x80 | ((code_point >> 6) & 0x3F));
        put(0x80 | (code_point & 0x3F));
    }
}

void append_utf16le_unit(std::string& out, char32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
}

// Windows-1252 from 0x80. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 control of the same value, as Windows itself decodes them, so a file read
// and written again keeps every byte.
constexpr std::array<char32_t, 128> k_windows_1252_high = [] {
    std::array<char32_t, 128> table{};
    constexpr char32_t k_80_to_9f[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    for (size_t i = 0; i < 32; ++i) {
        table[i] = k_80_to_9f[i];
    }
    for (size_t i = 32; i < 128; ++i) {
        table[i] = static_cast<char32_t>(0x80 + i);  // 0xA0..0xFF equal Latin-1
    }
    return table;
}();

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
    size_t pos = 0;
    while (pos < bytes.size()) {
        if (!next_code_point(bytes, pos)) {
            return false;
        }
    }
    return true;
}

std::string sanitize_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        append_utf8(out, next_code_point(bytes, pos).value_or(k_replacement));
    }
    return out;
}

bool has_utf8_bom(std::string_view bytes) {
    return bytes.starts_with(k_utf8_bom);
}

std::string strip_utf8_bom(std::string_view bytes) {
    if (has_utf8_bom(bytes)) {
        bytes.remove_prefix(k_utf8_bom.size());
    }
    return std::string(bytes);
}

std::string utf8_to_utf16le_with_bom(std::string_view utf8) {
    std::string out(k_utf16le_bom);
    out.reserve(k_utf16le_bom.size() + 2 * utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t code_point = next_code_point(utf8, pos).value_or(k_replacement);
        if (code_point >= 0x10000) {
            const char32_t offset = code_point - 0x10000;
            append_utf16le_unit(out, 0xD800 + (offset >> 10));
            append_utf16le_unit(out, 0xDC00 + (offset & 0x3FF));
        } else {
            append_utf16le_unit(out, code_point);
        }
    }
    return out;
}

bool has_utf16le_bom(std::string_view bytes) {
    return bytes.starts_with(k_utf16le_bom);
}

std::string utf16le_to_utf8(std::string_view bytes) {
    if (has_utf16le_bom(bytes)) {
        bytes.remove_prefix(k_utf16le_bom.size());
    }
    const auto unit_at = [&](size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    };
    const auto is_high = [](char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto is_low = [](char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos + 1 < bytes.size()) {
        const char32_t unit = unit_at(pos);
        pos += 2;
        if (is_high(unit) && pos + 1 < bytes.size() && is_low(unit_at(pos))) {
            append_utf8(out, 0x10000 + ((unit - 0xD800) << 10) + (unit_at(pos) - 0xDC00));
            pos += 2;
        } else if (is_high(unit) || is_low(unit)) {
            append_utf8(out, k_replacement);
        } else {
            append_utf8(out, unit);
        }
    }
    if (pos < bytes.size()) {
        append_utf8(out, k_replacement);
    }
    return out;
}

CodePage::CodePage(std::string name, const HighTable& high)
    : m_name(std::move(name)), m_high(high) {
    for (size_t i = 0; i < m_high.size(); ++i) {
        m_reverse.emplace_back(m_high[i], static_cast<char>(0x80 + i));
    }
    std::sort(m_reverse.begin(), m_reverse.end());
}

const CodePage& CodePage::windows_1252() {
    static const CodePage k_windows_1252("windows-1252", k_windows_1252_high);
    return k_windows_1252;
}

const CodePage& CodePage::by_name(std::string_view name) {
    static const CodePage* const k_known[] = {
        &windows_1252(),
    };
    std::string known_names;
    for (const CodePage* code_page : k_known) {
        if (equals_ignoring_ascii_case(code_page->name(), name)) {
            return *code_page;
        }
        known_names += (known_names.empty() ? "" : ", ") + code_page->name();
    }
    throw Error("unknown code page \"" + std::string(name) + "\" (known: " + known_names + ")");
}

std::string CodePage::to_utf8(std::string_view bytes) const {
    std::string out;
    out.reserve(bytes.size());
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t run_end = ascii_run_end(bytes, pos);
        out.append(bytes.substr(pos, run_end - pos));
        if (run_end < bytes.size()) {
            append_utf8(out, m_high[static_cast<unsigned char>(bytes[run_end]) - 0x80]);
        }
        pos = run_end + 1;
    }
    return out;
}

std::string CodePage::from_utf8(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t run_end = ascii_run_end(utf8, pos);
        out.append(utf8.substr(pos, run_end - pos));
        pos = run_end;
        if (pos == utf8.size()) {
            break;
        }
        const size_t start = pos;
        const std::optional<char32_t> code_point = next_code_point(utf8, pos);
        const std::optional<char> byte = code_point ? byte_for(*code_point) : std::nullopt;
        if (!byte) {
            throw Error(unstorable_message(utf8, utf8.substr(start, pos - start), code_point));
        }
        out += *byte;
    }
    return out;
}

std::optional<std::string> CodePage::storage_problem(std::string_view utf8) const {
    try {
        from_utf8(utf8);
        return std::nullopt;
    } catch (const Error& error) {
        return error.what();
    }
}

std::string CodePage::unstorable_message(std::string_view utf8, std::string_view piece,
                                         std::optional<char32_t> code_point) const {
    if (!code_point) {
        return "\"" + sanitize_utf8(utf8) + "\" is no valid UTF-8 text";
    }
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(*code_point));
    return "\"" + std::string(utf8) + "\" cannot be stored in the code page " + m_name +
           ": it has no character \"" + std::string(piece) + "\" (" + number + ")";
}

std::optional<char> CodePage::byte_for(char32_t code_point) const {
    if (code_point < 0x80) {
        return static_cast<char>(code_point);
    }
    const auto found = std::lower_bound(
        m_reverse.begin(), m_reverse.end(), code_point,
        [](const std::pair<char32_t, char>& entry, char32_t value) { return entry.first < value; });
    if (found != m_reverse.end() && found->first == code_point) {
        return found->second;
    }
    return std::nullopt;
}

std::string decode_marked_text(std::string_view bytes, const CodePage& code_page) {
    if (has_utf8_bom(bytes)) {
        return sanitize_utf8(strip_utf8_bom(bytes));
    }
    if (has_utf16le_bom(bytes)) {
        return utf16le_to_utf8(bytes);
    }
    return code_page.to_utf8(bytes);
}

}  // namespace vorlix
