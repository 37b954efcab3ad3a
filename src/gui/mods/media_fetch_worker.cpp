/*
 * Keeps at most one background thread and a one-slot queue: request() fills the slot, run()
 * empties it, fetches and posts the mod id back until nothing waits. m_mutex guards both the slot
 * and m_running.
 */
#include "gui/mods/media_fetch_worker.h"

#include "gui/widgets/ui_handover.h"
#include "mods/media_loader.h"

namespace vorlix::gui {

MediaFetchWorker::MediaFetchWorker(QObject& receiver,
                                   std::function<void(const std::string&)> fetched)
    : m_receiver(receiver), m_fetched(std::move(fetched)) {}

MediaFetchWorker::~MediaFetchWorker() {
    {
        // Emptying the slot makes run() return after its current fetch. The lock ends before the
        // join, because run() needs it to see that.
        const std::lock_guard lock(m_mutex);
        m_next.reset();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void MediaFetchWorker::request(const ModContext& context, net::FtpConnection& connection,
                               std::string mod_id, std::string language) {
    const std::lock_guard lock(m_mutex);
    m_next.emplace(Request{context, &connection, std::move(mod_id), std::move(language)});
    if (m_running) {
        return;
    }
    // m_running is already false here, so the old thread has finished its last locked step and
    // this join cannot deadlock.
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_running = true;
    m_thread = std::thread([this] { run(); });
}

void MediaFetchWorker::run() {
    for (;;) {
        std::optional<Request> request;
        {
            const std::lock_guard lock(m_mutex);
            if (!m_next) {
                // Cleared under the lock that found the slot empty, so a concurrent request()
                // starts a new thread.
                m_running = false;
                return;
            }
            request.emplace(std::move(*m_next));
            m_next.reset();
        }
        try {
            fetch_missing_mod_media(request->context, *request->connection, request->mod_id,
                                    request->language);
        } catch (const std::exception&) {
            // An id that is no plain name has no media; the loader shows the empty places.
        }
        // Queued: the main thread may be waiting for the connection this thread just used.
        post_to_ui_thread(&m_receiver, [this, mod_id = request->mod_id] { m_fetched(mod_id); });
    }
}

}  // namespace vorlix::gui
