#pragma once

#include <string>
#include <vector>

namespace vorlix {

// The icon and sound of a message dialog.
enum class DialogStyle { information, warning, error, confirmation };

// What a message dialog returns: the pressed standard button, valued as the Windows program's
// dialogs report it (Yes = 6), or none when the dialog was closed without a button.
enum class DialogAnswer {
    none = 0,
    ok = 1,
    cancel = 2,
    abort = 3,
    retry = 4,
    ignore = 5,
    yes = 6,
    no = 7
};

// One standard button of a dialog and the text it shows in place of its built-in caption.
struct DialogButton {
    DialogAnswer answer;
    std::string text;
};

// A modal question for a view's ask_with_buttons: the buttons appear in the given order.
struct DialogQuestion {
    std::string message;
    std::string caption;
    DialogStyle style = DialogStyle::information;
    std::vector<DialogButton> buttons;
};

}  // namespace vorlix
