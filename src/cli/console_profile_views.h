#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/profiles/profile_actions.h"
#include "app/profiles/profile_view.h"
#include "cli/cli_session.h"
#include "net/keep_alive.h"
#include "profiles/game_ports.h"
#include "profiles/replays.h"

namespace vorlix::cli {

// The windows of the profile actions as a console shows them. There is no event loop: every
// step runs on the calling thread, and so does the background work, so an action returns only
// after every switch it started (and the import or game start that ends it) has ended. Windows,
// progress bars, counters and sounds do not exist here; the file dialogs answer with the files
// the command was given; messages go to the error stream as "message: ".
class ConsoleProfileView : public ProfileView, public SoundPlayer {
public:
    explicit ConsoleProfileView(CliSession& session) : m_session(session) {}

    // The answers of the save and open dialogs.
    void set_export_file(std::filesystem::path file) { m_export_file = std::move(file); }
    void set_import_file(std::filesystem::path file) { m_import_file = std::move(file); }

    void run_in_background(std::function<void()> work) override { work(); }
    void run_on_ui_thread(const std::function<void()>& step) override { step(); }
    std::optional<std::size_t> selected_entry() override { return m_selected; }
    void show_message(const std::string& text) override { m_session.show_message(text); }
    // The command named what it deletes: that is the player's answer.
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override {
        m_session.show_message(question.message + " (answered: yes)");
        return DialogAnswer::yes;
    }
    void play_sound(const std::filesystem::path&) override {}
    std::optional<std::filesystem::path> choose_import_file() override { return m_import_file; }
    std::optional<std::filesystem::path> choose_export_file(const std::string&) override {
        return m_export_file;
    }
    void select_entry(std::optional<std::size_t> index) override { m_selected = index; }
    void refresh_profile_list() override {}
    void show_profile_counters(std::size_t, std::size_t) override {}
    void disable_profile_window() override {}
    void enable_profile_window() override {}
    void enable_profile_windows(bool) override {}
    void show_rename_dialog(const std::string&) override {}
    void show_import_dialog(const ProfileImportDialog&) override {}
    void close_import_dialog() override {}
    void show_rename_mode() override {}
    void hide_start_screen() override {}
    void rearm_profile_choice_refresh() override {}
    void clear_profile_choice_selection() override {}
    void show_profile_choice(const std::vector<std::string>&, std::optional<std::size_t>) override {
    }
    void enable_start_screen() override {}
    void edit_profile() override {}
    void edit_new_profile() override {}
    void start_profile_name_marker() override {}
    void open_skin_section() override {}
    void set_progress_maximum(std::int64_t) override {}
    void begin_switch() override {}
    void end_selection_progress() override {}
    void begin_worker_progress(std::size_t) override {}
    void advance_progress(std::size_t) override {}
    void finish_switch(std::size_t, std::size_t) override {}
    void reset_progress() override {}

    // SoundPlayer
    void play(const std::filesystem::path&) override {}

private:
    CliSession& m_session;
    std::optional<std::size_t> m_selected;
    std::optional<std::filesystem::path> m_export_file;
    std::optional<std::filesystem::path> m_import_file;
};

// One command's profile actions over the session's state, with the profile window's highlight on
// the current profile's entry as a start-up leaves it.
class ConsoleProfileSession {
public:
    explicit ConsoleProfileSession(CliSession& session);
    ConsoleProfileSession(const ConsoleProfileSession&) = delete;
    ConsoleProfileSession& operator=(const ConsoleProfileSession&) = delete;

    ProfileActions& actions() { return m_actions; }
    ConsoleProfileView& view() { return m_view; }
    net::KeepAlive& keep_alive() { return m_keep_alive; }

    // The entry named `name`; "No profile named " + name shown when there is none.
    std::optional<std::size_t> named_profile(const std::string& name);
    // Done when the step succeeded and nothing on the way failed or logged an "ERROR" line: a
    // step that failed without stopping the work (a mod of a switch, the game start) still fails
    // the command.
    int outcome(bool done) const;

private:
    CliSession& m_session;
    std::size_t m_log_start;
    ConsoleProfileView m_view;
    net::KeepAlive m_keep_alive;
    ProfileActions m_actions;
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
