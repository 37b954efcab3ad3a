#pragma once

#include <QObject>

#include <atomic>

#include "app/startup_view.h"
#include "gui/app/program_context.h"

class QWidget;

namespace vorlix::gui {

// The start-up's view on the program's windows. run_startup_sequence calls it from its own thread;
// every step is handed to the main thread and the start-up waits for it. Log lines go to the
// state's LiveLog, whose window shows them. A window that does not exist (yet) skips its part of a
// step.
class GuiStartupView : public StartupView {
public:
    // `context` is only stored here; it may be completed after the view (its keep-alive takes
    // the view as its session view).
    explicit GuiStartupView(ProgramContext& context);

    // From now on every step is dropped (questions answer none): the program is ending and its
    // windows may no longer be there.
    void shut_down() { m_shut_down = true; }

    void log(const std::string& line) override;
    void replace_log_line(std::size_t index, const std::string& text) override;
    void show_log() override;
    void show_message(const std::string& text) override;
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override;
    // Closing the start screen ends the program.
    void close_start_screen() override;
    void hide_connecting_panel() override;

    void lock_start_screen() override;
    void start_keep_alive() override;
    void enable_start_screen() override;
    void show_blocked_window(const TextList& message,
                             const std::optional<std::filesystem::path>& picture) override;

    void enable_admin_ui() override;
    void show_test_server_label() override;
    void tick_tls_box() override;
    void show_local_settings(const LocalSettingsView& settings) override;
    void show_first_run_settings(const std::string& game_directory) override;
    void show_server_settings(const ServerSettingsOutcome& outcome) override;
    void ask_for_game_directory() override;
    void show_language(const LanguageShown& language) override;
    void show_display_settings(const DisplaySettingsView& display) override;
    void show_categories(const Categories& categories,
                         const std::vector<CategoryItem>& items) override;
    void finish_startup_ui(bool open_news) override;

    std::size_t begin_update_search(const std::string& line, std::size_t maximum) override;
    void step_update_search(std::size_t line_index, const std::string& text,
                            std::size_t position) override;
    void set_search_maximum(std::size_t maximum) override;
    void set_search_position(std::size_t position) override;
    void set_download_maximum(std::int64_t bytes) override;

private:
    // Runs `step` on the main thread and waits, unless the program is ending.
    template <typename F>
    void on_ui(F&& step);
    QWidget* start_screen() const;
    // The live log below the start screen, as the local settings' line 3 asks.
    void dock_log_at_start(bool open);

    // Read at every step, not at construction: the program builds its context after the view.
    Windows& windows() const { return m_context.windows; }

    ProgramContext& m_context;
    // The main-thread object the steps are handed to; gone with the view.
    QObject m_receiver;
    std::atomic<bool> m_shut_down = false;
};

}  // namespace vorlix::gui
