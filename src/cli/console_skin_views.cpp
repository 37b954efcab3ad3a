/*
 * Runs skin update steps one at a time and writes skin messages and automatic answers to the error
 * stream.
 */
#include "cli/console_skin_views.h"

#include <ostream>

namespace vorlix::cli {

void ConsoleSkinUpdateView::run_on_ui_thread(const std::function<void()>& step) {
    // Held for the whole step, so a step must not call this method again on its thread: std::mutex
    // is not recursive.
    const std::lock_guard<std::mutex> lock(m_ui_thread);
    step();
}

void ConsoleSkinView::show_message(const std::string& text) {
    m_errors << "message: " << text << std::endl;
}

DialogAnswer ConsoleSkinView::ask_with_buttons(const DialogQuestion& question) {
    m_errors << "message: " << question.message << " (answered: yes)" << std::endl;
    return DialogAnswer::yes;
}

}  // namespace vorlix::cli
