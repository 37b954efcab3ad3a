/*
 * Switches the program to another language and gathers the texts and counters that the windows
 * show. The change first updates the local settings and the texts in the state, then builds one
 * LanguageShown from that state and hands it to every window that exists. The mod editor's
 * categories and the settings window's display settings follow, since both depend on the updated
 * state.
 */
#include "gui/support/language_change.h"

#include "app/app_state.h"
#include "gui/app/program_context.h"
#include "gui/app/window_ports.h"
#include "platform/error.h"

namespace vorlix::gui {

namespace {

void show_language_everywhere(Windows& windows, const LanguageShown& shown) {
    if (windows.start_screen != nullptr) {
        windows.start_screen->show_language(shown);
    }
    if (windows.profile_window != nullptr) {
        windows.profile_window->show_language(shown);
    }
    if (windows.settings_window != nullptr) {
        windows.settings_window->show_language(shown);
    }
    if (windows.mod_editor != nullptr) {
        windows.mod_editor->show_language(shown);
    }
}

}  // namespace

LanguageShown language_shown(const AppState& state) {
    LanguageShown shown;
    shown.languages = available_languages(state.language_table);
    shown.selected = state.language;
    shown.texts = state.language_texts;
    // The mods counter follows the state's current profile, while the skins counter below takes
    // its profile from the local settings. A missing prefix counts as empty text.
    shown.mods_counter = mods_counter_text(state.language_texts.mods_counter_prefix.value_or(""),
                                           state.data, state.current_profile);
    const TextList& settings = state.local_settings;
    shown.skins_counter =
        skins_counter_text(state.language_texts.skins_counter_prefix.value_or(""), state.data,
                           settings.size() > local_settings_line::k_profile
                               ? settings[local_settings_line::k_profile]
                               : std::string(local_settings_value::k_none));
    return shown;
}

void change_program_language(ProgramContext& context, const std::string& language) {
    AppState& state = context.state;
    Windows& windows = context.windows;
    // Steps completed before an Error is thrown stay done; nothing is rolled back.
    try {
        if (windows.mod_editor != nullptr) {
            windows.mod_editor->show_categories({}, {});
        }
        const LanguageTexts walk =
            change_language(state.language_table, state.local_settings, language);
        state.language = language;
        // Has to come before the steps below, which read the merged texts from the state.
        merge_into(state.language_texts, walk);
        if (state.language_texts.updater_label) {
            write_updater_label(state.data, *state.language_texts.updater_label);
        }
        show_language_everywhere(windows, language_shown(state));
        if (windows.mod_editor != nullptr) {
            const Categories categories = load_categories(state.server_settings);
            windows.mod_editor->show_categories(
                categories,
                pair_category_captions(categories.keys, state.language_texts.category_captions));
        }
        if (windows.settings_window != nullptr) {
            DisplaySettingsView display;
            // Reads the local settings that were passed to change_language above, so it has to
            // follow that call.
            apply_display_settings(state.local_settings, display);
            windows.settings_window->show_display_settings(display);
        }
    } catch (const Error&) {
        // The language change ignores its failures: the windows keep what they show.
    }
}

}  // namespace vorlix::gui
