#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "core/text_list.h"

namespace vorlix {

// Receives every change of the live log; the log window implements it. Both calls run on the
// thread that changed the log and outside the log's lock, so a sink may block (hand the call to
// the main thread and wait) or read the log again without deadlock. Lines appended by several
// threads at once may arrive out of index order; `index` is where the line belongs.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void on_line_added(std::size_t index, const std::string& text) = 0;
    virtual void on_line_replaced(std::size_t index, const std::string& text) = 0;
};

// The live log: the ordered lines of this run, exactly as the callers gave them (no time stamp).
// Safe to call from any thread.
class LiveLog {
public:
    // Appends a line and returns its index.
    std::size_t add_log_line(std::string text);

    // Rewrites a line in place. An index past the end changes nothing: logging never fails.
    void replace_line(std::size_t index, std::string text);

    TextList lines() const;
    std::size_t size() const;

    // The lines as the log window's text holds them: each line followed by CR LF.
    std::string text() const;

    // The sink gets the changes made after this call; nullptr detaches it. A change in flight on
    // another thread may still reach the previous sink, which the shared pointer keeps alive.
    void set_sink(std::shared_ptr<LogSink> sink);

private:
    mutable std::mutex m_mutex;
    TextList m_lines;
    std::shared_ptr<LogSink> m_sink;
};

}  // namespace vorlix
