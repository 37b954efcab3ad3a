#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/app_state.h"
#include "app/startup_view.h"
#include "core/live_log.h"

namespace vorlix::cli {

// Prints every line of the live log to `out` as it is appended; a line rewritten in place is
// printed again as a new line.
class ConsoleLogSink : public LogSink {
public:
    explicit ConsoleLogSink(std::ostream& out) : m_out(out) {}
    void on_line_added(std::size_t index, const std::string& text) override;
    void on_line_replaced(std::size_t index, const std::string& text) override;

private:
    std::ostream& m_out;
};

// The start-up as a console shows it: log lines go to the live log (and so to the console),
// messages to `errors` prefixed "message: ", every question is answered No, and the steps that
// only arrange windows do nothing.
class ConsoleStartupView : public StartupView {
public:
    ConsoleStartupView(AppState& state, std::ostream& errors) : m_state(state), m_errors(errors) {}

    void log(const std::string& line) override;
    void replace_log_line(std::size_t index, const std::string& text) override;
    void show_message(const std::string& text) override;
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override;
    void close_start_screen() override {}
    void show_log() override {}
    void hide_connecting_panel() override {}
    void lock_start_screen() override {}
    void start_keep_alive() override {}
    void enable_start_screen() override {}
    void show_blocked_window(const TextList& message,
                             const std::optional<std::filesystem::path>& picture) override;
    void enable_admin_ui() override {}
    void show_test_server_label() override {}
    void tick_tls_box() override {}
    void show_local_settings(const LocalSettingsView& settings) override {
        m_local_settings = settings;
    }
    void show_first_run_settings(const std::string&) override {}
    void show_server_settings(const ServerSettingsOutcome&) override {}
    void ask_for_game_directory() override;
    void show_language(const LanguageShown&) override {}
    void show_display_settings(const DisplaySettingsView&) override {}
    void show_categories(const Categories&, const std::vector<CategoryItem>&) override {}
    void finish_startup_ui(bool) override {}
    // The update search is shown by its first line only: rewriting it would print it again for
    // every other catalog line.
    std::size_t begin_update_search(const std::string& line, std::size_t) override;
    void step_update_search(std::size_t, const std::string&, std::size_t) override {}
    void set_search_maximum(std::size_t) override {}
    void set_search_position(std::size_t) override {}
    void set_download_maximum(std::int64_t) override {}

    // What the local settings set at start (the option mode, sounds); nothing on a first run.
    const std::optional<LocalSettingsView>& local_settings() const { return m_local_settings; }

private:
    AppState& m_state;
    std::ostream& m_errors;
    std::optional<LocalSettingsView> m_local_settings;
};

}  // namespace vorlix::cli
