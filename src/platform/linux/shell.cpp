/*
 * Starts other programs detached from this process and still reports a failed start to the caller.
 * The public functions build a command line and resolve the program to an absolute path, then
 * start_detached forks a child, which forks again and executes the program. A pipe links the two
 * sides: a failing step sends a StartFailure through it, which the parent turns into an exception,
 * while a successful exec closes it without data. The caller therefore waits until the program has
 * started, not until it ends.
 */
#include "platform/shell.h"

#include "platform/error.h"
#include "platform/linux/file_descriptor.h"
#include "platform/linux/os_error.h"
#include "platform/linux/user_environment.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vorlix::platform {
namespace {

// The step that failed in the child; `fork` is the second fork, since the first one fails in the
// parent.
enum class Stage { fork, working_folder, exec };

// What the child reports through the pipe when it cannot become the program.
struct StartFailure {
    Stage stage;
    int error_number;
};

// A name with a slash bypasses PATH. Results are made absolute because the child changes its
// working folder before the exec, which would give a relative path another meaning.
std::filesystem::path find_program(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return std::filesystem::absolute(name);
    }
    std::string search_path = linux_os::environment_value("PATH");
    if (search_path.empty()) {
        search_path = "/usr/local/bin:/usr/bin:/bin";
    }
    // The `<=` lets an empty last element count: "/bin:" is tried as "/bin" and then as the
    // current folder.
    for (size_t begin = 0; begin <= search_path.size();) {
        size_t end = search_path.find(':', begin);
        if (end == std::string::npos) {
            end = search_path.size();
        }
        const std::string folder = search_path.substr(begin, end - begin);
        const std::filesystem::path candidate =
            std::filesystem::absolute(std::filesystem::path(folder.empty() ? "." : folder) / name);
        std::error_code error;
        // Folders can carry the execute permission too, so access alone would accept one.
        if (std::filesystem::is_regular_file(candidate, error) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        begin = end + 1;
    }
    throw Error("cannot start " + name + ": not found in PATH");
}

[[noreturn]] void report_and_exit(int report_fd, Stage stage) {
    // errno is stored before the write, which could overwrite it.
    const StartFailure failure{stage, errno};
    [[maybe_unused]] const ssize_t ignored = ::write(report_fd, &failure, sizeof failure);
    ::_exit(127);
}

// Runs in the forked child, so it makes only async-signal-safe calls: another thread of the
// parent may have held the allocator's lock at the fork. The child starts a new session (a
// terminal's hang-up must not end the game) and forks again so that the program is re-parented to
// init and never becomes a zombie of this process.
[[noreturn]] void become_program(int report_fd, const char* program, char* const argv[],
                                 const char* working_folder) {
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild < 0) {
        report_and_exit(report_fd, Stage::fork);
    }
    if (grandchild > 0) {
        ::_exit(0);
    }
    // A blocked signal mask and ignored signals survive an exec, so both are reset for the new
    // program.
    sigset_t no_signals;
    ::sigemptyset(&no_signals);
    ::sigprocmask(SIG_SETMASK, &no_signals, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    if (working_folder[0] != '\0' && ::chdir(working_folder) != 0) {
        report_and_exit(report_fd, Stage::working_folder);
    }
    ::execve(program, argv, environ);
    report_and_exit(report_fd, Stage::exec);
}

void start_detached(const std::filesystem::path& program, const std::vector<std::string>& command,
                    const std::optional<std::filesystem::path>& working_folder) {
    // Built before the fork because the child must not allocate. The pointers refer to the strings
    // in `command`, which has to stay unchanged until the fork.
    std::vector<char*> argv;
    for (const std::string& argument : command) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const std::string folder = working_folder ? working_folder->string() : std::string();

    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        linux_os::throw_os_error("cannot start", program, errno);
    }
    linux_os::FileDescriptor read_end(pipe_fds[0]);
    linux_os::FileDescriptor write_end(pipe_fds[1]);
    const pid_t child = ::fork();
    if (child < 0) {
        linux_os::throw_os_error("cannot start", program, errno);
    }
    if (child == 0) {
        become_program(write_end.get(), program.c_str(), argv.data(), folder.c_str());
    }
    // The parent's own copy of the write end must be closed before the read below, or the end of
    // file would never come.
    write_end.reset();
    // Collects the intermediate child, which exits right after its fork; the wait is therefore
    // short and leaves no zombie.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }

    // The write end closes on a successful exec, so end of file means the program runs.
    StartFailure failure{};
    ssize_t received;
    while ((received = ::read(read_end.get(), &failure, sizeof failure)) < 0 && errno == EINTR) {
    }
    if (received != static_cast<ssize_t>(sizeof failure)) {
        return;
    }
    // Only this stage concerns the folder; a failed second fork or exec is reported against the
    // program.
    if (failure.stage == Stage::working_folder) {
        linux_os::throw_os_error("cannot enter working folder", folder, failure.error_number);
    }
    linux_os::throw_os_error("cannot start", program, failure.error_number);
}

}  // namespace

void open_with_shell(const std::string& link_or_file) {
    open_with({"xdg-open"}, link_or_file);
}

void open_with(const std::vector<std::string>& opener, const std::string& link_or_file) {
    if (opener.empty()) {
        throw Error("cannot open " + link_or_file + ": no program to open it with");
    }
    std::vector<std::string> command = opener;
    // The target goes last: an opener of {"viewer", "-n"} with "a.txt" runs `viewer -n a.txt`.
    command.push_back(link_or_file);
    start_detached(find_program(opener.front()), command, std::nullopt);
}

void run_executable(const std::vector<std::string>& runner, const std::filesystem::path& executable,
                    const std::vector<std::string>& arguments,
                    const std::optional<std::filesystem::path>& working_folder) {
    const std::filesystem::path full_executable = std::filesystem::absolute(executable);
    std::vector<std::string> command = runner;
    command.push_back(full_executable.string());
    command.insert(command.end(), arguments.begin(), arguments.end());
    // With a runner, the runner is the program and the executable becomes its argument: {"wine"}
    // and /opt/g/game.exe run `wine /opt/g/game.exe` followed by the arguments. Without one, the
    // executable is started directly and PATH is not searched.
    const std::filesystem::path program =
        runner.empty() ? full_executable : find_program(runner.front());
    start_detached(program, command,
                   working_folder && !working_folder->empty() ? working_folder : std::nullopt);
}

}  // namespace vorlix::platform
