#include "support/news_catalog.h"

#include "core/file_ops.h"
#include "core/paths.h"
#include "core/sections.h"
#include "net/ftp_connection.h"

namespace vorlix {
namespace {

constexpr std::string_view k_server_folder = "news/";

// A name stored as news\<name>: nothing that could name another folder.
bool is_plain_file_name(const std::string& name) {
    return is_confined_relative_path(name, PathPolicy::strict) &&
           name.find_first_of("/\\") == std::string::npos && name != ".";
}

std::optional<std::string> picture_name(const std::string& line, std::string_view none) {
    if (line == none) {
        return std::nullopt;
    }
    return line;
}

std::string entry_refusal(int number, const std::string& reason) {
    return "News entry " + std::to_string(number) + " refused: " + reason;
}

}  // namespace

std::vector<std::string> NewsEntry::pictures() const {
    std::vector<std::string> names;
    for (const auto* picture : {&first_picture, &second_picture}) {
        if (*picture) {
            names.push_back(**picture);
        }
    }
    return names;
}

std::string news_catalog_server_name(const std::string& language) {
    return std::string(k_server_folder) + "infokatalog" + language + ".txt";
}

std::optional<int> free_news_number(const TextList& lines) {
    for (int number = 1; number <= k_max_news_entries; ++number) {
        if (!find_line(lines, std::string(k_news_marker) + std::to_string(number))) {
            return number;
        }
    }
    return std::nullopt;
}

void append_news_entry(TextList& lines, const NewsEntry& entry) {
    lines.push_back(std::string(k_news_marker) + std::to_string(entry.number));
    lines.push_back(entry.title);
    lines.push_back(entry.text_file);
    lines.push_back(entry.first_picture.value_or(std::string(k_no_first_picture)));
    lines.push_back(entry.second_picture.value_or(std::string(k_no_second_picture)));
}

NewsCatalog parse_news_catalog(const TextList& lines) {
    NewsCatalog catalog;
    for (int number = 1; number <= k_max_news_entries; ++number) {
        const std::optional<std::size_t> marker =
            find_line(lines, std::string(k_news_marker) + std::to_string(number));
        if (!marker) {
            continue;
        }
        if (*marker + 4 >= lines.size()) {
            catalog.refusals.push_back(
                entry_refusal(number, "the catalog ends before its four lines"));
            continue;
        }
        NewsEntry entry{number, lines[*marker + 1], lines[*marker + 2],
                        picture_name(lines[*marker + 3], k_no_first_picture),
                        picture_name(lines[*marker + 4], k_no_second_picture)};
        std::vector<std::string> files = entry.pictures();
        files.insert(files.begin(), entry.text_file);
        bool plain = true;
        for (const std::string& file : files) {
            if (!is_plain_file_name(file)) {
                catalog.refusals.push_back(
                    entry_refusal(number, "\"" + file + "\" is no file name in news"));
                plain = false;
                break;
            }
        }
        if (plain) {
            catalog.entries.push_back(std::move(entry));
        }
    }
    return catalog;
}

void fetch_news_files(net::FtpConnection& connection, const std::vector<NewsEntry>& entries,
                      const std::filesystem::path& local_folder) {
    for (const NewsEntry& entry : entries) {
        connection.get(std::string(k_server_folder) + entry.text_file,
                       local_folder / entry.text_file);
        for (const std::string& picture : entry.pictures()) {
            const std::string server_name = std::string(k_server_folder) + picture;
            const std::filesystem::path local = local_folder / picture;
            if (connection.size(server_name) != local_file_size(local)) {
                connection.get(server_name, local);
            }
        }
    }
}

}  // namespace vorlix
