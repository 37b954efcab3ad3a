#pragma once

#include <QPushButton>

namespace vorlix::gui {

// The admin tabs' buttons: each is found by its role name, in the tests as in the form.
inline QPushButton* admin_button(const QString& caption, const QString& name, QWidget* parent) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(name);
    return made;
}

}  // namespace vorlix::gui
