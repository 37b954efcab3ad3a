#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlix::cli {

// vorlix-cli [--data-dir DIR] [--config FILE] [--profile NAME] COMMAND [ARGS], or
// vorlix-cli --help | --version.
struct CommandLine {
    // --help or --version among the global options; the rest of the line is not looked at.
    bool help = false;
    bool version = false;
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> config;
    // Put into the mod editor's profile-name field; else the current profile is used.
    std::optional<std::string> profile;
    std::string command;
    std::vector<std::string> arguments;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The usage: the synopsis, the global options, every command, the exit statuses and the
// environment the program reads. Printed for --help and after a usage error.
std::string cli_usage();

// Throws UsageError for an argument that is not valid UTF-8, an unknown option, an option without
// its value or a missing command. --help and --version end the parsing: no command is needed after
// them.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
