#include "cli/console_skin_views.h"

#include <ostream>

#include "platform/error.h"

namespace vorlix::cli {

void ConsoleSkinUpdateView::run_on_ui_thread(const std::function<void()>& step) {
    const std::lock_guard<std::mutex> lock(m_ui_thread);
    step();
}

void ConsoleSkinView::start_skin_install(const SkinInstallJob& job) {
    install_skin_files(m_context, m_main, job, *this);
}

void ConsoleSkinView::show_message(const std::string& text) {
    m_errors << "message: " << text << std::endl;
}

void ConsoleSkinView::add_to_favourites(const std::string& skin) {
    if (m_browser == nullptr) {
        throw Error("no skin browser for the favourites of " + skin);
    }
    m_browser->add_to_favourites(skin);
}

}  // namespace vorlix::cli
