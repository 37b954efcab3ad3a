#include "app/admin/language_editor_actions.h"

#include <functional>
#include <memory>

#include "app/admin/admin_access.h"
#include "app/app_state.h"
#include "app/shell_port.h"
#include "core/language_table.h"
#include "net/ftp_path.h"
#include "platform/error.h"

namespace vorlix {
namespace {

constexpr std::string_view k_no_translate_link =
    "no translation page configured: set translate in the [links] section of vorlix.ini";

bool report_failure(AdminView& view, const std::function<void()>& step) {
    try {
        step();
    } catch (const Error& error) {
        view.log(std::string("ERROR: ") + error.what());
        view.show_message(error.what());
        return false;
    }
    return true;
}

std::filesystem::path local_table(const AppState& state) {
    return state.data.path(local_files::k_language_table);
}

}  // namespace

std::string LanguageEditorContent::german_text(const std::string& key) const {
    return language_value(table, k_reference_language, key);
}

std::string LanguageEditorContent::translation(const std::string& key) const {
    return language_value(table, language, key);
}

std::optional<std::vector<std::string>> open_language_editor(AppState& state, AdminView& view) {
    std::vector<std::string> languages;
    const bool done = report_failure(view, [&] {
        const std::unique_ptr<AdminSession> session = open_admin_session(state);
        session->connection().get(std::string(local_files::k_language_table), local_table(state));
        languages = available_languages(load_language_table(local_table(state)));
    });
    return done ? std::optional(languages) : std::nullopt;
}

std::optional<LanguageEditorContent> load_language_editor(AppState& state, AdminView& view,
                                                          const std::string& language) {
    LanguageEditorContent content;
    const bool done = report_failure(view, [&] {
        content.language = language;
        content.table = load_language_table(local_table(state));
        content.keys = compare_with_reference(content.table, language);
    });
    return done ? std::optional(std::move(content)) : std::nullopt;
}

bool save_language_string(AppState& state, AdminView& view, const std::string& language,
                          const std::string& key, const std::string& text) {
    if (text.empty()) {
        return false;
    }
    const bool done = report_failure(view, [&] {
        const std::unique_ptr<AdminSession> session = open_admin_session(state);
        save_translation(*session, local_table(state), language, key, text);
    });
    if (done) {
        view.show_message("ok");
    }
    return done;
}

bool open_translate_page(AppState& state, ShellPort& shell, AdminView& view,
                         const std::string& german_text) {
    const std::string& link = state.config.links.translate;
    if (link.empty()) {
        view.show_message(std::string(k_no_translate_link));
        return false;
    }
    return report_failure(view, [&] { shell.open(link + net::percent_encode(german_text)); });
}

}  // namespace vorlix
