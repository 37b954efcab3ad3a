#include "platform/shell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix::platform {
namespace {

using ::testing::HasSubstr;

// Arguments that a shell would split, unquote, substitute or expand.
const std::vector<std::string> k_tricky_arguments = {"two words",
                                                     "it's \"quoted\"",
                                                     "a;b && c",
                                                     "$(touch pwned)",
                                                     "`touch pwned`",
                                                     "",
                                                     "back\\slash",
                                                     "*",
                                                     "-x"};

// A script that records its arguments, one "[...]" line each, and its working folder. The record
// appears at once, complete, since the program runs detached.
class RecordingScript {
public:
    explicit RecordingScript(const test::TempDir& dir)
        : m_script(dir / "record args.sh"), m_record(dir / "record.txt") {
        const std::string temp = (dir / "record.tmp").string();
        test::write_file(m_script,
                         "#!/bin/sh\n{ for a in \"$0\" \"$@\"; do printf '[%s]\\n' \"$a\"; "
                         "done; printf 'pwd=%s\\n' \"$(pwd -P)\"; } > '" +
                             temp + "'\nmv '" + temp + "' '" + m_record.string() + "'\n");
        std::filesystem::permissions(m_script, std::filesystem::perms::owner_all);
    }

    const std::filesystem::path& path() const { return m_script; }

    std::string wait_for_record() const {
        for (int attempt = 0; attempt < 1000 && !std::filesystem::exists(m_record); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::filesystem::exists(m_record) ? test::read_file(m_record) : "(no record)";
    }

private:
    std::filesystem::path m_script;
    std::filesystem::path m_record;
};

std::string expected_record(const std::vector<std::string>& argv,
                            const std::filesystem::path& folder) {
    std::string record;
    for (const std::string& argument : argv) {
        record += "[" + argument + "]\n";
    }
    return record + "pwd=" + std::filesystem::canonical(folder).string() + "\n";
}

std::vector<std::string> script_argv(const RecordingScript& script) {
    std::vector<std::string> argv{script.path().string()};
    argv.insert(argv.end(), k_tricky_arguments.begin(), k_tricky_arguments.end());
    return argv;
}

TEST(RunExecutable, RunnerGetsEachArgumentUnchangedInTheWorkingFolder) {
    test::TempDir dir;
    const RecordingScript script(dir);
    const std::filesystem::path work = dir / "work folder";
    std::filesystem::create_directory(work);

    run_executable({"/bin/sh"}, script.path(), k_tricky_arguments, work);

    EXPECT_EQ(script.wait_for_record(), expected_record(script_argv(script), work));
    EXPECT_FALSE(std::filesystem::exists(work / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    // The started program is not this process's child: nothing is left to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(RunExecutable, WithoutRunnerStartsTheExecutableInTheCurrentFolder) {
    test::TempDir dir;
    const RecordingScript script(dir);

    run_executable({}, script.path(), k_tricky_arguments, std::nullopt);

    EXPECT_EQ(script.wait_for_record(),
              expected_record(script_argv(script), std::filesystem::current_path()));
}

TEST(RunExecutable, FailureToStartRaisesWithTheCause) {
    test::TempDir dir;
    const RecordingScript script(dir);
    test::write_file(dir / "not-executable", "#!/bin/sh\n");
    struct Case {
        std::vector<std::string> runner;
        std::filesystem::path executable;
        std::optional<std::filesystem::path> working_folder;
        std::string message_part;
    };
    const Case cases[] = {
        {{(dir / "no-such-runner").string()},
         script.path(),
         std::nullopt,
         (dir / "no-such-runner").string() + ": No such file or directory"},
        {{"vorlix-no-such-runner"}, script.path(), std::nullopt, "vorlix-no-such-runner"},
        {{"/bin/sh"}, script.path(), dir / "missing folder", (dir / "missing folder").string()},
        {{}, dir / "not-executable", std::nullopt, "Permission denied"},
    };
    for (const Case& c : cases) {
        try {
            run_executable(c.runner, c.executable, {}, c.working_folder);
            ADD_FAILURE() << "no error for " << c.message_part;
        } catch (const Error& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message_part));
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "record.txt"));
}

TEST(OpenWith, HandsTheTextToTheOpenerAsOneArgument) {
    test::TempDir dir;
    const RecordingScript script(dir);
    const std::string link = "https://example.com/a b?x=1&y=$(id);z='q'";

    open_with({"sh", script.path().string()}, link);

    EXPECT_EQ(script.wait_for_record(),
              expected_record({script.path().string(), link}, std::filesystem::current_path()));
}

TEST(OpenWith, MissingOpenerRaises) {
    EXPECT_THROW(open_with({}, "https://example.com"), Error);
    EXPECT_THROW(open_with({"vorlix-no-such-opener"}, "https://example.com"), Error);
}

}  // namespace
}  // namespace vorlix::platform
