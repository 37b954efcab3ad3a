#include "gui/widgets/worker_threads.h"

#include <QCoreApplication>

#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {

void WorkerThreads::wait() {
    // A job may be waiting in a hand-over: let the main thread serve it until all are done.
    while (m_running > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (std::thread& thread : m_threads) {
        thread.join();
    }
    m_threads.clear();
}

void WorkerThreads::run(std::function<void()> work) {
    ++m_running;
    m_threads.emplace_back([this, work = std::move(work)] {
        work();
        // Queued, not handed over: the thread must be able to end while the main thread joins.
        post_to_ui_thread(this, [this] {
            --m_running;
            if (m_running == 0) {
                for (std::thread& thread : m_threads) {
                    thread.join();
                }
                m_threads.clear();
            }
            emit finished();
        });
    });
}

}  // namespace vorlix::gui
