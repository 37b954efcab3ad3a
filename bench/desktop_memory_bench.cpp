// The desktop program as a player starts it, for its peak memory: the data folder and vorlix.ini
// come from the environment as for `vorlix` (VORLIX_DATA_DIR, VORLIX_CONFIG); the start-up and
// its background work run, then the mod editor opens and each of its categories is chosen once.
// The caller reads the peak from the process (bench/run.sh: GNU time). Run with
// QT_QPA_PLATFORM=offscreen.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGroupBox>
#include <QMessageBox>
#include <QRadioButton>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <exception>

#include "core/app_config.h"
#include "gui/app/program.h"
#include "gui/app/window_ports.h"
#include "platform/data_folder.h"

namespace {

void serve_until_idle() {
    QAbstractEventDispatcher* dispatcher = QThread::currentThread()->eventDispatcher();
    QCoreApplication::sendPostedEvents();
    while (dispatcher->processEvents(QEventLoop::AllEvents)) {
        QCoreApplication::sendPostedEvents();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    try {
        vorlix::gui::Program program(vorlix::load_app_config(),
                                     vorlix::platform::local_data_folder());
        program.start();
        // A message would wait for a click: it is printed and answered with its default button.
        QTimer answer_messages;
        QObject::connect(&answer_messages, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                std::fprintf(stderr, "message: %s\n", box->text().toUtf8().constData());
                box->done(QMessageBox::Ok);
            }
        });
        answer_messages.start(100);
        while (!program.startup_result()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            50);
        }
        program.wait_for_background_work();
        QWidget* editor = program.windows().mod_editor->mod_editor_widget();
        editor->show();
        serve_until_idle();
        int categories = 0;
        if (auto* group = editor->findChild<QGroupBox*>("category_caption_group")) {
            for (QRadioButton* category : group->findChildren<QRadioButton*>()) {
                category->click();
                serve_until_idle();
                ++categories;
            }
        }
        std::printf("desktop program: mod editor open, %d categories chosen\n", categories);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "desktop_memory_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
