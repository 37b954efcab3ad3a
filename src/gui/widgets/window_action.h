#pragma once

#include <exception>
#include <string>
#include <utility>

class QWidget;

namespace vorlix {
class LiveLog;
class ShellPort;
}  // namespace vorlix

namespace vorlix::gui {

// The player sees a failed action: "ERROR: " + `message` in the live log and `message` in a
// message box over `window`.
void report_action_failure(QWidget* window, LiveLog& log, const std::string& message);

// Runs what a window does for the player (a slot, a lambda connected to a signal, a timer's
// tick, an event handler). An exception that left it would unwind through Qt's event loop,
// which ends the program; here it is reported and the window goes on. False when it failed.
template <typename F>
bool run_window_action(QWidget* window, LiveLog& log, F&& action) {
    try {
        std::forward<F>(action)();
        return true;
    } catch (const std::exception& error) {
        report_action_failure(window, log, error.what());
    } catch (...) {
        report_action_failure(window, log, "unknown failure");
    }
    return false;
}

// The desktop's "open" for a link or file the player clicked, reported as run_window_action
// reports a failure (no xdg-open on the system, for one).
void open_in_shell(QWidget* window, ShellPort& shell, LiveLog& log,
                   const std::string& link_or_file);

}  // namespace vorlix::gui
