#pragma once

#include <cstddef>
#include <memory>
#include <optional>

namespace vorlix::gui {

class TaskbarEntry;

// The progress on the program's taskbar entry, beside a window's own progress bar. Position and
// maximum are kept in either state; only the normal state shows them, as a fraction clamped to
// 0..1 (0 for a maximum of 0). Where the desktop has no such display, the calls change nothing
// outside the object. Main thread only: workers reach it through the hand-over, as their other
// user-interface steps do.
class TaskbarProgress {
public:
    enum class State { none, normal };

    TaskbarProgress();
    // A progress still shown is taken off the entry.
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    void set_state(State state);
    void set_maximum(std::size_t maximum);
    void set_position(std::size_t position);
    void advance(std::size_t step);

private:
    struct Shown {
        bool visible = false;
        double fraction = 0.0;
        bool operator==(const Shown&) const = default;
    };

    void publish();

    std::unique_ptr<TaskbarEntry> m_entry;
    State m_state = State::none;
    // A progress bar's defaults, so that a position set before any maximum reads the same.
    std::size_t m_maximum = 100;
    std::size_t m_position = 0;
    // What the entry shows: a step that changes nothing there sends nothing.
    Shown m_shown;
};

}  // namespace vorlix::gui
