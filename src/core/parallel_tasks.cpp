/*
 * Runs numbered tasks on several threads and carries their exceptions back to the calling thread.
 * run_in_parallel hands out indexes through one atomic counter, while prepare_ahead pairs a
 * producer with a consumer through a mutex, a condition variable and the counts `prepared` and
 * `finished`. Both keep one exception slot per index.
 */
#include "core/parallel_tasks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vorlix {

std::size_t machine_workers() {
    // hardware_concurrency may return 0 when the number is unknown.
    return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

void run_in_parallel(std::size_t count, std::size_t workers,
                     const std::function<void(std::size_t)>& task) {
    std::vector<std::exception_ptr> errors(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each index is handed out once, so its error slot has a single writer and needs no lock.
        for (std::size_t index = next++; index < count; index = next++) {
            try {
                task(index);
            } catch (...) {
                errors[index] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    // With 8 workers and 3 tasks this gives 3: two helpers and the caller. With no tasks it gives
    // 0.
    const std::size_t threads = std::min(std::max<std::size_t>(workers, 1), count);
    for (std::size_t i = 1; i < threads; ++i) {
        helpers.emplace_back(work);
    }
    work();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    for (const std::exception_ptr& error : errors) {
        if (error) {
            std::rethrow_exception(error);
        }
    }
}

std::size_t prepare_ahead(std::size_t count, std::size_t ahead,
                          const std::function<void(std::size_t)>& prepare,
                          const std::function<void(std::size_t, std::exception_ptr)>& finish,
                          const std::stop_token& stop) {
    // A window of 0 would block the preparer before index 0.
    ahead = std::max<std::size_t>(ahead, 1);
    std::vector<std::exception_ptr> errors(count);
    std::mutex lock;
    std::condition_variable changed;
    std::size_t prepared = 0;
    std::size_t finished = 0;
    bool preparing = true;
    bool abandoned = false;
    std::jthread preparer([&] {
        for (std::size_t index = 0; index < count; ++index) {
            {
                std::unique_lock held(lock);
                // With `ahead` 2 and nothing finished, 0 and 1 may start, and 2 waits for the
                // first finish.
                changed.wait(held, [&] { return index < finished + ahead || abandoned; });
                if (abandoned || stop.stop_requested()) {
                    break;
                }
            }
            std::exception_ptr error;
            try {
                prepare(index);
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard held(lock);
            errors[index] = error;
            prepared = index + 1;
            changed.notify_all();
        }
        const std::lock_guard held(lock);
        preparing = false;
        changed.notify_all();
    });
    for (;;) {
        std::exception_ptr error;
        {
            std::unique_lock held(lock);
            changed.wait(held, [&] { return finished < prepared || !preparing; });
            // Equal counts after the wait mean that the preparer has ended and its results are
            // used up.
            if (finished == prepared) {
                return finished;
            }
            error = errors[finished];
        }
        try {
            finish(finished, error);
        } catch (...) {
            {
                const std::lock_guard held(lock);
                // Releases a preparer waiting for room; otherwise the jthread destructor, which
                // joins during unwinding, could wait forever.
                abandoned = true;
            }
            changed.notify_all();
            throw;
        }
        const std::lock_guard held(lock);
        ++finished;
        changed.notify_all();
    }
}

}  // namespace vorlix
