/*
 * Switches the program's language and builds what the windows need to show it. A change updates
 * the local settings and the state before it asks the view to show anything new, because
 * language_shown, the category captions and the display settings are all derived from those. The
 * first Error ends the sequence without undoing earlier steps. The system language message is
 * independent of this and touches no state.
 */
#include "app/settings/language_change.h"

#include "app/app_state.h"
#include "platform/error.h"
#include "platform/system_language.h"

namespace vorlix {

LanguageShown language_shown(const AppState& state) {
    LanguageShown shown;
    shown.languages = available_languages(state.language_table);
    shown.selected = state.language;
    shown.texts = state.language_texts;
    // A language without a prefix still gets its counter, with an empty text in front.
    shown.mods_counter = mods_counter_text(state.language_texts.mods_counter_prefix.value_or(""),
                                           state.data, state.current_profile);
    const TextList& settings = state.local_settings;
    // Settings too short to hold the profile line count as having no profile chosen, which also
    // avoids reading past the end of the list.
    shown.skins_counter =
        skins_counter_text(state.language_texts.skins_counter_prefix.value_or(""), state.data,
                           settings.size() > local_settings_line::k_profile
                               ? settings[local_settings_line::k_profile]
                               : std::string(local_settings_value::k_none));
    return shown;
}

void change_program_language(AppState& state, const std::string& language,
                             LanguageChangeView& view) {
    try {
        view.show_categories({}, {});
        // Runs before the state is touched: if it throws, the state's language and texts stay as
        // they were. It also rewrites the local settings in memory, which the display settings
        // further down are read from.
        const LanguageTexts walk =
            change_language(state.language_table, state.local_settings, language);
        state.language = language;
        // Only what the new block holds: a key it lacks shows the control's designed text
        // again, not the previous language's.
        state.language_texts = walk;
        // A language without this text leaves the label file as it is. A failed write ends the
        // change before the windows are updated, though the state already holds the new language.
        if (state.language_texts.updater_label) {
            write_updater_label(state.data, *state.language_texts.updater_label);
        }
        view.show_language(language_shown(state));
        const Categories categories = load_categories(state.server_settings);
        // Captions are paired by category key, so the groups need both the server's categories and
        // the new texts.
        view.show_categories(
            categories,
            pair_category_captions(categories.keys, state.language_texts.category_captions));
        DisplaySettingsView display;
        apply_display_settings(state.local_settings, display);
        view.show_display_settings(display);
    } catch (const Error&) {
        // The language change ignores its failures: the windows keep what they show.
    }
}

std::string system_language_message(const LanguageTexts& texts) {
    // An empty name means that the system language was not recognised, and the message then names
    // the locale instead. An empty locale is reported as "C".
    const std::string name = cap_system_language_name(platform::system_language_name());
    if (!name.empty()) {
        return name;
    }
    const std::string locale = platform::system_locale_name();
    return texts.caption_or(k_system_language_unknown_key,
                            "No system language is known for the locale:") +
           " " + (locale.empty() ? std::string("C") : locale);
}

}  // namespace vorlix
