#include <QApplication>

#include <gtest/gtest.h>

// The widgets need an application object on the main thread. Test discovery runs this program
// too, outside the tests' environment, so the off-screen platform is the default here.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", VORLIX_OFFSCREEN_PLATFORM);
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
