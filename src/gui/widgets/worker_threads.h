#pragma once

#include <QObject>

#include <functional>
#include <thread>
#include <vector>

namespace vorlix::gui {

// Background work of a window, each job on a thread of its own. Lives on the main thread; a job
// hands its view calls to the main thread (ui_handover.h), so the main thread must keep serving
// events while a job runs: the destructor does so until every job has ended.
class WorkerThreads : public QObject {
    Q_OBJECT

public:
    explicit WorkerThreads(QObject* parent = nullptr) : QObject(parent) {}
    ~WorkerThreads() override { wait(); }

    // Starts `work`, which must not throw, on a thread; `finished` reaches the main thread once
    // it has ended.
    void run(std::function<void()> work);
    // Whether a job runs or its end has not reached the main thread yet.
    bool busy() const { return m_running > 0; }
    // Serves the main thread's events until every job has ended. An owner whose jobs call it
    // waits in its own destructor, while it is still whole.
    void wait();

signals:
    void finished();

private:
    int m_running = 0;
    std::vector<std::thread> m_threads;
};

}  // namespace vorlix::gui
