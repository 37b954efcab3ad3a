#include <QApplication>
#include <QIcon>

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/program_info.h"
#include "core/app_config.h"
#include "gui/app/program.h"
#include "gui/app/program_options.h"
#include "gui/widgets/madison_dark.h"
#include "gui/widgets/message_boxes.h"
#include "platform/data_folder.h"
#include "platform/program_path.h"
#include "platform/single_instance.h"

namespace {

using namespace vorlix;

// Exit status when the program could not start (as vorlix-cli's).
constexpr int k_not_started = 2;

// The lock named after the executable; none when another instance holds it. A lock that
// cannot be set up at all does not keep the program from starting.
bool another_instance_runs(std::optional<platform::SingleInstanceLock>& lock) {
    try {
        lock = platform::SingleInstanceLock::try_acquire(
            platform::current_executable().stem().string());
        return !lock;
    } catch (const std::exception& error) {
        std::cerr << "vorlix: " << error.what() << "\n";
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Before QApplication, which needs a display, and before the instance lock, so that --help
    // answers while the program runs.
    gui::ProgramAction action = gui::ProgramAction::run;
    try {
        action = gui::parse_program_options({argv + 1, argv + argc});
    } catch (const gui::UsageError& error) {
        std::cerr << "vorlix: " << error.what() << "\n" << gui::program_usage();
        return k_not_started;
    }
    if (action == gui::ProgramAction::show_help) {
        std::cout << gui::program_usage();
        return 0;
    }
    if (action == gui::ProgramAction::show_version) {
        std::cout << "vorlix " << program_version() << "\n";
        return 0;
    }

    std::optional<platform::SingleInstanceLock> instance_lock;
    if (another_instance_runs(instance_lock)) {
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(
        QString::fromUtf8(k_application_title.data(), k_application_title.size()));
    // The installed desktop file's name: window managers and docks match the windows with it.
    QGuiApplication::setDesktopFileName(QStringLiteral("vorlix"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorlix.svg")));
    gui::apply_madison_dark(application);

    AppConfig config;
    std::filesystem::path data_folder;
    std::optional<platform::SingleInstanceLock> data_lock;
    try {
        config = load_app_config();
        data_folder = platform::local_data_folder();
        std::filesystem::create_directories(data_folder);
        data_lock = platform::SingleInstanceLock::try_acquire_file(data_folder / "vorlix.lock");
    } catch (const std::exception& error) {
        gui::show_message_box(nullptr, error.what());
        return k_not_started;
    }
    if (!data_lock) {
        gui::show_message_box(nullptr,
                              "Another Vorlix program is working on " + data_folder.string());
        return k_not_started;
    }

    gui::Program program(std::move(config), data_folder);
    program.start();
    return QApplication::exec();
}
