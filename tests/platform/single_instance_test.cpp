/*
 * Checks the instance lock across two processes and within one process. The fixture points
 * XDG_RUNTIME_DIR at a fresh temporary folder before a test body runs, and two tests set the
 * variable again to reach the temp-folder fallback and the failure. An empty result means that the
 * lock is held elsewhere, while a folder that cannot be used is an exception.
 */
#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/error.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace vorlix::platform {
namespace {

class SingleInstance : public ::testing::Test {
protected:
    // Declared before m_runtime_env, whose initializer reads this folder's path.
    test::TempDir m_runtime_dir;
    test::ScopedEnv m_runtime_env{"XDG_RUNTIME_DIR", m_runtime_dir.path().string()};
};

TEST_F(SingleInstance, AnotherProcessHoldingTheLockBlocksUntilItEnds) {
    int locked[2];
    int release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child drops its copy of the write end. While it stayed open, the read below could not
    // see the end of the pipe and the parent would wait in waitpid for good.
    if (child == 0) {
        ::close(release[1]);
        const auto lock = SingleInstanceLock::try_acquire("vorlix");
        const char state = lock ? 'y' : 'n';
        char ignored;
        // A read of 0 bytes is the expected signal: the parent closes its write end without
        // sending anything. _exit runs no destructors, so the lock ends with the process and not
        // through its object.
        if (::write(locked[1], &state, 1) == 1 && ::read(release[0], &ignored, 1) >= 0) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    char state = 0;
    // Blocks until the child has tried to take the lock, so the attempts below cannot come first.
    ASSERT_EQ(::read(locked[0], &state, 1), 1);
    ASSERT_EQ(state, 'y');
    EXPECT_FALSE(SingleInstanceLock::try_acquire("vorlix").has_value());
    EXPECT_TRUE(std::filesystem::exists(m_runtime_dir / "vorlix.lock"));

    ::close(release[1]);
    int status = 0;
    // The child must be gone before the next attempt, which expects the lock to be free.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(SingleInstanceLock::try_acquire("vorlix").has_value());
    for (int fd : {locked[0], locked[1], release[0]}) {
        ::close(fd);
    }
}

TEST_F(SingleInstance, LockLastsAsLongAsTheObjectAndOnlyForItsName) {
    {
        std::optional<SingleInstanceLock> first = SingleInstanceLock::try_acquire("vorlix");
        ASSERT_TRUE(first.has_value());
        EXPECT_FALSE(SingleInstanceLock::try_acquire("vorlix").has_value());
        EXPECT_TRUE(SingleInstanceLock::try_acquire("vorlix-cli").has_value());

        const SingleInstanceLock moved = std::move(*first);
        // Destroys the moved-from object, which must not release the lock that `moved` now owns.
        first.reset();
        EXPECT_FALSE(SingleInstanceLock::try_acquire("vorlix").has_value());
    }
    EXPECT_TRUE(SingleInstanceLock::try_acquire("vorlix").has_value());
}

// The shared temp folder serves every user, so the lock there is the user's own.
TEST_F(SingleInstance, WithoutRuntimeFolderTheTempFolderHoldsAPerUserLock) {
    test::TempDir temp;
    const test::ScopedEnv no_runtime("XDG_RUNTIME_DIR", std::nullopt);
    const test::ScopedEnv tmpdir("TMPDIR", temp.path().string());
    const auto lock = SingleInstanceLock::try_acquire("vorlix");
    ASSERT_TRUE(lock.has_value());
    EXPECT_TRUE(std::filesystem::exists(temp / ("vorlix-" + std::to_string(::getuid()) + ".lock")));
}

TEST_F(SingleInstance, UnusableFolderRaises) {
    // Nobody creates this folder, so there is no place for a lock file.
    const test::ScopedEnv runtime("XDG_RUNTIME_DIR", (m_runtime_dir / "missing").string());
    EXPECT_THROW(SingleInstanceLock::try_acquire("vorlix"), Error);
}

}  // namespace
}  // namespace vorlix::platform
