/*
 * Keeps a map from mod id to media stamp in memory and carries it to and from a text file. load
 * fills the map, contains answers true only for the same stamp, and add and forget change the map
 * alone: nothing reaches the file until save is called.
 */
#include "mods/media_not_on_server.h"

#include <vector>

#include "core/file_ops.h"
#include "core/records.h"

namespace vorlix {

MediaStamps media_stamps_by_id(const TextList& mod_catalog) {
    MediaStamps stamps;
    stamps.reserve(mod_catalog.size());
    for (const std::string& line : mod_catalog) {
        std::vector<std::string> fields = split_record(line);
        // Field 5 exists from six fields up, so a shorter record yields no entry.
        if (fields.size() > 5) {
            stamps.try_emplace(std::move(fields[1]), std::move(fields[5]));
        }
    }
    return stamps;
}

MediaNotOnServer MediaNotOnServer::load(const LocalData& data) {
    MediaNotOnServer list;
    const std::filesystem::path file = data.path(local_files::k_media_not_on_server);
    if (!is_file(file)) {
        return list;
    }
    // Ids are plain names and stamps date-times or "none": neither holds a comma or a quote.
    for (const std::string& line : load_text_list(file, data.code_page())) {
        const std::size_t comma = line.find(',');
        // "abc,none" gives id "abc" and stamp "none"; ",none", "abc" and "abc," are dropped. If an
        // id is listed twice, the later line wins.
        if (comma != 0 && comma != std::string::npos && comma + 1 < line.size()) {
            list.m_stamps.insert_or_assign(line.substr(0, comma), line.substr(comma + 1));
        }
    }
    return list;
}

void MediaNotOnServer::save(const LocalData& data) const {
    TextList lines;
    lines.reserve(m_stamps.size());
    for (const auto& [mod_id, stamp] : m_stamps) {
        lines.push_back(mod_id + "," + stamp);
    }
    save_text_list(data.path(local_files::k_media_not_on_server), lines, data.code_page());
}

bool MediaNotOnServer::contains(const std::string& mod_id, std::string_view media_stamp) const {
    const auto found = m_stamps.find(mod_id);
    return found != m_stamps.end() && found->second == media_stamp;
}

bool MediaNotOnServer::add(const std::string& mod_id, const std::string& media_stamp) {
    if (contains(mod_id, media_stamp)) {
        return false;
    }
    // Replaces an older stamp, so a mod has one entry at most.
    m_stamps.insert_or_assign(mod_id, media_stamp);
    return true;
}

bool MediaNotOnServer::forget(const std::string& mod_id) {
    return m_stamps.erase(mod_id) > 0;
}

}  // namespace vorlix
