/*
 * Finds the screen that a frame overlaps most and shifts the frame into that screen's available
 * area without resizing it. show_in_place applies the result to a hidden window just before
 * showing it, while the other functions only compute.
 */
#include "gui/widgets/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vorlix::gui {
namespace {

const QScreen* screen_holding(const QRect& frame, const QWidget& window) {
    const QScreen* best = nullptr;
    qint64 best_area = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        // A frame outside every screen has area 0 everywhere, so no screen is chosen and the
        // window's own is used.
        if (area > best_area) {
            best = screen;
            best_area = area;
        }
    }
    return best != nullptr ? best : window.screen();
}

// With an area of 0 to 1920, start 1800 and length 400 give 1520; length 2000 would give -80 and
// is raised to 0.
int kept_within(int start, int length, int area_start, int area_length) {
    // A window longer than the area keeps its top or left edge visible.
    return std::max(area_start, std::min(start, area_start + area_length - length));
}

}  // namespace

QRect screen_work_area(const QRect& frame, const QWidget& window) {
    const QScreen* screen = screen_holding(frame, window);
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect kept_on_screen(const QRect& frame, const QWidget& window) {
    const QRect area = screen_work_area(frame, window);
    // No known screen yields an empty area, and the frame stays as it was.
    if (area.isEmpty()) {
        return frame;
    }
    QRect kept = frame;
    kept.moveTo(kept_within(frame.left(), frame.width(), area.left(), area.width()),
                kept_within(frame.top(), frame.height(), area.top(), area.height()));
    return kept;
}

void show_in_place(QWidget& window) {
    if (QWindow* handle = window.windowHandle(); handle != nullptr && !window.isVisible()) {
        // The frame's corner is used because both calls below take a position that includes the
        // window's decorations.
        const QPoint place = kept_on_screen(window.frameGeometry(), window).topLeft();
        window.move(place);
        handle->setFramePosition(place);
    }
    window.show();
}

}  // namespace vorlix::gui
