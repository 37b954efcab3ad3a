#pragma once

#include <optional>
#include <string>
#include <vector>

#include "admin/admin_view.h"
#include "admin/language_editor.h"
#include "core/text_list.h"

namespace vorlix {

struct AppState;
class ShellPort;

// What the editor shows for one language, from the data folder's languages.txt.
struct LanguageEditorContent {
    std::string language;
    TextList table;
    LanguageKeyLists keys;

    // The line after the key in the German block, and in the language's block.
    std::string german_text(const std::string& key) const;
    std::string translation(const std::string& key) const;
};

// Each action below needs admin mode and runs on a session on the admin account; a failure (or
// a refusal) is logged ("ERROR: " and its message) and shown, and gives nothing or false.

// Opening the editor: the server's languages.txt into the data folder; the languages it offers.
std::optional<std::vector<std::string>> open_language_editor(AppState& state, AdminView& view);

// The refresh, from the data folder's copy (no transfer); the failure is shown.
std::optional<LanguageEditorContent> load_language_editor(AppState& state, AdminView& view,
                                                          const std::string& language);

// "OK Save this String": nothing at all with an empty text; otherwise the string saved into the
// server's newest languages.txt (save_translation) and "ok" shown. True when saved.
bool save_language_string(AppState& state, AdminView& view, const std::string& language,
                          const std::string& key, const std::string& text);

// "Googe Translate": the `[links] translate` page of vorlix.ini with the German text appended,
// percent-encoded, opened with the shell. A missing link or a failure to open is shown.
bool open_translate_page(AppState& state, ShellPort& shell, AdminView& view,
                         const std::string& german_text);

}  // namespace vorlix
