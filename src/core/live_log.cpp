/*
 * Keeps the log lines and the current sink behind one mutex. A writer changes the list and copies
 * the sink pointer under the lock, then notifies through that copy once the lock is released.
 */
#include "core/live_log.h"

#include <utility>

namespace vorlix {

std::size_t LiveLog::add_log_line(std::string text) {
    std::size_t index = 0;
    std::shared_ptr<LogSink> sink;
    {
        const std::lock_guard lock(m_mutex);
        // Taken under the same lock as the append, so two threads cannot receive the same index.
        index = m_lines.size();
        m_lines.push_back(text);
        sink = m_sink;
    }
    if (sink) {
        sink->on_line_added(index, text);
    }
    return index;
}

void LiveLog::replace_line(std::size_t index, std::string text) {
    std::shared_ptr<LogSink> sink;
    {
        const std::lock_guard lock(m_mutex);
        if (index >= m_lines.size()) {
            return;
        }
        m_lines[index] = text;
        sink = m_sink;
    }
    if (sink) {
        sink->on_line_replaced(index, text);
    }
}

TextList LiveLog::lines() const {
    const std::lock_guard lock(m_mutex);
    return m_lines;
}

std::size_t LiveLog::size() const {
    const std::lock_guard lock(m_mutex);
    return m_lines.size();
}

// Must not lock here: lines() takes the mutex, which is not recursive.
std::string LiveLog::text() const {
    return join_lines(lines());
}

void LiveLog::set_sink(std::shared_ptr<LogSink> sink) {
    const std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
}

}  // namespace vorlix
