#include "platform/process.h"

#include "platform/ascii.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "running_process.h"
#include "temp_dir.h"

namespace vorlix::platform {
namespace {

std::filesystem::path copy_of_sleep(const test::TempDir& dir, const std::string& name) {
    const std::filesystem::path copy = dir / name;
    std::filesystem::copy_file("/bin/sleep", copy);
    return copy;
}

// A process named WorldOfTanks.exe would make every other test that runs at the same time see a
// running game, so the long names here are this process's own.
TEST(IsProcessRunning, FindsTheGameByItsLongNameWithoutCase) {
    test::TempDir dir;
    const std::string name = "WorldOfTanksProbe" + std::to_string(::getpid()) + ".exe";
    const test::RunningProcess game(copy_of_sleep(dir, name), {"30"});
    EXPECT_TRUE(is_process_running(ascii_lower(name)));
    EXPECT_TRUE(is_process_running(ascii_upper(name)));
}

TEST(IsProcessRunning, ForgetsAProcessOnceItHasEnded) {
    test::TempDir dir;
    const std::string name = "VorlixProbeGame" + std::to_string(::getpid()) + ".exe";
    const std::filesystem::path executable = copy_of_sleep(dir, name);
    test::RunningProcess probe(executable, {"30"});
    EXPECT_TRUE(is_process_running(name));
    EXPECT_TRUE(is_process_running(executable.string()));  // the whole executable text
    probe.stop();
    EXPECT_FALSE(is_process_running(name));
    EXPECT_FALSE(is_process_running(executable.string()));
}

// Wine shows a Windows program's command line with its Windows path.
TEST(IsProcessRunning, MatchesWindowsPathOfAWineProcess) {
    test::TempDir dir;
    const std::string name = "VorlixWineGame" + std::to_string(::getpid()) + ".exe";
    const std::string windows_path = "C:\\Games\\World_of_Tanks_EU\\win64\\" + name;
    const test::RunningProcess game(copy_of_sleep(dir, "wine-preloader"), {"30"}, windows_path);
    EXPECT_TRUE(is_process_running(name));
    EXPECT_TRUE(is_process_running("c:\\games\\world_of_tanks_eu\\WIN64\\" + name));
    EXPECT_FALSE(is_process_running("win64\\" + name));
}

TEST(IsProcessRunning, NamesThatDoNotRunAreNotFound) {
    EXPECT_FALSE(is_process_running("NoSuchProgram" + std::to_string(::getpid()) + ".exe"));
    EXPECT_FALSE(is_process_running(""));  // kernel threads have an empty command line
}

}  // namespace
}  // namespace vorlix::platform
