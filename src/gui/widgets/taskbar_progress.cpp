/*
 * Keeps state, maximum and position, and passes each change through publish, which works out what
 * the entry should show and calls it only when that differs from what was last shown.
 */
#include "gui/widgets/taskbar_progress.h"

#include <algorithm>

#include "gui/widgets/taskbar_entry.h"

namespace vorlix::gui {

TaskbarProgress::TaskbarProgress() : m_entry(open_taskbar_entry()) {}

TaskbarProgress::~TaskbarProgress() {
    m_state = State::none;
    publish();
}

void TaskbarProgress::set_state(State state) {
    m_state = state;
    publish();
}

void TaskbarProgress::set_maximum(std::size_t maximum) {
    m_maximum = maximum;
    publish();
}

void TaskbarProgress::set_position(std::size_t position) {
    m_position = position;
    publish();
}

void TaskbarProgress::advance(std::size_t step) {
    set_position(m_position + step);
}

void TaskbarProgress::publish() {
    if (m_entry == nullptr) {
        return;
    }
    Shown now;
    if (m_state == State::normal) {
        now.visible = true;
        if (m_maximum > 0) {
            // Position 25 of 100 gives 0.25, and 150 of 100 is cut to 1.0.
            now.fraction =
                std::min(1.0, static_cast<double>(m_position) / static_cast<double>(m_maximum));
        }
    }
    // While hidden the fraction stays 0, so new positions compare equal and send nothing.
    if (now == m_shown) {
        return;
    }
    m_shown = now;
    if (now.visible) {
        m_entry->show_progress(now.fraction);
    } else {
        m_entry->hide_progress();
    }
}

}  // namespace vorlix::gui
