/*
 * Owns a set of extra connections made from the main one's settings and opens each when it is
 * asked for. Their transfers may run on several threads, so one shared observer forwards a single
 * thread's transfer and drops the events of the others. The folder is remembered at construction,
 * so a later folder change on the main connection has no effect here.
 */
#include "net/transfer_connections.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace vorlix::net {

// The observer of one connection expects one transfer at a time, from one thread.
class TransferConnections::SharedObserver : public TransferObserver {
public:
    explicit SharedObserver(TransferObserver& target) : m_target(target) {}

    void on_transfer_begin() override {
        // A default id stands for no owner. The exchange lets one thread in; a transfer that loses
        // stays unreported to its end.
        std::thread::id none;
        if (m_owner.compare_exchange_strong(none, std::this_thread::get_id())) {
            m_target.on_transfer_begin();
        }
    }
    void on_transfer_progress(std::int64_t bytes_so_far) override {
        if (m_owner.load() == std::this_thread::get_id()) {
            m_target.on_transfer_progress(bytes_so_far);
        }
    }
    void on_transfer_end() override {
        if (m_owner.load() == std::this_thread::get_id()) {
            m_target.on_transfer_end();
            // Released after the target has heard the end, so another thread's begin cannot arrive
            // first.
            m_owner.store(std::thread::id());
        }
    }

private:
    TransferObserver& m_target;
    std::atomic<std::thread::id> m_owner{};
};

TransferConnections::TransferConnections(const FtpConnection& main, std::size_t count)
    : m_folder(main.current_dir()) {
    if (main.observer() != nullptr) {
        m_observer = std::make_unique<SharedObserver>(*main.observer());
    }
    for (std::size_t i = 0; i < std::max<std::size_t>(count, 1); ++i) {
        m_connections.push_back(std::make_unique<FtpConnection>(main.settings()));
        m_connections.back()->set_observer(m_observer.get());
    }
}

// Defined here, where SharedObserver is complete, as unique_ptr needs to delete it.
TransferConnections::~TransferConnections() = default;

FtpConnection& TransferConnections::connection(std::size_t index) {
    FtpConnection& connection = *m_connections.at(index);
    if (!connection.connected()) {
        connection.connect();
        connection.change_dir(m_folder);
    }
    return connection;
}

}  // namespace vorlix::net
