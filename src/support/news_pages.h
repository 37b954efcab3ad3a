#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/news_catalog.h"

namespace vorlix {

inline constexpr std::string_view k_no_news_message = "No News available at the Moment";

// One entry as the news window shows it.
struct NewsPage {
    // Empty (number 0) without entries.
    NewsEntry entry;
    // UTF-8, lines joined with '\n'.
    std::string text;
    // The local copies of the pictures that exist.
    std::optional<std::filesystem::path> first_picture;
    std::optional<std::filesystem::path> second_picture;
    // "<position> / <count>".
    std::string label;
};

// The news window's paging over the catalog's entries. A catalog with gaps in its numbers
// ("INFO__1", "INFO__2", "INFO__4") pages over the entries it has, in number order: the pages
// are counted by position, so "Next" never lands on a number that has no entry.
class NewsPages {
public:
    NewsPages() = default;
    explicit NewsPages(std::vector<NewsEntry> entries) : m_entries(std::move(entries)) {}

    std::size_t count() const { return m_entries.size(); }
    // 1-based; 0 while there are no entries.
    std::size_t position() const { return m_entries.empty() ? 0 : m_position; }
    const NewsEntry* current() const;
    // The next entry, after the last one the first again.
    void next();
    // "<position> / <count>", "0 / 0" without entries.
    std::string label() const;

private:
    std::vector<NewsEntry> m_entries;
    std::size_t m_position = 1;
};

// The current entry of `pages` with its text file read from `local_folder` as UTF-8 (a
// byte-order mark dropped, ill-formed bytes shown as U+FFFD). Throws vorlix::Error naming the
// file when the text cannot be read. Without entries: no title, k_no_news_message as the text.
NewsPage read_news_page(const NewsPages& pages, const std::filesystem::path& local_folder);

}  // namespace vorlix
