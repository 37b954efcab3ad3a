/*
 * Shows the start-up on a console by two routes. Log lines are added to the state's live log,
 * whose sink prints them, while messages and questions go straight to the error stream. Nothing
 * here waits for input.
 */
#include "cli/console_view.h"

#include <ostream>

namespace vorlix::cli {

void ConsoleLogSink::on_line_added(std::size_t, const std::string& text) {
    m_out << text << std::endl;
}

// The index is ignored because printed output is not rewritten; the new text follows as another
// line.
void ConsoleLogSink::on_line_replaced(std::size_t, const std::string& text) {
    m_out << text << std::endl;
}

void ConsoleStartupView::log(const std::string& line) {
    m_state.log.add_log_line(line);
}

void ConsoleStartupView::replace_log_line(std::size_t index, const std::string& text) {
    m_state.log.replace_line(index, text);
}

std::size_t ConsoleStartupView::begin_update_search(const std::string& line, std::size_t) {
    return m_state.log.add_log_line(line);
}

void ConsoleStartupView::show_message(const std::string& text) {
    m_errors << "message: " << text << std::endl;
}

DialogAnswer ConsoleStartupView::ask_with_buttons(const DialogQuestion& question) {
    // The question is printed with its answer, so the output shows what was declined on the
    // player's behalf.
    m_errors << "message: " << question.message << " (answered: no)" << std::endl;
    return DialogAnswer::no;
}

void ConsoleStartupView::show_blocked_window(const TextList& message,
                                             const std::optional<std::filesystem::path>&) {
    for (const std::string& line : message) {
        m_errors << "message: " << line << std::endl;
    }
}

void ConsoleStartupView::ask_for_game_directory() {
    show_message("Please select you WoT Game Directory");
}

}  // namespace vorlix::cli
