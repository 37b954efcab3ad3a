/*
 * Logs a failure before opening the message box, which blocks until it is closed, and runs shell
 * opens through run_window_action so that their exceptions are reported the same way.
 */
#include "gui/widgets/window_action.h"

#include "app/shell_port.h"
#include "core/live_log.h"
#include "gui/widgets/message_boxes.h"

namespace vorlix::gui {

void report_action_failure(QWidget* window, LiveLog& log, const std::string& message) {
    log.add_log_line("ERROR: " + message);
    show_message_box(window, message);
}

void open_in_shell(QWidget* window, ShellPort& shell, LiveLog& log,
                   const std::string& link_or_file) {
    run_window_action(window, log, [&] { shell.open(link_or_file); });
}

}  // namespace vorlix::gui
