#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/apply_server_settings.h"
#include "app/blocked_server_gate.h"
#include "app/self_update.h"
#include "core/language_table.h"
#include "core/local_settings.h"
#include "core/server_settings.h"
#include "mods/reconciliation.h"
#include "net/connect_server.h"

namespace vorlix {

// The language list and the texts the start-up applies to every control.
struct LanguageShown {
    std::vector<std::string> languages;
    std::string selected;
    // The texts shown so far with this walk merged in.
    LanguageTexts texts;
    std::string mods_counter;
    std::string skins_counter;
};

// The start-up's user-interface steps. Each call runs on the user-interface thread while the
// start-up waits (the GUI hands it over); log lines go to the live log, where they are appended
// in the order given.
class StartupView : public net::ConnectView,
                    public BlockedServerView,
                    public UpdateView,
                    public ReconciliationView {
public:
    // Appends to the live log; closing the start screen ends the program. Declared again here
    // because several of the step interfaces above ask for them.
    void log(const std::string& line) override = 0;
    void close_start_screen() override = 0;
    // The live log's line `index` is rewritten in place.
    virtual void replace_log_line(std::size_t index, const std::string& text) = 0;
    // The admin buttons of the mod editor, the profile window and the start screen.
    virtual void enable_admin_ui() = 0;
    virtual void show_test_server_label() = 0;
    // The settings checkbox "Enable encoded TLS connection".
    virtual void tick_tls_box() = 0;
    virtual void show_local_settings(const LocalSettingsView& settings) = 0;
    // A first run: the directory field gets the default game directory, the log box is ticked
    // and the log opens below the start screen.
    virtual void show_first_run_settings(const std::string& game_directory) = 0;
    virtual void show_server_settings(const ServerSettingsOutcome& outcome) = 0;
    // "Please select you WoT Game Directory": the settings dialog opens on its first tab.
    virtual void ask_for_game_directory() = 0;
    virtual void show_language(const LanguageShown& language) = 0;
    virtual void show_display_settings(const DisplaySettingsView& display) = 0;
    virtual void show_categories(const Categories& categories,
                                 const std::vector<CategoryItem>& items) = 0;
    // The last step: news window or news label, the profile controls and the start screen.
    virtual void finish_startup_ui(bool open_news) = 0;
};

}  // namespace vorlix
