#include "cli/command_line.h"

namespace vorlix::cli {

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    CommandLine line;
    size_t index = 0;
    auto value_of = [&](const std::string& option) {
        if (++index >= arguments.size()) {
            throw UsageError(option + " needs a value");
        }
        return arguments[index];
    };
    for (; index < arguments.size() && arguments[index].starts_with("--"); ++index) {
        const std::string& option = arguments[index];
        if (option == "--data-dir") {
            line.data_dir = value_of(option);
        } else if (option == "--config") {
            line.config = value_of(option);
        } else if (option == "--profile") {
            line.profile = value_of(option);
        } else {
            throw UsageError("unknown option " + option);
        }
    }
    if (index == arguments.size()) {
        throw UsageError("no command given");
    }
    line.command = arguments[index];
    line.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                          arguments.end());
    return line;
}

}  // namespace vorlix::cli
