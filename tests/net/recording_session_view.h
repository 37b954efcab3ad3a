#pragma once

#include <string>
#include <vector>

#include "net/connect_server.h"

namespace vorlix::net {

// Records what the session shows, in order.
struct RecordingSessionView : ConnectView {
    void log(const std::string& line) override { lines.push_back(line); }
    void show_log() override { ++log_shown; }
    void show_message(const std::string& text) override { messages.push_back(text); }
    void close_start_screen() override { closed = true; }
    void hide_connecting_panel() override { panel_hidden = true; }

    bool logged_line_starting_with(const std::string& prefix) const {
        for (const std::string& line : lines) {
            if (line.starts_with(prefix)) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;
    std::vector<std::string> messages;
    int log_shown = 0;
    bool closed = false;
    bool panel_hidden = false;
};

}  // namespace vorlix::net
