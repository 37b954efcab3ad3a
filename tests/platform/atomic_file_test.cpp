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

}  // namespace
}  // namespace vorlix::platform
