#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_session.h"
#include "core/server_settings.h"
#include "net/keep_alive.h"
#include "profiles/game_ports.h"
#include "profiles/profile_archive.h"
#include "profiles/profile_store.h"
#include "profiles/profile_switching.h"
#include "profiles/profile_transfer.h"
#include "profiles/replays.h"
#include "profiles/start_screen.h"

namespace vorlix::cli {

// The profile window, the start screen's tiles, the import dialog and the switch as a console
// drives them, with the setups they work on. There is no event loop: every user-interface step
// runs on the calling thread, and so does the switch worker, so a command returns only after
// every switch it started (and the import or game start that ends it) has ended. Windows,
// progress bars, counters and sounds do not exist here; the file dialogs answer with the files
// the command was given; messages go to the error stream as "message: ".
class ConsoleProfileSession : public StartScreenView,
                              public ProfileImportView,
                              public ProfileSwitchView,
                              public ProfileExportView,
                              public SoundPlayer {
public:
    explicit ConsoleProfileSession(CliSession& session);
    ConsoleProfileSession(const ConsoleProfileSession&) = delete;
    ConsoleProfileSession& operator=(const ConsoleProfileSession&) = delete;

    const ProfileStoreEnvironment& store() const { return m_store; }
    const ProfileSwitchSetup& switching() const { return m_switching; }
    const ProfileImportSetup& import() const { return m_import; }
    ProfileImportDialog& import_dialog() { return m_dialog; }
    StartScreen& start_screen() { return m_start_screen; }
    net::KeepAlive& keep_alive() { return m_keep_alive; }
    GameRunner& runner() { return m_runner; }

    // The entry of the profile list named `name`, the new-profile entry left out.
    std::optional<std::size_t> find_profile(const std::string& name) const;
    // The profile window's highlighted entry: the current profile's when the session starts.
    std::optional<std::size_t> selected() const { return m_selected; }
    // What the tiles see: the highlight, the current profile and the given choice.
    ProfileSelection selection(std::optional<std::string> chosen_profile) const;

    // The answers of the save and open dialogs.
    void set_export_file(std::filesystem::path file) { m_export_file = std::move(file); }
    void set_import_file(std::filesystem::path file) { m_import_file = std::move(file); }

    // Shows k_close_game_first_message and returns true while the game runs.
    bool game_running();
    // Whether an "ERROR" line was logged since the session began: a step that failed without
    // stopping the work (a mod of a switch, the game start) still fails the command.
    bool errors_logged() const;

    // Shared by the views.
    void show_message(const std::string& text) override;
    void select_entry(std::optional<std::size_t> index) override { m_selected = index; }
    void set_profile_name(const std::string& name) override;
    void rearm_profile_choice_refresh() override {}
    void start_game() override;
    void edit_profile() override {}

    // ProfileStoreView / StartScreenView
    void hide_start_screen() override {}
    void edit_new_profile() override {}
    void switch_to_selected() override;
    void clear_profile_choice_selection() override {}
    void start_profile_name_marker() override {}
    void open_skin_section() override {}
    void show_profile_choice(const std::vector<std::string>&, std::optional<std::size_t>) override {
    }
    void run_profile_switching(const std::string& profile) override;

    // ProfileImportView
    std::optional<std::filesystem::path> choose_import_file() override { return m_import_file; }
    void show_import_dialog(const ProfileImportDialog&) override {}
    void close_import_dialog() override {}
    void show_rename_mode() override {}
    void enable_profile_window() override {}
    void reset_progress() override {}

    // ProfileSwitchView
    void set_progress_maximum(std::int64_t) override {}
    void play_sound(const std::filesystem::path&) override {}
    void begin_switch() override {}
    void show_profile_counters(std::size_t, std::size_t) override {}
    void end_selection_progress() override {}
    void enable_start_screen() override {}
    void begin_worker_progress(std::size_t) override {}
    void advance_progress(std::size_t) override {}
    void finish_switch(std::size_t, std::size_t) override {}
    void finish_profile_import(bool switched) override;
    void run_on_ui_thread(const std::function<void()>& step) override { step(); }

    // ProfileExportView
    std::optional<std::filesystem::path> choose_export_file() override { return m_export_file; }

    // SoundPlayer
    void play(const std::filesystem::path&) override {}

private:
    CliSession& m_session;
    std::size_t m_log_start;
    ServerSections m_sections;
    std::vector<CategoryItem> m_category_items;
    net::KeepAlive m_keep_alive;
    SwitchFlags m_flags;
    ProfileImportDialog m_dialog;
    ProfileStoreEnvironment m_store;
    ProfileSwitchSetup m_switching;
    ProfileImportSetup m_import;
    PlatformGameRunner m_runner;
    StartScreenSetup m_tiles;
    StartScreen m_start_screen;
    std::optional<std::size_t> m_selected;
    std::optional<std::filesystem::path> m_export_file;
    std::optional<std::filesystem::path> m_import_file;
};

// The replay window on the console: the list and the buttons do not exist here, and the
// worker's hand-over runs the step on the calling thread.
class ConsoleReplayView : public ReplayView {
public:
    explicit ConsoleReplayView(CliSession& session) : m_session(session) {}

    void show_replays(const std::vector<std::string>&) override {}
    void select_replay(std::optional<std::size_t>) override {}
    void set_choice(ReplayChoice) override {}
    void enable_list(bool) override {}
    void enable_play(bool) override {}
    void show_message(const std::string& text) override { m_session.show_message(text); }
    void run_on_ui_thread(const std::function<void()>& step) override { step(); }

private:
    CliSession& m_session;
};

}  // namespace vorlix::cli
