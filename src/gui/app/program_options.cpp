/*
 * Checks the command line before Qt reads it and decides whether the program runs or prints its
 * help or version. parse_program_options walks the arguments once, matching each against the
 * tables of Qt options below, and throws UsageError for what neither side knows. Qt's options are
 * only checked here, and their values aren't kept.
 */
#include "gui/app/program_options.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/program_info.h"

namespace vorlix::gui {
namespace {

// The options QGuiApplication and QApplication read from the command line (their documentation),
// X11's included. Qt takes each with one dash or two.
constexpr std::array<std::string_view, 10> k_qt_options_with_value = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
};
constexpr std::array<std::string_view, 5> k_qt_flags = {"reverse", "widgetcount", "nograb",
                                                        "dograb", "sync"};
// These two also take their value after '=' (-style=Fusion).
constexpr std::array<std::string_view, 2> k_qt_style_options = {"style", "stylesheet"};

template <size_t N>
bool is_one_of(std::string_view name, const std::array<std::string_view, N>& names) {
    // Matches whole names only, so a shortened option is unknown.
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Expects the arguments without the program's name, which would be refused as unexpected. The
// first decisive argument wins: "--help foo" shows the help, while "foo --help" throws.
ProgramAction parse_program_options(const std::vector<std::string>& arguments) {
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--help") {
            return ProgramAction::show_help;
        }
        if (argument == "--version") {
            return ProgramAction::show_version;
        }
        // Also refuses an empty argument, and makes sure that a name is left once the dashes are
        // removed.
        if (!argument.starts_with('-') || argument == "-" || argument == "--") {
            throw UsageError("unexpected argument " + argument);
        }
        std::string_view name(argument);
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        if (is_one_of(name, k_qt_flags)) {
            continue;
        }
        const size_t equals = name.find('=');
        // For "-style=Fusion" the part before '=' is "style", which passes. "-platform=xcb" gets
        // no such treatment and ends as an unknown option.
        if (equals != std::string_view::npos &&
            is_one_of(name.substr(0, equals), k_qt_style_options)) {
            continue;
        }
        if (is_one_of(name, k_qt_options_with_value) || is_one_of(name, k_qt_style_options)) {
            // Steps over the value without looking at it, even if it starts with a dash. With
            // "-platform xcb" index goes from 0 to 1 here and the loop moves on to 2; with
            // "-platform" alone, 1 equals the size and it throws.
            if (++index == arguments.size()) {
                throw UsageError(argument + " needs a value");
            }
            continue;
        }
        throw UsageError("unknown option " + argument);
    }
    return ProgramAction::run;
}

// The fixed text ends in a line break because environment_help() is appended with no separator.
std::string program_usage() {
    std::string usage =
        "usage: vorlix [QT_OPTIONS]\n"
        "       vorlix --help | --version\n"
        "Starts the Vorlix desktop program: the start screen on the configured server.\n"
        "options:\n"
        "  --help     print this text and exit\n"
        "  --version  print the program's version and exit\n"
        "Qt's own options (-platform NAME, -style NAME, -reverse, ...) are passed on to Qt.\n"
        "exit status: 2 when the program could not start (a usage error, a vorlix.ini it\n"
        "cannot read, or another Vorlix program working on the same data folder), else 0\n"
        "(also when another instance runs already)\n";
    usage += environment_help();
    return usage;
}

}  // namespace vorlix::gui
