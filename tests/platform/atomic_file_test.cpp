#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix::platform {
namespace {

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporary) {
    test::TempDir dir;
    write_file_atomically(dir / "state.txt", "old");
    write_file_atomically(dir / "state.txt", "new");
    EXPECT_EQ(test::read_file(dir / "state.txt"), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFile, KilledWriterLeavesOldOrNewFileWhole) {
    test::TempDir dir;
    const std::filesystem::path target = dir / "state.txt";
    const std::string old_content(1 << 20, 'o');
    const std::string new_content(1 << 20, 'n');
    write_file_atomically(target, old_content);

    for (int round = 0; round < 5; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                write_file_atomically(target, new_content);
                write_file_atomically(target, old_content);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string seen = test::read_file(target);
        EXPECT_TRUE(seen == old_content || seen == new_content) << "size " << seen.size();
    }

    remove_stray_atomic_temps(dir.path());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(AtomicFile, UnwritableFolderThrowsWithPath) {
    test::TempDir dir;
    EXPECT_THROW(write_file_atomically(dir / "missing" / "state.txt", "x"), Error);
}

TEST(AtomicWriteBatch, ReplacesInOrderUpToTheFirstFailureAndLeavesNoTemporary) {
    test::TempDir dir;
    write_file_atomically(dir / "a.txt", "old a");
    write_file_atomically(dir / "c.txt", "old c");
    // A folder in the way: the rename over it fails.
    std::filesystem::create_directories(dir / "b.txt" / "inside");
    std::exception_ptr error;
    {
        AtomicWriteBatch batch;
        batch.add(dir / "a.txt", "new a");
        batch.add(dir / "b.txt", "new b");
        batch.add(dir / "c.txt", "new c");
        EXPECT_EQ(batch.commit(error), 1u);
    }
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), Error);
    EXPECT_EQ(test::read_file(dir / "a.txt"), "new a");
    EXPECT_EQ(test::read_file(dir / "c.txt"), "old c");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(k_atomic_temp_marker), std::string::npos)
            << entry.path();
    }

    AtomicWriteBatch whole;
    whole.add(dir / "a.txt", "newer a");
    whole.add(dir / "c.txt", "new c");
    error = nullptr;
    EXPECT_EQ(whole.commit(error), 2u);
    EXPECT_FALSE(error);
    EXPECT_EQ(test::read_file(dir / "c.txt"), "new c");
}

}  // namespace
}  // namespace vorlix::platform
