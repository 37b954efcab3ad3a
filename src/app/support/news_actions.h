#pragma once

#include <mutex>
#include <string>

#include "support/news_pages.h"

namespace vorlix {

struct AppState;

namespace net {
class KeepAlive;
}

// What the news window shows. Every call is one user-interface step.
class NewsView {
public:
    virtual ~NewsView() = default;
    virtual void log(const std::string& line) = 0;
    // A page with its label; after a load, the first one (or the empty page) and the profile
    // window's "news" label enabled.
    virtual void show_news_page(const NewsPage& page) = 0;
    virtual void show_message(const std::string& text) = 0;
};

// The news window's content: the news of the display language, loaded from the server over the
// main connection, and its paging. Held by a front end for as long as it shows the window.
class NewsBrowser {
public:
    NewsBrowser(AppState& state, net::KeepAlive& keep_alive, NewsView& view);
    NewsBrowser(const NewsBrowser&) = delete;
    NewsBrowser& operator=(const NewsBrowser&) = delete;

    // The news load, on the thread that runs the window's background work: the keep-alive
    // stopped, the catalog fetched to news\catalog.txt and read (in the game's code page, or
    // UTF-8 with a byte-order mark), every entry's files fetched, the first page shown, the
    // keep-alive started again. A refused entry is logged and left out. A failed transfer or an
    // unreadable file is logged ("ERROR: " and its message) and shown; the keep-alive starts
    // again then too, so that an idle connection still survives. False when it failed.
    bool load();

    // "Next" on the user-interface thread: the next page, after the last the first; without
    // entries the message "No News available at the Moment".
    void next();
    // The number of pages the last load gave.
    std::size_t page_count();

private:
    void show(const NewsPages& pages);

    AppState& m_state;
    net::KeepAlive& m_keep_alive;
    NewsView& m_view;
    // A load replaces the pages while "Next" may read them.
    std::mutex m_pages_mutex;
    NewsPages m_pages;
};

}  // namespace vorlix
