/*
 * Holds mod ids in a vector behind one mutex; each method keeps the lock for its whole body, and
 * snapshot returns a copy, so callers can walk the ids without blocking a writer.
 */
#include "mods/media_queue.h"

#include <algorithm>

namespace vorlix {

void MediaQueue::add(std::string mod_id) {
    const std::lock_guard lock(m_mutex);
    m_ids.push_back(std::move(mod_id));
}

bool MediaQueue::contains(std::string_view mod_id) const {
    const std::lock_guard lock(m_mutex);
    return std::find(m_ids.begin(), m_ids.end(), mod_id) != m_ids.end();
}

std::vector<std::string> MediaQueue::snapshot() const {
    const std::lock_guard lock(m_mutex);
    return m_ids;
}

std::size_t MediaQueue::size() const {
    const std::lock_guard lock(m_mutex);
    return m_ids.size();
}

void queue_media_download(MediaQueue& queue, std::string_view mod_id) {
    queue.add(std::string(mod_id));
}

}  // namespace vorlix
