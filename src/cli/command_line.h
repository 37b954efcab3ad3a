#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlix::cli {

// vorlix-cli [--data-dir DIR] [--config FILE] COMMAND [ARGS]
struct CommandLine {
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> config;
    std::string command;
    std::vector<std::string> arguments;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* k_usage =
    "usage: vorlix-cli [--data-dir DIR] [--config FILE] COMMAND [ARGS]\n"
    "commands:\n"
    "  start    run the start-up sequence against the server\n";

// Throws UsageError for an unknown option, an option without its value or a missing command.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
