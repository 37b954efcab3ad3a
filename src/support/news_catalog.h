#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_list.h"

namespace vorlix {

namespace net {
class FtpConnection;
}

// The news catalog news/infokatalog<language>.txt: for each entry a marker line "INFO__<n>"
// (n from 1 to 10), then the title, the text file's name and the names of two pictures in
// news/, each picture name replaced by its own word when the entry has none.
inline constexpr std::string_view k_news_marker = "INFO__";
inline constexpr int k_max_news_entries = 10;
inline constexpr std::string_view k_no_first_picture = "NOIMAGE1";
inline constexpr std::string_view k_no_second_picture = "NOIMAGE2";
// Where the catalog is kept in the local data folder; the entries' files sit beside it.
inline constexpr std::string_view k_local_news_catalog = "news\\catalog.txt";

struct NewsEntry {
    int number = 0;
    std::string title;
    std::string text_file;
    std::optional<std::string> first_picture;
    std::optional<std::string> second_picture;

    // The pictures it names, first then second.
    std::vector<std::string> pictures() const;
};

struct NewsCatalog {
    // In the order of their numbers; a number without a marker is left out, so the entries
    // close up.
    std::vector<NewsEntry> entries;
    // Why an entry was left out, one line each (a file name that would leave news/, a marker
    // without its four lines).
    std::vector<std::string> refusals;
};

// The catalog's server name for a display language ("news/infokatalogEnglish.txt").
std::string news_catalog_server_name(const std::string& language);

// Reads the catalog's lines (UTF-8). For each number the first marker counts. The file names
// come from the server: one that is not a plain name (a folder part, "..", a drive, control
// characters) refuses its entry, since the files are stored by that name in the local news folder.
NewsCatalog parse_news_catalog(const TextList& lines);

// The first entry number from 1 to 10 that has no marker yet, or nothing when all are taken.
std::optional<int> free_news_number(const TextList& lines);

// Appends the entry's marker and its four lines, "NOIMAGE1" / "NOIMAGE2" for a missing picture.
void append_news_entry(TextList& lines, const NewsEntry& entry);

// Fetches the entries' files from the server's news/ into `local_folder`: every text file,
// and each picture only when the local copy's size differs from the server's (a missing copy
// counts as different, a changed picture of the same size is kept). Throws vorlix::Error with
// the transfer's message when a download fails.
void fetch_news_files(net::FtpConnection& connection, const std::vector<NewsEntry>& entries,
                      const std::filesystem::path& local_folder);

}  // namespace vorlix
