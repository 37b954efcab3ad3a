#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mods/batch_install.h"
#include "net/session_view.h"

namespace vorlix::test {

// Every user-interface step in order, and the log lines on their own.
struct RecordingBatchView : BatchInstallView {
    void log(const std::string& line) override {
        lines.push_back(line);
        steps.push_back("log " + line);
    }
    void enable_mod_list() override { steps.push_back("enable-list"); }
    void begin_batch_progress(std::size_t maximum) override {
        steps.push_back("begin " + std::to_string(maximum));
    }
    void disable_editor() override { steps.push_back("disable"); }
    void hide_profile_window() override { steps.push_back("hide-profile"); }
    void set_batch_position(std::size_t position) override {
        steps.push_back("position " + std::to_string(position));
    }
    void set_download_maximum(std::int64_t bytes) override {
        steps.push_back("download-max " + std::to_string(bytes));
    }
    void show_download_counter(const std::string& text) override {
        steps.push_back("counter " + text);
    }
    void set_install_caption(const std::string& caption) override {
        steps.push_back("caption " + caption);
    }
    void bring_editor_to_front() override { steps.push_back("front"); }
    void close_editor() override { steps.push_back("close"); }
    void hide_options_panel() override { steps.push_back("hide-options"); }
    void show_message(const std::string& text) override { messages.push_back(text); }
    void enable_editor() override { steps.push_back("enable"); }
    void play_sound(const std::filesystem::path& sound) override {
        steps.push_back("sound " + sound.filename().string());
    }

    std::vector<std::string> lines;
    std::vector<std::string> steps;
    std::vector<std::string> messages;
};

struct QuietSessionView : net::SessionView {
    void log(const std::string&) override {}
    void show_log() override {}
    void show_message(const std::string&) override {}
    void close_start_screen() override {}
};

}  // namespace vorlix::test
