#include "app/support/news_actions.h"

#include "app/app_state.h"
#include "core/file_ops.h"
#include "net/keep_alive.h"
#include "platform/error.h"

namespace vorlix {

NewsBrowser::NewsBrowser(AppState& state, net::KeepAlive& keep_alive, NewsView& view)
    : m_state(state), m_keep_alive(keep_alive), m_view(view) {}

bool NewsBrowser::load() {
    m_keep_alive.stop();
    bool loaded = true;
    try {
        const std::filesystem::path folder = m_state.data.path(local_files::k_news_folder);
        create_folder(folder);
        const std::filesystem::path catalog_file = m_state.data.path(k_local_news_catalog);
        m_state.connections.main.get(news_catalog_server_name(m_state.language), catalog_file);
        NewsCatalog catalog =
            parse_news_catalog(load_marked_text_list(catalog_file, m_state.data.code_page()));
        for (const std::string& refusal : catalog.refusals) {
            m_view.log("ERROR: " + refusal);
        }
        fetch_news_files(m_state.connections.main, catalog.entries, folder);
        const NewsPages pages(std::move(catalog.entries));
        show(pages);
        const std::lock_guard lock(m_pages_mutex);
        m_pages = pages;
    } catch (const Error& error) {
        m_view.log(std::string("ERROR: ") + error.what());
        m_view.show_message(error.what());
        loaded = false;
    }
    m_keep_alive.start();
    return loaded;
}

void NewsBrowser::next() {
    const std::lock_guard lock(m_pages_mutex);
    if (m_pages.count() == 0) {
        m_view.show_message(std::string(k_no_news_message));
        return;
    }
    m_pages.next();
    try {
        show(m_pages);
    } catch (const Error& error) {
        m_view.log(std::string("ERROR: ") + error.what());
        m_view.show_message(error.what());
    }
}

std::size_t NewsBrowser::page_count() {
    const std::lock_guard lock(m_pages_mutex);
    return m_pages.count();
}

void NewsBrowser::show(const NewsPages& pages) {
    m_view.show_news_page(read_news_page(pages, m_state.data.path(local_files::k_news_folder)));
}

}  // namespace vorlix
