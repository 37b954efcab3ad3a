/*
 * Checks that run_on_ui_thread carries a callable from a worker to the main thread, and what it
 * returns once its receiver is gone. The worker waits inside the call while the main thread serves
 * events, so the tests run serve_until before join; joining first could leave both threads
 * waiting. The atomic flag ends the serving, and the plain variables are read only after the join.
 */
#include "gui/widgets/ui_handover.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace vorlix::gui {
namespace {

// Serves the main thread's event loop until `done` is set.
void serve_until(const std::atomic<bool>& done) {
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

TEST(UiHandover, WorkerCallRunsOnMainThreadAndReturnsItsValue) {
    QObject receiver;
    QThread* const main_thread = QThread::currentThread();
    std::optional<std::string> returned;
    bool ran_on_main = false;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        returned = run_on_ui_thread(&receiver, [&] {
            ran_on_main = QThread::currentThread() == main_thread;
            return std::string("from main");
        });
        done = true;
    });
    serve_until(done);
    worker.join();
    EXPECT_TRUE(ran_on_main);
    EXPECT_EQ(returned, "from main");
}

TEST(UiHandover, MainThreadCallRunsInlineAndVoidReportsThatItRan) {
    QObject receiver;
    int calls = 0;
    EXPECT_TRUE(run_on_ui_thread(&receiver, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    // A callable with a value comes back as an optional, empty when it did not run; a void one
    // comes back as a bool.
    EXPECT_EQ(run_on_ui_thread(&receiver, [] { return 7; }), 7);
}

TEST(UiHandover, GoneReceiverDropsTheCall) {
    bool ran = false;
    EXPECT_FALSE(run_on_ui_thread(static_cast<QObject*>(nullptr), [&] { ran = true; }));

    auto receiver = std::make_unique<QObject>();
    // The QPointer turns null when the QObject is destroyed, so the worker passes on a guard and
    // not a dangling pointer.
    const QPointer<QObject> guard(receiver.get());
    receiver.reset();
    // Starts with a value, so that only the call itself can have emptied it.
    std::optional<int> returned = 1;
    std::atomic<bool> done = false;
    std::thread worker([&] {
        returned = run_on_ui_thread(guard, [&] {
            ran = true;
            return 5;
        });
        done = true;
    });
    serve_until(done);
    worker.join();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(returned.has_value());
}

TEST(UiHandover, ReceiverDestroyedWhileTheCallWaitsDropsIt) {
    auto receiver = std::make_unique<QObject>();
    const QPointer<QObject> guard(receiver.get());
    std::atomic<bool> started = false;
    std::atomic<bool> done = false;
    bool ran = false;
    std::thread worker([&] {
        started = true;
        // Holds what the call reports, not something the callable sets, so false means that the
        // waiting worker was released without a run.
        ran = run_on_ui_thread(guard, [&] {});
        done = true;
    });
    // The main thread serves no events until the receiver is gone, so the call is still
    // queued (or not yet posted) when it goes.
    while (!started) {
        std::this_thread::yield();
    }
    receiver.reset();
    serve_until(done);
    worker.join();
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace vorlix::gui
