#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace vorlix::gui {

// Lets a window be moved by pressing on some of its widgets (its background, a picture) and
// dragging. The drag begins once the mouse has moved the system's drag distance, so clicks and
// double clicks on those widgets stay what they are. The window system moves the window where it
// can; elsewhere (and on the offscreen platform) the window follows the mouse itself. A maximised
// window stays where it is.
class WindowDragger : public QObject {
    Q_OBJECT

public:
    explicit WindowDragger(QWidget& window);

    // Presses on `handle` (the window itself or one of its children) drag the window.
    void add_handle(QWidget* handle);

signals:
    // A drag began on `handle`.
    void drag_started(QWidget* handle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Phase { idle, pressed, following, moved_by_system };

    QWidget& m_window;
    Phase m_phase = Phase::idle;
    QPointer<QWidget> m_handle;
    QPoint m_press_position;
    QPoint m_grab_offset;
};

}  // namespace vorlix::gui
