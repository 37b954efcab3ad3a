#include "support/news_pages.h"

#include "core/codec.h"
#include "core/file_bytes.h"
#include "core/file_ops.h"

namespace vorlix {
namespace {

std::optional<std::filesystem::path> existing_picture(const std::optional<std::string>& name,
                                                      const std::filesystem::path& folder) {
    if (!name || !is_file(folder / *name)) {
        return std::nullopt;
    }
    return folder / *name;
}

std::string text_of(const std::filesystem::path& file) {
    const TextList lines = split_lines(sanitize_utf8(strip_utf8_bom(read_file_bytes(file))));
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        text += (index == 0 ? "" : "\n") + lines[index];
    }
    return text;
}

}  // namespace

const NewsEntry* NewsPages::current() const {
    return m_entries.empty() ? nullptr : &m_entries[m_position - 1];
}

void NewsPages::next() {
    m_position = m_position < m_entries.size() ? m_position + 1 : 1;
}

std::string NewsPages::label() const {
    return std::to_string(position()) + " / " + std::to_string(count());
}

NewsPage read_news_page(const NewsPages& pages, const std::filesystem::path& local_folder) {
    NewsPage page;
    page.label = pages.label();
    const NewsEntry* entry = pages.current();
    if (entry == nullptr) {
        page.text = std::string(k_no_news_message);
        return page;
    }
    page.entry = *entry;
    page.text = text_of(local_folder / entry->text_file);
    page.first_picture = existing_picture(entry->first_picture, local_folder);
    page.second_picture = existing_picture(entry->second_picture, local_folder);
    return page;
}

}  // namespace vorlix
