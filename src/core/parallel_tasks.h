#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <stop_token>

namespace vorlix {

// How many threads the machine runs at once; at least 1.
std::size_t machine_workers();

// Runs task(0) to task(count - 1), each once, on up to `workers` threads, the calling thread one
// of them, taking the indexes in ascending order; returns when every task has ended. With one
// worker the tasks run in order on the calling thread. A task that throws does not stop the
// others; afterwards the exception of the lowest index is rethrown.
void run_in_parallel(std::size_t count, std::size_t workers,
                     const std::function<void(std::size_t)>& task);

// Runs prepare(0) .. prepare(count - 1) in order on a thread of its own, at most `ahead` indexes
// before finish, and finish(i, error) in the same order on the calling thread, `error` being what
// prepare(i) threw (null when it did not): a download on one connection then overlaps the work on
// the one before it. Once `stop` is requested no further prepare starts; what was prepared is still
// finished. Returns how many indexes were finished. When finish throws, the preparing thread is
// stopped and joined first.
std::size_t prepare_ahead(std::size_t count, std::size_t ahead,
                          const std::function<void(std::size_t)>& prepare,
                          const std::function<void(std::size_t, std::exception_ptr)>& finish,
                          const std::stop_token& stop = {});

}  // namespace vorlix
