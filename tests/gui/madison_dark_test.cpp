#include "gui/widgets/madison_dark.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace vorlix::gui {
namespace {

// The style sheet on a window of the test's own, so that the other tests keep the plain look.
class MadisonDarkTest : public ::testing::Test {
protected:
    MadisonDarkTest() {
        register_gui_resources();
        QFile sheet(QStringLiteral(":/madison_dark.qss"));
        EXPECT_TRUE(sheet.open(QIODevice::ReadOnly | QIODevice::Text));
        m_sheet = QString::fromUtf8(sheet.readAll());
        m_window.setStyleSheet(m_sheet);
        m_window.setPalette(madison_dark_palette());
        new QVBoxLayout(&m_window);
    }

    template <typename W>
    W* add(W* widget) {
        m_window.layout()->addWidget(widget);
        return widget;
    }

    // Pixels as light as the tick and the arrow (white, the text colour) in `area` of `widget`.
    static int light_pixels(QWidget& widget, const QRect& area) {
        const QImage image = widget.grab().toImage();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor colour = image.pixelColor(x, y);
                count += colour.red() > 0xc0 && colour.green() > 0xc0 && colour.blue() > 0xc0;
            }
        }
        return count;
    }

    QString m_sheet;
    QWidget m_window;
};

// A filled box alone reads as a coloured square: the tick has to be drawn, in check boxes and in
// the check lists alike, and only when ticked.
TEST_F(MadisonDarkTest, TickedBoxesShowATick) {
    auto* ticked = add(new QCheckBox);
    ticked->setChecked(true);
    auto* unticked = add(new QCheckBox);
    auto* list = add(new QListWidget);
    for (const Qt::CheckState state : {Qt::Checked, Qt::Unchecked}) {
        auto* item = new QListWidgetItem(list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(state);
    }
    m_window.show();

    EXPECT_GT(light_pixels(*ticked, ticked->rect()), 5);
    EXPECT_EQ(light_pixels(*unticked, unticked->rect()), 0);
    QWidget& rows = *list->viewport();
    const QRect ticked_row = list->visualItemRect(list->item(0));
    const QRect unticked_row = list->visualItemRect(list->item(1));
    EXPECT_GT(light_pixels(rows, ticked_row), 5);
    EXPECT_EQ(light_pixels(rows, unticked_row), 0);
}

// Without an arrow the box looks like a text field.
TEST_F(MadisonDarkTest, DropDownsShowAnArrow) {
    auto* box = add(new QComboBox);
    box->addItem(QString());
    m_window.show();
    const QRect arrow_area(box->width() - 20, 0, 20, box->height());
    EXPECT_GT(light_pixels(*box, arrow_area), 3);
    EXPECT_EQ(light_pixels(*box, QRect(0, 0, box->width() - 22, box->height())), 0);
}

// A menu has the accent edge that a tooltip has not.
TEST_F(MadisonDarkTest, MenusHaveAnAccentEdge) {
    QMenu menu;
    menu.setStyleSheet(m_sheet);
    menu.addAction(QStringLiteral("create a custom config of this profile"));
    menu.popup(QPoint(0, 0));
    const QImage image = menu.grab().toImage();
    EXPECT_EQ(image.pixelColor(0, image.height() / 2).rgb(), k_madison_accent);
    EXPECT_GE(menu.sizeHint().height(), 30);
    menu.close();
}

}  // namespace
}  // namespace vorlix::gui
