/*
 * Turns file bytes into lists of lines and back. Loading reads the whole file and passes it
 * through split_lines; saving builds the complete bytes through join_lines before one atomic
 * write. Whether text is converted before or after the split or join differs between the variants,
 * depending on whether line ends are single bytes at that point.
 */
#include "core/text_list.h"

#include "core/codec.h"
#include "core/file_bytes.h"
#include "platform/atomic_file.h"

namespace vorlix {

TextList split_lines(std::string_view bytes) {
    TextList lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        // For "a\r\nb" the CR is at 1, so start becomes 2 and then 3, past the LF; without this
        // step CR LF would yield an extra empty line.
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

std::string join_lines(const TextList& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

TextList load_text_list(const std::filesystem::path& file, ByteOrderMark mark) {
    constexpr std::string_view k_utf8_bom = "\xEF\xBB\xBF";
    const std::string bytes = read_file_bytes(file);
    std::string_view text = bytes;
    // Only the view is shortened; `bytes` stays whole and must outlive it until split_lines has
    // copied the lines.
    if (mark == ByteOrderMark::drop && text.starts_with(k_utf8_bom)) {
        text.remove_prefix(k_utf8_bom.size());
    }
    return split_lines(text);
}

void save_text_list(const std::filesystem::path& file, const TextList& lines) {
    platform::write_file_atomically(file, join_lines(lines));
}

TextList load_text_list(const std::filesystem::path& file, const CodePage& code_page) {
    TextList lines = load_text_list(file);
    for (std::string& line : lines) {
        line = code_page.to_utf8(line);
    }
    return lines;
}

TextList load_marked_text_list(const std::filesystem::path& file, const CodePage& code_page) {
    // Decoded before splitting, because in UTF-16 a line end spans two bytes and a byte search
    // would cut it apart.
    return split_lines(decode_marked_text(read_file_bytes(file), code_page));
}

std::string encode_text_list(const TextList& lines, const CodePage& code_page) {
    TextList bytes;
    bytes.reserve(lines.size());
    for (const std::string& line : lines) {
        bytes.push_back(code_page.from_utf8(line));
    }
    return join_lines(bytes);
}

void save_text_list(const std::filesystem::path& file, const TextList& lines,
                    const CodePage& code_page) {
    platform::write_file_atomically(file, encode_text_list(lines, code_page));
}

void save_utf16_text_list(const std::filesystem::path& file, const TextList& lines) {
    // Joined first, so that the CR LF pairs become UTF-16 along with the text.
    platform::write_file_atomically(file, utf8_to_utf16le_with_bom(join_lines(lines)));
}

}  // namespace vorlix
