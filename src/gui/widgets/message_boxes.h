#pragma once

#include <string>

#include "core/dialog_question.h"

class QWidget;

namespace vorlix::gui {

// The program's message dialogs, modal over the whole program, centred on `parent` when given.
// Texts are UTF-8. Main thread only: workers reach them through their view.

// A message with an OK button, titled with the program's title.
void show_message_box(QWidget* parent, const std::string& text);

// A question with the given buttons in their order and their own texts; the answer is the
// pressed button's, or none when the dialog was closed without one.
DialogAnswer ask_with_buttons(QWidget* parent, const DialogQuestion& question);

}  // namespace vorlix::gui
