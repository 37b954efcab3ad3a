#pragma once

#include <string>
#include <vector>

#include "app/startup_view.h"
#include "core/server_settings.h"

namespace vorlix {

struct AppState;

// The windows a language change reaches, in the order the change reaches them.
class LanguageChangeView {
public:
    virtual ~LanguageChangeView() = default;

    // The mod editor's category groups: emptied at the start of the change, refilled at its end.
    virtual void show_categories(const Categories& categories,
                                 const std::vector<CategoryItem>& items) = 0;
    // Every window; the profile window selects the language in its box.
    virtual void show_language(const LanguageShown& language) = 0;
    // The settings window's display settings, whose items the walk rewrote.
    virtual void show_display_settings(const DisplaySettingsView& display) = 0;
};

// The language walk's outcome as every window shows it: the texts shown so far (the state's)
// and the counters of the profile window and the start screen. Throws vorlix::Error when a
// counter's folder or file cannot be read.
LanguageShown language_shown(const AppState& state);

// A click on the settings window's language list: the category groups are emptied, `language`
// becomes line 0 of the local settings held in memory and the program's language, its texts
// replace those shown (a key the block lacks leaves the windows to show their designed text)
// and every window shows them, the categories come again with the new captions and the display
// settings are shown again. A failure on the way ends the change there and is ignored.
void change_program_language(AppState& state, const std::string& language,
                             LanguageChangeView& view);

// "Show System Language": the system language's name as the automatic choice compares it, or,
// when the locale names no language known here, why nothing was found and which locale it was.
std::string system_language_message(const LanguageTexts& texts);

}  // namespace vorlix
