/*
 * Filters the mouse events of the registered handles and turns a left press with enough movement
 * into a window move. The press records where mouse and window stood, a move past the drag
 * distance announces the drag and chooses between the system's move and following the mouse, and a
 * release returns to idle.
 */
#include "gui/widgets/window_dragger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace vorlix::gui {

WindowDragger::WindowDragger(QWidget& window) : QObject(&window), m_window(window) {}

void WindowDragger::add_handle(QWidget* handle) {
    handle->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() != Qt::LeftButton || m_window.isMaximized()) {
                break;
            }
            m_phase = Phase::pressed;
            m_handle = static_cast<QWidget*>(watched);
            m_press_position = press->globalPosition().toPoint();
            // A press at (500, 300) on a window at (400, 250) keeps (100, 50); a mouse at (520,
            // 310) then puts the window at (420, 260), so the grabbed point stays under the mouse.
            m_grab_offset = m_press_position - m_window.pos();
            // Taken here, so that the window's own filter does not see it again as a press on
            // the background.
            return true;
        }
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (!(move->buttons() & Qt::LeftButton)) {
                break;
            }
            const QPoint position = move->globalPosition().toPoint();
            if (m_phase == Phase::pressed && (position - m_press_position).manhattanLength() >=
                                                 QApplication::startDragDistance()) {
                emit drag_started(m_handle);
                QWindow* handle = m_window.windowHandle();
                // Leaving the pressed phase lets drag_started fire once per press. startSystemMove
                // returns false where the platform cannot move the window, and following takes
                // over.
                m_phase = handle != nullptr && handle->startSystemMove() ? Phase::moved_by_system
                                                                         : Phase::following;
            }
            if (m_phase == Phase::following) {
                m_window.move(position - m_grab_offset);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            m_phase = Phase::idle;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vorlix::gui
