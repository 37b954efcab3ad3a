#include "gui/widgets/window_dragger.h"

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
            emit drag_started(static_cast<QWidget*>(watched));
            QWindow* handle = m_window.windowHandle();
            m_following = handle == nullptr || !handle->startSystemMove();
            m_grab_offset = press->globalPosition().toPoint() - m_window.pos();
            return true;
        }
        case QEvent::MouseMove: {
            auto* move = static_cast<QMouseEvent*>(event);
            if (m_following && (move->buttons() & Qt::LeftButton)) {
                m_window.move(move->globalPosition().toPoint() - m_grab_offset);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            m_following = false;
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vorlix::gui
