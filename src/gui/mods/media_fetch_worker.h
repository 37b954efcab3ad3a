#pragma once

#include <QObject>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "mods/mod_context.h"
#include "net/ftp_connection.h"

namespace vorlix::gui {

// Fetches a selected mod's media archive that is not cached yet, off the main
// thread, so that neither the click nor the window waits for the server. When the archive is
// there (or the fetch failed, which shows a mod without media) `fetched` runs on the main thread
// with the mod's id. Only the latest request waits: one made during a fetch replaces any other
// that has not started.
class MediaFetchWorker {
public:
    // `receiver` is the main-thread object that owns the worker; `fetched` runs through it.
    MediaFetchWorker(QObject& receiver, std::function<void(const std::string& mod_id)> fetched);
    // Waits for a fetch in progress; the worker never waits for the main thread.
    ~MediaFetchWorker();
    MediaFetchWorker(const MediaFetchWorker&) = delete;
    MediaFetchWorker& operator=(const MediaFetchWorker&) = delete;

    // `connection` is shared with the main thread and outlives the worker.
    void request(const ModContext& context, net::FtpConnection& connection, std::string mod_id,
                 std::string language);

private:
    struct Request {
        ModContext context;
        net::FtpConnection* connection;
        std::string mod_id;
        std::string language;
    };

    void run();

    QObject& m_receiver;
    std::function<void(const std::string&)> m_fetched;
    std::mutex m_mutex;
    std::optional<Request> m_next;
    bool m_running = false;
    std::thread m_thread;
};

}  // namespace vorlix::gui
