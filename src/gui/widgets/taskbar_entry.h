#pragma once

#include <memory>

namespace vorlix::gui {

// The program's entry in the desktop's taskbar or dock, as far as its progress display goes.
// Each platform gives open_taskbar_entry a body of its own.
class TaskbarEntry {
public:
    virtual ~TaskbarEntry() = default;
    // `fraction` runs from 0 to 1.
    virtual void show_progress(double fraction) = 0;
    virtual void hide_progress() = 0;
};

// The entry for this run; null where the desktop offers none (no session bus, no application
// object), so that a caller without one costs nothing.
std::unique_ptr<TaskbarEntry> open_taskbar_entry();

}  // namespace vorlix::gui
