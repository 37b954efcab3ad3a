#include "gui/widgets/message_boxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

#include "app/app_state.h"
#include "gui/widgets/qt_text.h"

namespace vorlix::gui {

namespace {

QMessageBox::Icon icon_of(DialogStyle style) {
    switch (style) {
        case DialogStyle::warning:
            return QMessageBox::Warning;
        case DialogStyle::error:
            return QMessageBox::Critical;
        case DialogStyle::confirmation:
            return QMessageBox::Question;
        case DialogStyle::information:
            break;
    }
    return QMessageBox::Information;
}

QMessageBox::ButtonRole role_of(DialogAnswer answer) {
    switch (answer) {
        case DialogAnswer::ok:
        case DialogAnswer::retry:
        case DialogAnswer::ignore:
            return QMessageBox::AcceptRole;
        case DialogAnswer::yes:
            return QMessageBox::YesRole;
        case DialogAnswer::no:
            return QMessageBox::NoRole;
        case DialogAnswer::cancel:
        case DialogAnswer::abort:
        case DialogAnswer::none:
            break;
    }
    return QMessageBox::RejectRole;
}

// Dialogs are windows of their own: a disabled parent (the start screen during the start-up)
// would otherwise disable them too.
void place(QMessageBox& box, QWidget* parent) {
    box.setWindowModality(Qt::ApplicationModal);
    if (parent != nullptr && parent->isVisible()) {
        box.adjustSize();
        box.move(parent->frameGeometry().center() - box.rect().center());
    }
}

}  // namespace

void show_message_box(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::Information,
                    QString::fromUtf8(k_application_title.data(), k_application_title.size()),
                    to_qt(text), QMessageBox::Ok);
    place(box, parent);
    box.exec();
}

DialogAnswer ask_with_buttons(QWidget* parent, const DialogQuestion& question) {
    QMessageBox box(icon_of(question.style), to_qt(question.caption), to_qt(question.message));
    std::vector<std::pair<QAbstractButton*, DialogAnswer>> buttons;
    for (const DialogButton& button : question.buttons) {
        buttons.emplace_back(box.addButton(to_qt(button.text), role_of(button.answer)),
                             button.answer);
    }
    place(box, parent);
    box.exec();
    for (const auto& [widget, answer] : buttons) {
        if (widget == box.clickedButton()) {
            return answer;
        }
    }
    return DialogAnswer::none;
}

}  // namespace vorlix::gui
