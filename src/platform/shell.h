#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorlix::platform {

// Opens a link or a file with the desktop's preferred application (xdg-open). The text reaches the
// opener as one argument, uninterpreted. Returns once the opener has started; throws vorlix::Error
// when it cannot be started.
void open_with_shell(const std::string& link_or_file);

// As open_with_shell, with `opener` (a program and its leading arguments) in place of xdg-open.
void open_with(const std::vector<std::string>& opener, const std::string& link_or_file);

// Starts `executable` with `arguments`, each one argument as given, through `runner` (a program
// such as "wine" and its leading arguments; empty runs the executable itself). The program runs
// in `working_folder` when given, else in the current folder, detached from this process: it
// outlives it and is never waited for. A runner without a folder is looked up in PATH; a relative
// executable is taken relative to the current folder. Throws vorlix::Error when the program cannot
// be started (runner missing, working folder missing, not executable).
void run_executable(const std::vector<std::string>& runner, const std::filesystem::path& executable,
                    const std::vector<std::string>& arguments,
                    const std::optional<std::filesystem::path>& working_folder);

}  // namespace vorlix::platform
