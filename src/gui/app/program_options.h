#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vorlix::gui {

// What the desktop program's command line asks for. It is read before QApplication exists, so
// that --help and --version need no display.
enum class ProgramAction { run, show_help, show_version };

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `arguments` without the program name. The program takes no arguments of its own beyond
// --help and --version (either ends the parsing); Qt's own options (-platform NAME, -style NAME,
// -reverse, ..., with one dash or two) are left for QApplication. Throws UsageError for any
// other argument and for a Qt option without its value.
ProgramAction parse_program_options(const std::vector<std::string>& arguments);

// The usage: the synopsis, the options, the exit statuses and the environment the program reads.
std::string program_usage();

}  // namespace vorlix::gui
