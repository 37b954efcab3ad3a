/*
 * Turns mouse, focus and key events into one clicked() signal for two kinds of start screen panel.
 * In PictureTile, the enter and leave events set m_highlighted, which paintEvent reads to choose
 * the picture, while mouse release and keys both end in activate(), the gate that holds back the
 * signal on a locked tile. CaptionPanel has no lock and no painting of its own: hovering changes
 * its label's font, and it emits clicked() directly.
 */
#include "gui/app/picture_tile.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "gui/widgets/madison_dark.h"

namespace vorlix::gui {

PictureTile::PictureTile(const QString& object_name, const QString& picture,
                         const QString& hover_picture, QWidget* parent)
    : QFrame(parent), m_picture(picture), m_hover_picture(hover_picture) {
    setObjectName(object_name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    m_caption = new QLabel(this);
    m_caption->setObjectName(object_name + "_caption");
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // The label covers part of the tile; letting the mouse through it means that presses and
    // releases over the caption reach the tile itself.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = m_caption->font();
    font.setBold(true);
    font.setPointSize(10);
    m_caption->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 10);
    // The stretch takes the spare height, which pushes the caption to the bottom edge.
    layout->addStretch();
    layout->addWidget(m_caption);
}

void PictureTile::set_caption(const QString& text) {
    m_caption->setText(text);
}

void PictureTile::set_locked(bool locked) {
    m_locked = locked;
    setCursor(locked ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
    // Locking under the mouse drops the highlight at once, since no enter event would do it.
    // Unlocking doesn't bring it back: the tile lights up at the next enterEvent.
    if (locked && !m_always_highlight) {
        set_highlighted(false);
    }
}

void PictureTile::set_highlighted(bool highlighted) {
    // Repaints on a real change only, so repeated calls with the same value cost nothing.
    if (m_highlighted != highlighted) {
        m_highlighted = highlighted;
        update();
    }
}

void PictureTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap& shown = m_highlighted ? m_hover_picture : m_picture;
    // A picture that didn't load leaves a null pixmap; the plain panel colour then stands in for
    // it.
    if (!shown.isNull()) {
        painter.drawPixmap(rect(), shown);
    } else {
        painter.fillRect(rect(), QColor(k_madison_panel));
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(k_madison_accent), 2, Qt::DashLine));
        // drawRect puts its far lines at x + width and y + height, hence -4 against 3: on a 100
        // pixel wide tile they run at 3 and 96, keeping the 2 pixel pen inside.
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void PictureTile::enterEvent(QEnterEvent* event) {
    // The blocked server's not-allowed cursor keeps the picture dark on most tiles.
    if (!m_locked || m_always_highlight) {
        set_highlighted(true);
    }
    QFrame::enterEvent(event);
}

void PictureTile::leaveEvent(QEvent* event) {
    set_highlighted(false);
    // Forgets a press in progress, so a later release can't count as a click.
    m_pressed = false;
    QFrame::leaveEvent(event);
}

void PictureTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void PictureTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        // A release outside the tile cancels the click, as with an ordinary button.
        if (rect().contains(event->position().toPoint())) {
            activate();
        }
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void PictureTile::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            activate();
            event->accept();
            return;
        default:
            QFrame::keyPressEvent(event);
    }
}

void PictureTile::activate() {
    if (!m_locked && isEnabled()) {
        emit clicked();
    }
}

}  // namespace vorlix::gui

namespace vorlix::gui {

CaptionPanel::CaptionPanel(const QString& object_name, const QString& caption, QWidget* parent)
    : QFrame(parent) {
    setObjectName(object_name);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFrameShape(QFrame::StyledPanel);
    m_caption = new QLabel(caption, this);
    m_caption->setObjectName(object_name + "_caption");
    m_caption->setAlignment(Qt::AlignCenter);
    // Mouse events over the caption go to the panel, which handles the click.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Room for the longest caption in bold, which the mouse makes it.
    QFont font = m_caption->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    m_caption->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_caption);
}

void CaptionPanel::set_bold(bool bold) {
    // Changes a copy of the label's current font, so the reduced size set in the constructor
    // stays.
    QFont font = m_caption->font();
    font.setBold(bold);
    m_caption->setFont(font);
}

void CaptionPanel::enterEvent(QEnterEvent* event) {
    set_bold(true);
    QFrame::enterEvent(event);
}

void CaptionPanel::leaveEvent(QEvent* event) {
    set_bold(false);
    QFrame::leaveEvent(event);
}

void CaptionPanel::mousePressEvent(QMouseEvent* event) {
    // Accepts the press of any button, which stops it from passing on to the parent widget.
    event->accept();
}

void CaptionPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Needs no pressed flag: Qt sends the release to the widget that took the press, so only the
    // button and the position are left to check.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    event->accept();
}

void CaptionPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        emit clicked();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace vorlix::gui
