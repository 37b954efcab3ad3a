/*
 * Collects the facts of a bug report from the application state and the settings, checks the form
 * and uploads the result over the main connection. send_bug_report drives the work: validation,
 * ticket, text, upload, then clean-up. The settings come from the caller, and
 * saved_settings_values can build them from the saved lines. The category index in the form refers
 * to the list that shown_bug_report_categories returns.
 */
#include "app/support/bug_report_actions.h"

#include "app/app_state.h"
#include "core/date_time.h"
#include "platform/roaming_folder.h"
#include "profiles/game_launch.h"
#include "support/bug_report.h"
#include "support/bug_report_text.h"

#include <array>
#include <exception>

namespace vorlix {
namespace {

// The position is the display-mode index: 0 gives "Fenster" and 1 gives "Vollbild" when the
// language has no text of its own.
constexpr std::array<std::string_view, 2> k_default_display_modes = {"Fenster", "Vollbild"};

std::string client_folder(const LocalSettingsValues& settings) {
    return std::string(client_folder_name(settings.client_index));
}

// An index outside the table, such as -1 or 2, gives no text. The sign is tested before the cast,
// which would turn a negative number into a huge one.
std::optional<std::string> display_mode_text(const AppState& state, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= k_default_display_modes.size()) {
        return std::nullopt;
    }
    const auto at = static_cast<std::size_t>(index);
    const std::optional<std::string>& translated = state.language_texts.display_modes.at(at);
    return translated ? *translated : std::string(k_default_display_modes[at]);
}

BugReportFacts report_facts(const AppState& state, const LocalSettingsValues& settings,
                            const BugReportForm& form, const std::string& category) {
    const std::filesystem::path game = settings.game_directory;
    BugReportFacts facts;
    facts.reporter = form.name;
    facts.version = std::string(k_program_caption);
    facts.date_text = current_date_time_text();
    facts.roaming_folder = platform::roaming_folder(game, state.config.game.appdata);
    facts.news_at_start = settings.news_at_start;
    facts.log_at_start = settings.log_open;
    facts.sounds = settings.sound;
    facts.force_display = settings.force_window;
    facts.display_mode = display_mode_text(state, settings.display_mode);
    facts.beta = state.flags.beta;
    facts.tls = settings.tls;
    facts.category = category;
    facts.description = form.description;
    facts.game_directory = settings.game_directory;
    facts.client_folder = client_folder(settings);
    facts.game_version = state.game_version;
    // Captures the path by value because the function leaves with the returned facts, when the
    // local `game` no longer exists.
    facts.drive_folder = [game](char letter) {
        return platform::windows_drive_folder(game, letter);
    };
    return facts;
}

// The list goes along with the upload; a password added to the configuration has to be added here
// to be part of it.
std::vector<std::string> config_secrets(const AppConfig& config) {
    return {config.server.password, config.server.backup_password, config.server.replay_password,
            config.admin.code};
}

}  // namespace

// Rebuilds the values from several sources: most from the saved lines, but the game directory from
// the state and TLS from its marker file.
LocalSettingsValues saved_settings_values(const AppState& state) {
    LocalSettingsView shown;
    try {
        apply_local_settings(state.local_settings, state.profiles, state.flags.beta, shown);
    } catch (const std::exception&) {
        // The lines before the damaged one count; the rest keep their designed values.
    }
    DisplaySettingsView display;
    apply_display_settings(state.local_settings, display);
    LocalSettingsValues values;
    values.game_directory = state.game_directory;
    values.log_open = shown.log_open;
    values.client_index = shown.client_index;
    values.sound = shown.sound;
    values.news_at_start = shown.news_at_start;
    values.force_window = display.force_window;
    values.display_mode = display.display_mode;
    values.tls = state.data.has_marker(local_files::k_tls_marker);
    return values;
}

// Whoever fills the category list must use this function as well, or the index in the form may
// pick another entry.
TextList shown_bug_report_categories(const AppState& state) {
    const TextList& translated = state.language_texts.bug_categories;
    return translated.empty() ? default_bug_report_categories() : translated;
}

std::optional<std::uint64_t> send_bug_report(AppState& state, const LocalSettingsValues& settings,
                                             const BugReportForm& form, BugReportView& view,
                                             bool sent_by_uninstaller) {
    const TextList categories = shown_bug_report_categories(state);
    if (form.name.empty()) {
        view.show_message(std::string(k_report_name_missing_message));
        return std::nullopt;
    }
    // Covers both no choice and an index past the end: with 5 categories, 4 is the last one
    // accepted.
    if (!form.category || *form.category >= categories.size()) {
        view.show_message(std::string(k_report_category_missing_message));
        view.drop_down_categories();
        return std::nullopt;
    }
    net::FtpConnection& ftp = state.connections.main;
    BugReportUpload upload;
    // Claimed only after both form checks, so a refused form uses up no number.
    upload.ticket = claim_ticket_number(ftp, state.data);
    upload.text = build_bug_report_text(
        report_facts(state, settings, form, categories[*form.category]), state.data);
    upload.attachments = form.attachments;
    upload.profile = state.current_profile;
    upload.secrets = config_secrets(state.config);
    // An exception here leaves the function before the clean-up, so the form keeps what the user
    // typed.
    upload_bug_report(ftp, state.data, upload);
    if (!sent_by_uninstaller) {
        view.thank_reporter();
    }
    remove_bug_report_temporaries(state.data, settings.game_directory, client_folder(settings));
    view.clear_report_form();
    return upload.ticket;
}

}  // namespace vorlix
