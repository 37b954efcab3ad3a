/*
 * Checks a line log that can be appended to from several threads and reports its changes to one
 * attached sink. A recording sink stores what it hears as events, so a test can compare the log's
 * content with the notifications. That sink also queries the log from inside a notification, so
 * the log has to be readable at that moment. The last test joins its writer threads before it
 * reads either side, so both are complete when compared.
 */
#include "core/live_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace vorlix {
namespace {

// One notification as received: added is true for an append and false for a replacement. The
// defaulted equality lets whole event lists be compared.
struct Event {
    bool added;
    std::size_t index;
    std::string text;
    bool operator==(const Event&) const = default;
};

// Records every change; reads the log back from inside the notification, as a window that
// refreshes itself would, to show that the log is not locked while it notifies.
class RecordingSink : public LogSink {
public:
    explicit RecordingSink(const LiveLog* log = nullptr) : m_log(log) {}

    void on_line_added(std::size_t index, const std::string& text) override {
        record({true, index, text});
    }
    void on_line_replaced(std::size_t index, const std::string& text) override {
        record({false, index, text});
    }
    std::vector<Event> events() const {
        const std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    void record(Event event) {
        // The size must already exceed the index, so a line has to be stored before the sink hears
        // of it. The query comes before m_mutex is taken, so the sink does not hold its own lock
        // while it waits for the log.
        if (m_log != nullptr) {
            EXPECT_GT(m_log->size(), event.index);
        }
        const std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
    }

    // Not owned; the log must outlive each notification that reads it.
    const LiveLog* m_log;
    mutable std::mutex m_mutex;
    std::vector<Event> m_events;
};

TEST(LiveLog, AppendsAndReplacesLinesAndTellsTheSink) {
    LiveLog log;
    auto sink = std::make_shared<RecordingSink>(&log);
    log.set_sink(sink);

    EXPECT_EQ(log.add_log_line("INFO: Start Vorlix 2.2.3a - 01.02.2026 03:04:05"), 0u);
    EXPECT_EQ(log.add_log_line(""), 1u);
    EXPECT_EQ(log.add_log_line("ERROR: x"), 2u);
    log.replace_line(0, "INFO: Start Vorlix 2.2.3a - 01.02.2026 03:04:05 ADMIN MODE");
    // Three lines exist, so index 3 is one past the last. The call must neither add a line nor
    // notify.
    log.replace_line(3, "past the end");

    EXPECT_EQ(log.lines(), (TextList{"INFO: Start Vorlix 2.2.3a - 01.02.2026 03:04:05 ADMIN MODE",
                                     "", "ERROR: x"}));
    EXPECT_EQ(sink->events(),
              (std::vector<Event>{
                  {true, 0, "INFO: Start Vorlix 2.2.3a - 01.02.2026 03:04:05"},
                  {true, 1, ""},
                  {true, 2, "ERROR: x"},
                  {false, 0, "INFO: Start Vorlix 2.2.3a - 01.02.2026 03:04:05 ADMIN MODE"},
              }));

    // After detaching, the log grows to four lines while the sink stays at its three additions and
    // one replacement.
    log.set_sink(nullptr);
    log.add_log_line("unseen");
    EXPECT_EQ(sink->events().size(), 4u);
    EXPECT_EQ(log.size(), 4u);
}

TEST(LiveLog, TextEndsEveryLineWithCrLf) {
    LiveLog log;
    EXPECT_EQ(log.text(), "");
    log.add_log_line("a");
    log.add_log_line("");
    log.add_log_line("b");
    EXPECT_EQ(log.text(), "a\r\n\r\nb\r\n");
}

TEST(LiveLog, ConcurrentAppendsLoseNoLine) {
    constexpr int k_threads = 8;
    constexpr int k_lines_per_thread = 2000;
    LiveLog log;
    auto sink = std::make_shared<RecordingSink>(&log);
    log.set_sink(sink);

    std::vector<std::thread> threads;
    for (int t = 0; t < k_threads; ++t) {
        threads.emplace_back([&log, t] {
            for (int i = 0; i < k_lines_per_thread; ++i) {
                log.add_log_line(std::to_string(t) + ":" + std::to_string(i));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    const TextList lines = log.lines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(k_threads * k_lines_per_thread));
    // A set drops duplicates, so equal sizes mean that all 16000 lines differ.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
    // Each thread's lines keep their own order.
    std::vector<int> next(k_threads, 0);
    for (const std::string& line : lines) {
        const int thread = std::stoi(line.substr(0, line.find(':')));
        EXPECT_EQ(line, std::to_string(thread) + ":" + std::to_string(next[thread]++));
    }
    // The sink heard of every line, at the index where the log holds it.
    const std::vector<Event> events = sink->events();
    ASSERT_EQ(events.size(), lines.size());
    for (const Event& event : events) {
        EXPECT_TRUE(event.added);
        // Looking each event up by its own index avoids demanding that notifications arrive in log
        // order.
        EXPECT_EQ(lines[event.index], event.text);
    }
}

}  // namespace
}  // namespace vorlix
