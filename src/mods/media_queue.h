#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// The mods whose media the background media thread fetches, in the order they were queued. The
// start-up fills it and the background thread reads it afterwards; nothing takes ids out during
// a run, so a snapshot stays a true prefix of every later state. Safe to use from any thread.
class MediaQueue {
public:
    void add(std::string mod_id);
    bool contains(std::string_view mod_id) const;
    std::vector<std::string> snapshot() const;
    std::size_t size() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_ids;
};

// Appends the mod to the background media queue (duplicates included: callers that must not queue
// twice ask contains() first).
void queue_media_download(MediaQueue& queue, std::string_view mod_id);

}  // namespace vorlix
