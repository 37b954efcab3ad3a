/*
 * Exercises prepare_ahead, which runs a prepare callback a limited distance ahead of a finish
 * callback. Finish receives the indexes in order, each with the exception its own preparation
 * threw, or null. The tests cover that window, a requested stop and a finish that throws.
 */
#include "core/parallel_tasks.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(PrepareAheadTest, FinishesInOrderWithEachPreparationsOwnError) {
    constexpr std::size_t k_count = 40;
    constexpr std::size_t k_ahead = 3;
    // Atomic because the two callbacks may run on different threads: finish writes it, prepare
    // reads it.
    std::atomic<std::size_t> finished{0};
    std::atomic<bool> ran_too_far{false};
    std::vector<std::string> seen;
    const std::size_t done = prepare_ahead(
        k_count, k_ahead,
        [&](std::size_t i) {
            // With 5 items finished and a window of 3, indexes 5 to 7 may be prepared; 8 would set
            // the flag.
            if (i >= finished + k_ahead) {
                ran_too_far = true;
            }
            if (i % 7 == 0) {
                throw std::runtime_error("refused " + std::to_string(i));
            }
        },
        [&](std::size_t i, std::exception_ptr error) {
            std::string outcome = std::to_string(i);
            if (error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception& refused) {
                    outcome += std::string(" ") + refused.what();
                }
            }
            seen.push_back(outcome);
            finished = i + 1;
        });
    EXPECT_EQ(done, k_count);
    EXPECT_FALSE(ran_too_far);
    ASSERT_EQ(seen.size(), k_count);
    EXPECT_EQ(seen[0], "0 refused 0");
    EXPECT_EQ(seen[1], "1");
    EXPECT_EQ(seen[14], "14 refused 14");
}

TEST(PrepareAheadTest, AStopEndsThePreparingButWhatWasPreparedIsFinished) {
    std::stop_source stop;
    // A plain vector, so this test relies on prepare calls not overlapping.
    std::vector<std::size_t> prepared;
    std::vector<std::size_t> finished;
    const std::size_t done = prepare_ahead(
        100, 4,
        [&](std::size_t i) {
            prepared.push_back(i);
            if (i == 5) {
                stop.request_stop();
            }
        },
        [&](std::size_t i, std::exception_ptr) { finished.push_back(i); }, stop.get_token());
    // Index 5 requests the stop and still counts, which makes indexes 0 to 5, six in all.
    EXPECT_EQ(prepared.size(), 6u);
    EXPECT_EQ(finished, prepared);
    EXPECT_EQ(done, 6u);
}

TEST(PrepareAheadTest, AFailingFinishStopsThePreparingAndGoesOn) {
    std::atomic<std::size_t> prepared{0};
    EXPECT_THROW(prepare_ahead(
                     1000, 2, [&](std::size_t) { ++prepared; },
                     [&](std::size_t i, std::exception_ptr) {
                         if (i == 3) {
                             throw std::runtime_error("disk full");
                         }
                     }),
                 std::runtime_error);
    // Finish fails at index 3, after three successes. A window of 2 then allows indexes 0 to 4;
    // the bound of 6 leaves room for one more.
    EXPECT_LE(prepared.load(), 6u);
}

}  // namespace
}  // namespace vorlix
