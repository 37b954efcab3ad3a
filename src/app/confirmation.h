#pragma once

#include <string>

#include "core/dialog_question.h"

namespace vorlix {

struct AppState;

// The question an action asks before it deletes what the player may want to keep; the front end
// answers it (a window with a dialog, a console with what its command asked for).
class ConfirmationView {
public:
    virtual ~ConfirmationView() = default;
    virtual DialogAnswer ask_with_buttons(const DialogQuestion& question) = 0;
};

// Asks `message` under `caption` with the language's Yes and No; true only for Yes.
bool confirm_deletion(const AppState& state, ConfirmationView& view, std::string message,
                      std::string caption);

}  // namespace vorlix
