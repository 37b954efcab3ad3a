#pragma once

#include <string>

namespace vorlix::net {

// What the server session needs from the user interface. Each call is one step on the
// user-interface thread; the GUI hands it over and waits, tests record it.
class SessionView {
public:
    virtual ~SessionView() = default;
    virtual void log(const std::string& line) = 0;
    virtual void show_log() = 0;
    virtual void show_message(const std::string& text) = 0;
    // Closing the start screen ends the program.
    virtual void close_start_screen() = 0;
};

}  // namespace vorlix::net
