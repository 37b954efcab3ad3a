/*
 * Builds a yes/no question from the caller's message and caption, with button texts from the
 * loaded language or English ones as fallback, and has the view ask it.
 */
#include "app/confirmation.h"

#include <utility>

#include "app/app_state.h"

namespace vorlix {

bool confirm_deletion(const AppState& state, ConfirmationView& view, std::string message,
                      std::string caption) {
    const LanguageTexts& texts = state.language_texts;
    const DialogQuestion question{std::move(message),
                                  std::move(caption),
                                  DialogStyle::confirmation,
                                  {{DialogAnswer::yes, texts.message_or(StoredMessage::yes, "Yes")},
                                   {DialogAnswer::no, texts.message_or(StoredMessage::no, "No")}}};
    // Any answer other than yes counts as a refusal.
    return view.ask_with_buttons(question) == DialogAnswer::yes;
}

}  // namespace vorlix
