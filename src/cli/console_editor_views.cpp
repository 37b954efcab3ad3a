/*
 * Puts the mod editor's messages and questions on the error stream and the batch install's log
 * lines in the live log.
 */
#include "cli/console_editor_views.h"

#include <ostream>

namespace vorlix::cli {

void ConsoleModEditorView::show_message(const std::string& text) {
    m_errors << "message: " << text << std::endl;
}

DialogAnswer ConsoleModEditorView::ask_with_buttons(const DialogQuestion& question) {
    m_errors << "message: " << question.message << " (answered: no)" << std::endl;
    return DialogAnswer::no;
}

void ConsoleModEditorView::press_install() {
    // Calling an empty std::function throws, so without an install action the press does nothing.
    if (m_install) {
        m_install();
    }
}

void ConsoleBatchInstallView::log(const std::string& line) {
    m_log.add_log_line(line);
}

}  // namespace vorlix::cli
