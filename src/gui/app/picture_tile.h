#pragma once

#include <QFrame>
#include <QPixmap>
#include <QString>

class QLabel;

namespace vorlix::gui {

// A start screen tile: a picture panel with a caption that swaps to its highlighted picture
// while the mouse is over it, and plays on a click or on Enter or Space once it has the focus.
// A locked tile (blocked server) shows the not-allowed cursor and refuses clicks; it keeps its
// normal picture unless it always highlights.
class PictureTile : public QFrame {
    Q_OBJECT

public:
    PictureTile(const QString& object_name, const QString& picture, const QString& hover_picture,
                QWidget* parent = nullptr);

    QLabel* caption() const { return m_caption; }
    void set_caption(const QString& text);
    void set_locked(bool locked);
    bool locked() const { return m_locked; }
    void set_always_highlight(bool always) { m_always_highlight = always; }
    bool highlighted() const { return m_highlighted; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void activate();
    void set_highlighted(bool highlighted);

    QPixmap m_picture;
    QPixmap m_hover_picture;
    QLabel* m_caption = nullptr;
    bool m_locked = false;
    bool m_always_highlight = false;
    bool m_highlighted = false;
    bool m_pressed = false;
};

}  // namespace vorlix::gui

namespace vorlix::gui {

// One of the start screen's small text panels ("Settings", "News", ...): its caption turns bold
// while the mouse is over it; a click, or Enter or Space with the focus, runs it.
class CaptionPanel : public QFrame {
    Q_OBJECT

public:
    CaptionPanel(const QString& object_name, const QString& caption, QWidget* parent = nullptr);

    QLabel* caption() const { return m_caption; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void set_bold(bool bold);

    QLabel* m_caption = nullptr;
};

}  // namespace vorlix::gui
