#pragma once

#include <QRect>

class QWidget;

namespace vorlix::gui {

// The work area (without panels and docks) of the screen that holds most of `frame`, or of
// `window`'s screen when it lies off every screen; empty without a screen.
QRect screen_work_area(const QRect& frame, const QWidget& window);

// `frame` moved (never resized) into the work area of the screen that holds most of it, or of
// `window`'s screen when it lies off every screen.
QRect kept_on_screen(const QRect& frame, const QWidget& window);

// Shows a top-level window again where it was, kept on its screen. A window manager places a
// window that is mapped again anew (cascading it, or pushing it to a corner) unless the program
// gave its position itself, so the position is given explicitly before each show after the first.
void show_in_place(QWidget& window);

}  // namespace vorlix::gui
