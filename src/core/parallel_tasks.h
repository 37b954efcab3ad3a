#pragma once

#include <cstddef>
#include <functional>

namespace vorlix {

// How many threads the machine runs at once; at least 1.
std::size_t machine_workers();

// Runs task(0) to task(count - 1), each once, on up to `workers` threads, the calling thread one
// of them, taking the indexes in ascending order; returns when every task has ended. With one
// worker the tasks run in order on the calling thread. A task that throws does not stop the
// others; afterwards the exception of the lowest index is rethrown.
void run_in_parallel(std::size_t count, std::size_t workers,
                     const std::function<void(std::size_t)>& task);

}  // namespace vorlix
