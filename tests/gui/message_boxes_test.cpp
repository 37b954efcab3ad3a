#include "gui/widgets/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace vorlix::gui {
namespace {

// A one-word message made a box as narrow as the word, and the window manager cut its title
// "Vorlix 2..." to "V…2": the box leaves the title room beside the title bar's buttons.
TEST(MessageBoxes, AShortMessageLeavesItsTitleRoom) {
    int width = 0;
    int title_width = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            width = box->width();
            title_width = box->fontMetrics().horizontalAdvance(box->windowTitle());
            box->done(0);
        }
    });
    closer.start(10);
    show_message_box(nullptr, "OK");
    ASSERT_GT(title_width, 0);
    EXPECT_GE(width, title_width + 120);
}

}  // namespace
}  // namespace vorlix::gui
