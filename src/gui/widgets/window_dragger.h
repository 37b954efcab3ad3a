#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace vorlix::gui {

// Lets a frameless-looking window be moved by pressing on some of its widgets (its background,
// a picture) and dragging. The window system moves it where it can; elsewhere (and on the
// offscreen platform) the window follows the mouse itself.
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
    QWidget& m_window;
    bool m_following = false;
    QPoint m_grab_offset;
};

}  // namespace vorlix::gui
