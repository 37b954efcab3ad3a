#pragma once

#include <QPushButton>

namespace vorlix::gui {

// The admin tabs' buttons: each is found by its role name, in the tests as in the form.
inline QPushButton* admin_button(const QString& caption, const QString& name, QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(name);
    return made;
}

// An admin window brought up in front of the others, out of the task bar when minimised.
inline void bring_up_admin_window(QWidget* window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace vorlix::gui
