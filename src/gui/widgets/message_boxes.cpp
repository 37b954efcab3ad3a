#include "gui/widgets/message_boxes.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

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

// A box as narrow as its text leaves a window manager too little title bar for the caption,
// which it cuts to "V…2"; the box is made wide enough for the caption beside the title bar's
// buttons.
void fit_caption(QMessageBox& box) {
    constexpr int k_title_bar_buttons_width = 140;
    const int width =
        box.fontMetrics().horizontalAdvance(box.windowTitle()) + k_title_bar_buttons_width;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

// Dialogs are windows of their own: a disabled parent (the start screen during the start-up)
// would otherwise disable them too.
void place(QMessageBox& box, QWidget* parent) {
    box.setWindowModality(Qt::ApplicationModal);
    fit_caption(box);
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
