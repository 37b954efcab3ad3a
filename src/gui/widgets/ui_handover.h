#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <optional>
#include <type_traits>
#include <utility>

namespace vorlix::gui {

// What run_on_ui_thread returns for `f`: for a void `f` a bool that says whether it ran,
// otherwise std::optional of f's result, empty when it did not run.
template <typename F>
using HandoverResult = std::conditional_t<std::is_void_v<std::invoke_result_t<F&>>, bool,
                                          std::optional<std::invoke_result_t<F&>>>;

// Runs `f` on the main thread for `receiver`, a main-thread object (a window or control), and
// waits for it. Called on the main thread already, `f` runs inline. When the receiver is gone
// (null, or destroyed before the call is delivered), `f` does not run.
//
// The call is posted to the application object and the receiver is checked there, on the thread
// that destroys windows, so a window closed while a worker hands it a call cannot be reached
// half-destroyed. A worker that may outlive the window passes a QPointer taken on the main
// thread; a raw pointer must be alive (or null) when the call starts.
//
// The caller blocks until the main thread has run `f`: the main thread must never wait for a
// worker that may be handing it a call (join such a worker while the event loop runs, or after
// it has made its last call). When the application object goes away first, its queued calls are
// discarded and the waiting callers return the empty result.
template <typename T, typename F>
HandoverResult<F> run_on_ui_thread(const QPointer<T>& receiver, F&& f) {
    HandoverResult<F> returned{};
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return returned;
    }
    const QPointer<T> guard = receiver;
    auto call = [&] {
        if (guard.isNull()) {
            return;
        }
        if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
            f();
            returned = true;
        } else {
            returned.emplace(f());
        }
    };
    if (application->thread() == QThread::currentThread()) {
        call();
    } else {
        QMetaObject::invokeMethod(application, call, Qt::BlockingQueuedConnection);
    }
    return returned;
}

template <typename F>
HandoverResult<F> run_on_ui_thread(QObject* receiver, F&& f) {
    return run_on_ui_thread(QPointer<QObject>(receiver), std::forward<F>(f));
}

// Queues `f` for the main thread and returns at once; `f` must own what it uses. It is dropped
// when `receiver` (a main-thread object) is destroyed first. For calls that a thread makes while
// it holds something the main thread may be waiting for, such as a shared connection.
template <typename F>
void post_to_ui_thread(QObject* receiver, F&& f) {
    QMetaObject::invokeMethod(receiver, std::forward<F>(f), Qt::QueuedConnection);
}

}  // namespace vorlix::gui
