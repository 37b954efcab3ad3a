#include "platform/file_copy.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/atomic_file.h"
#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix::platform {
namespace {

namespace fs = std::filesystem;

TEST(FileCopy, KilledCopierLeavesTheTargetOldOrNewWhole) {
    test::TempDir dir;
    test::write_file(dir / "old.bin", std::string(4 << 20, 'o'));
    test::write_file(dir / "new.bin", std::string(4 << 20, 'n'));
    fs::permissions(dir / "new.bin",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec);
    const fs::path target = dir / "game.bin";
    copy_file_replacing(dir / "old.bin", target);

    for (int round = 0; round < 5; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                copy_file_replacing(dir / "new.bin", target);
                copy_file_replacing(dir / "old.bin", target);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        const std::string seen = test::read_file(target);
        EXPECT_TRUE(seen == test::read_file(dir / "old.bin") ||
                    seen == test::read_file(dir / "new.bin"))
            << "size " << seen.size();
    }

    copy_file_replacing(dir / "new.bin", target);
    EXPECT_EQ(fs::status(target).permissions(), fs::status(dir / "new.bin").permissions());
    remove_stray_atomic_temps(dir.path());
    EXPECT_EQ(test::tree_entries(dir.path()),
              (std::vector<std::string>{"game.bin", "new.bin", "old.bin"}));
}

// A link in the game's folders is replaced, never written through to where it leads.
TEST(FileCopy, ALinkAtTheTargetIsReplacedAndWhatItLeadsToKept) {
    test::TempDir dir;
    test::write_file(dir / "outside/keep.txt", "keep");
    test::write_file(dir / "cache/a.txt", "mod file");
    fs::create_directories(dir / "game");
    fs::create_symlink(dir / "outside/keep.txt", dir / "game/a.txt");

    copy_file_replacing(dir / "cache/a.txt", dir / "game/a.txt");
    EXPECT_FALSE(fs::is_symlink(dir / "game/a.txt"));
    EXPECT_EQ(test::read_file(dir / "game/a.txt"), "mod file");
    EXPECT_EQ(test::read_file(dir / "outside/keep.txt"), "keep");
    EXPECT_THROW(copy_file_replacing(dir / "cache/missing.txt", dir / "game/b.txt"), Error);
    EXPECT_EQ(test::tree_entries(dir / "game"), (std::vector<std::string>{"a.txt"}));
}

}  // namespace
}  // namespace vorlix::platform
