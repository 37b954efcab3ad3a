#pragma once

#include <string>

#include "app/startup_view.h"

namespace vorlix {
struct AppState;
}

namespace vorlix::gui {

struct ProgramContext;

// The language walk's outcome as every window shows it: the texts shown so far (the state's)
// and the counters of the profile window and the start screen. Throws vorlix::Error when a
// counter's folder or file cannot be read.
LanguageShown language_shown(const AppState& state);

// A click on the settings window's language list: the mod editor's category groups are emptied,
// `language` becomes line 0 of the local settings held in memory and the program's language,
// its texts are merged into those shown and every window shows them (the profile window selects
// the language in its box), the mod editor gets its categories again and the settings window the
// display settings, whose items the walk rewrote. A failure on the way ends the change there and
// is ignored. Main thread only.
void change_program_language(ProgramContext& context, const std::string& language);

}  // namespace vorlix::gui
