#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vorlix {

class CodePage;

// A file's lines without their line ends. The program's data files are such lists, loaded whole
// and saved whole. In memory a line is UTF-8 text, except where a list is explicitly the file's raw
// bytes (split_lines, the overloads without a code page on a file that is not UTF-8).
using TextList = std::vector<std::string>;

// Splits at CR LF, LF or a lone CR; a line end after the last line adds no empty line. The bytes of
// each line are kept as they are (no decoding, a byte-order mark stays in line 0).
TextList split_lines(std::string_view bytes);

// Joins the lines with CR LF after every line, as the Windows program writes them.
std::string join_lines(const TextList& lines);

// What load_text_list does with a UTF-8 byte-order mark at the start of a file: the game's own
// files keep every byte; for a file whose lines are compared with keys, an editor's mark is no
// part of the first line.
enum class ByteOrderMark { keep, drop };

// Throws vorlix::Error naming the file when it cannot be read.
TextList load_text_list(const std::filesystem::path& file,
                        ByteOrderMark mark = ByteOrderMark::keep);

// Saves atomically (a crash leaves the old file or the new one).
void save_text_list(const std::filesystem::path& file, const TextList& lines);

// A file in the game's 8-bit code page, as UTF-8 lines and back. Every byte decodes and encodes
// back to itself, so a list read and saved again keeps the file as it was.
TextList load_text_list(const std::filesystem::path& file, const CodePage& code_page);
// The same for a file that may also be UTF-8 or UTF-16 with a byte-order mark (decode_marked_text),
// as a text editor may have saved it.
TextList load_marked_text_list(const std::filesystem::path& file, const CodePage& code_page);
// The file's bytes: each line in the code page, CR LF after it. Throws vorlix::Error when a line
// has a character the code page cannot hold.
std::string encode_text_list(const TextList& lines, const CodePage& code_page);
// Throws vorlix::Error, before anything is written, when a line has a character the code page
// cannot hold.
void save_text_list(const std::filesystem::path& file, const TextList& lines,
                    const CodePage& code_page);

// UTF-8 lines saved as UTF-16 little-endian with a byte-order mark, CR LF after every line, as the
// bug reports and the uninstall statistic are kept; read back with load_marked_text_list.
void save_utf16_text_list(const std::filesystem::path& file, const TextList& lines);

}  // namespace vorlix
