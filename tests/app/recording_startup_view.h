#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/startup_sequence.h"

namespace vorlix::test {

// Records every user-interface step of the start-up by name, and the log.
struct RecordingStartupView : StartupView {
    void log(const std::string& line) override { lines.push_back(line); }
    void replace_log_line(std::size_t index, const std::string& text) override {
        lines.at(index) = text;
    }
    void show_message(const std::string& text) override { messages.push_back(text); }
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override {
        messages.push_back(question.message);
        return DialogAnswer::no;
    }
    void close_start_screen() override { steps.push_back("close"); }
    void show_log() override {}
    void hide_connecting_panel() override {}
    void lock_start_screen() override { steps.push_back("lock"); }
    void start_keep_alive() override { steps.push_back("keep-alive"); }
    void enable_start_screen() override { steps.push_back("enable"); }
    void show_blocked_window(const TextList& message,
                             const std::optional<std::filesystem::path>&) override {
        blocked_message = message;
        steps.push_back("blocked");
    }
    void enable_admin_ui() override { steps.push_back("admin"); }
    void show_test_server_label() override { steps.push_back("test-server"); }
    void tick_tls_box() override { steps.push_back("tls"); }
    void show_local_settings(const LocalSettingsView&) override { steps.push_back("settings"); }
    void show_first_run_settings(const std::string&) override { steps.push_back("first-run"); }
    void show_server_settings(const ServerSettingsOutcome&) override {
        steps.push_back("server-settings");
    }
    void ask_for_game_directory() override { steps.push_back("ask-game-dir"); }
    void show_language(const LanguageShown& shown) override {
        language = shown;
        steps.push_back("language");
    }
    void show_display_settings(const DisplaySettingsView&) override { steps.push_back("display"); }
    void show_categories(const Categories&, const std::vector<CategoryItem>& shown) override {
        items = shown;
        steps.push_back("categories");
    }
    void finish_startup_ui(bool) override { steps.push_back("finish"); }
    std::size_t begin_update_search(const std::string& line, std::size_t) override {
        lines.push_back(line);
        return lines.size() - 1;
    }
    void step_update_search(std::size_t, const std::string&, std::size_t) override {}
    void set_search_maximum(std::size_t) override {}
    void set_search_position(std::size_t) override {}
    void set_download_maximum(std::int64_t) override {}

    bool took(const std::string& step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }

    std::vector<std::string> lines;
    std::vector<std::string> messages;
    std::vector<std::string> steps;
    TextList blocked_message;
    LanguageShown language;
    std::vector<CategoryItem> items;
};

struct NoShell : ShellPort {
    void open(const std::string&) override {}
    void run(const std::filesystem::path&) override { ++runs; }
    int runs = 0;
};

}  // namespace vorlix::test
