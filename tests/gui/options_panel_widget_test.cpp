/*
 * Puts the options panel widget on top of a live ModEditor and checks both directions: what the
 * editor's steps make the widget show, and which choice files the clicks leave in the data
 * folder's OPT. The editor reaches the widget through the forwarding view, while the widget
 * reaches the editor through the options panel given to its constructor. Each test must write its
 * catalog or its numbered page files before open_panel(), since ticking the mod is what brings the
 * panel up. Later steps go through real mouse clicks, a tab change or the pointer check.
 */
#include "gui/mods/options_panel_widget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/codec.h"
#include "core/text_list.h"
#include "mod_editor_fixture.h"
#include "temp_dir.h"

namespace vorlix::gui {
namespace {

namespace fs = std::filesystem;
using test::catalog_text;
using test::OptionDefinition;
using test::write_file;

// The editor's steps recorded as in the model tests; the panel steps also reach the widget, as
// the mod editor window forwards them.
struct PanelForwardingView : test::RecordingEditorView {
    // The base call keeps the step in the record that took() searches. The geometry is copied at
    // each fill, so the panel follows the covered list only from one fill to the next.
    void fill_options_panel(const OptionsPanelContents& contents) override {
        RecordingEditorView::fill_options_panel(contents);
        port->fill(contents);
        port->panel_widget()->setGeometry(covered->geometry());
    }
    void show_options_panel() override {
        RecordingEditorView::show_options_panel();
        port->show_on_top();
    }
    void hide_options_panel() override {
        RecordingEditorView::hide_options_panel();
        port->hide();
    }
    // The timer steps go to the widget alone and leave no record here, so a test has to ask
    // picture_timer() whether it runs.
    void start_picture_timer() override { port->start_picture_timer(); }
    void stop_picture_timer() override { port->stop_picture_timer(); }

    // Not owned, and used unchecked by the overrides above: both pointers must be set before the
    // editor takes its first panel step.
    OptionsPanelPort* port = nullptr;
    QWidget* covered = nullptr;
};

// Option 1 with three items (the second is the default), option 3 with two.
std::vector<OptionDefinition> two_options(const std::string& tag) {
    // The default is an index counted from zero, so "1" picks the tag's "b". The tag goes into the
    // texts of option 1 and both captions, which lets a test tell which page filled the groups.
    return {{1, "SR", {{tag + " a", {}}, {tag + " b", {}}, {tag + " c", {}}}, "1", tag + " first"},
            {3, "FR", {{"Gr\xC3\xBCn", {}}, {"Rot", {}}}, "0", tag + " third"}};
}

class OptionsPanelWidgetTest : public test::ModEditorTest {
protected:
    void SetUp() override {
        ModEditorTest::SetUp();
        write_catalog({record("101", "Looks")});
        put_server_archive("101", "content 101");
        // This editor gets m_forwarding as its view while the view's port is still null. Nothing
        // from here to the assignment of port may make the editor touch the panel.
        m_editor = std::make_unique<ModEditor>(
            ModEditorEnvironment{m_data, game(), m_log, false, *m_ftp, m_catalog, m_categories,
                                 m_category_items, m_restrictions, m_texts, m_profiles,
                                 m_local_settings, m_current_profile, m_option_catalog},
            m_forwarding);
        m_editor->set_profile_name("Main");
        m_editor->set_settings({0, true});

        m_window.resize(600, 500);
        // The list stands for the area the panel has to cover; its odd position makes a panel left
        // at its default place fail the geometry check. List and widget are children of m_window,
        // which deletes them.
        m_list = new QListWidget(&m_window);
        m_list->setGeometry(10, 20, 320, 460);
        m_widget = new OptionsPanelWidget(m_editor->options_panel(), m_log, &m_window);
        m_forwarding.port = m_widget;
        m_forwarding.covered = m_list;
        // A child counts as visible only while its window is shown, so without this the
        // isVisible() checks for shown parts would fail.
        m_window.show();
    }

    // An ASSERT in a helper leaves only the helper: the calling test goes on after a failure here.
    void open_panel() {
        m_editor->select_category("Looks");
        tick("Mod 101");
        ASSERT_TRUE(m_widget->isVisible());
    }

    // Searches by the id in the button group, not by the order of the children, so index is the
    // same number that the choice files store. A miss is reported with option and index before
    // null is returned.
    QRadioButton* item(int option, int index) const {
        const auto buttons = m_widget->group(option)->findChildren<QRadioButton*>();
        for (QRadioButton* button : buttons) {
            if (button->group() != nullptr && button->group()->id(button) == index) {
                return button;
            }
        }
        ADD_FAILURE() << "option " << option << " item " << index;
        return nullptr;
    }

    // On the indicator: a radio button takes clicks only on its indicator and text.
    void click(QRadioButton* button) const {
        // Without a position mouseClick would aim at the button's centre, which can lie to the
        // right of a short text and then select nothing.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // The file is named after the profile for a plain catalog ("Main.txt") and after the page's
    // file for a paged one ("101_XVM_1.txt").
    TextList choices(const std::string& file) const {
        return load_text_list(data() / "OPT" / file);
    }

    PanelForwardingView m_forwarding;
    QWidget m_window;
    QListWidget* m_list = nullptr;
    OptionsPanelWidget* m_widget = nullptr;
};

TEST_F(OptionsPanelWidgetTest, AFilledPanelShowsOneGroupPerOptionInTwoColumns) {
    std::vector<OptionDefinition> options = two_options("o");
    options[0].caption = "Farbe \xC3\xA9";
    std::vector<test::ItemDefinition> nine;
    for (int index = 1; index <= 9; ++index) {
        nine.push_back({"n" + std::to_string(index), {}});
    }
    // Default "8" is the ninth and last item, the highest index these catalogs use.
    options.push_back({5, "SR", nine, "8", "nine"});
    options.push_back({7, "SR", {{"alone", {}}}, "0", "one"});
    write_file(data() / "optionenkatalog.txt", catalog_text("101", options));
    open_panel();

    EXPECT_EQ(m_widget->geometry(), m_list->geometry());
    EXPECT_TRUE(m_widget->save_button()->isVisible());
    EXPECT_FALSE(m_widget->close_button()->isVisible());
    EXPECT_FALSE(m_widget->tabs()->isVisible());

    struct Expected {
        int option;
        int items;
        int height;
    };
    // The height follows the rows, not the items: one or two items fill one row (39), three need
    // two rows (63) and nine need five (105). The child count also shows that no surplus radio
    // button stays in a group.
    for (const Expected& expected :
         {Expected{1, 3, 63}, Expected{3, 2, 39}, Expected{5, 9, 105}, Expected{7, 1, 39}}) {
        SCOPED_TRACE(expected.option);
        const QGroupBox* box = m_widget->group(expected.option);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->height(), expected.height);
        EXPECT_EQ(box->findChildren<QRadioButton*>().size(), expected.items);
    }
    // Groups for options the catalog lacks exist all the same and are merely hidden, so group()
    // can be asked for them.
    for (int hidden : {2, 4, 6, 8, 9, 10}) {
        EXPECT_FALSE(m_widget->group(hidden)->isVisible()) << hidden;
    }
    EXPECT_EQ(m_widget->group(1)->title(), QString::fromUtf8("Farbe \xC3\xA9"));
    EXPECT_EQ(item(3, 0)->text(), QString::fromUtf8("Gr\xC3\xBCn"));
    EXPECT_TRUE(item(1, 1)->isChecked());
    EXPECT_TRUE(item(5, 8)->isChecked());

    // Two columns, filled top to bottom: of three items the first two stand on the left.
    EXPECT_EQ(item(1, 0)->x(), item(1, 1)->x());
    EXPECT_LT(item(1, 0)->y(), item(1, 1)->y());
    EXPECT_GT(item(1, 2)->x(), item(1, 0)->x());
    EXPECT_EQ(item(1, 2)->y(), item(1, 0)->y());
    // Nine items split into five and four: index 4 is the last on the left, index 5 starts the
    // right column level with index 0.
    EXPECT_EQ(item(5, 4)->x(), item(5, 0)->x());
    EXPECT_EQ(item(5, 5)->y(), item(5, 0)->y());
    EXPECT_GT(item(5, 5)->x(), item(5, 0)->x());
}

TEST_F(OptionsPanelWidgetTest, AClickedItemIsSavedIntoTheProfilesChoices) {
    write_file(data() / "optionenkatalog.txt", catalog_text("101", two_options("o")));
    open_panel();

    click(item(1, 2));
    QTest::mouseClick(m_widget->save_button(), Qt::LeftButton);

    EXPECT_FALSE(m_widget->isVisible());
    // Each option is stored as its number followed by the chosen index. Option 3 was not clicked,
    // yet it is written with its default 0.
    EXPECT_EQ(choices("Main.txt"), (TextList{"//MOD_ID:101_BEGIN", "//Option_ID:1", "2",
                                             "//Option_ID:3", "0", "//MOD_ID:101_END"}));
}

TEST_F(OptionsPanelWidgetTest, PagesShowTabsAndATabChangeSavesThePageLeft) {
    for (int page : {1, 2}) {
        const std::string tag = "p" + std::to_string(page);
        // The first line of a page file becomes the tab's text; the catalog starts on the line
        // after it.
        write_file(data() / ("101_XVM_" + std::to_string(page) + ".txt"),
                   "Seite " + std::to_string(page) + " \xC3\xA9\r\n" +
                       catalog_text("101", two_options(tag)));
    }
    open_panel();

    QTabBar* tabs = m_widget->tabs();
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_TRUE(m_widget->close_button()->isVisible());
    EXPECT_FALSE(m_widget->save_button()->isVisible());
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_TRUE(tabs->isTabVisible(1));
    for (int tab = 2; tab < tabs->count(); ++tab) {
        EXPECT_FALSE(tabs->isTabVisible(tab)) << tab;
    }
    EXPECT_EQ(tabs->tabText(1), QString::fromUtf8("Seite 2 \xC3\xA9"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(m_widget->group(1)->title(), QStringLiteral("p1 first"));

    click(item(1, 0));
    // Changing the index in code emits the same signal as a click on the tab, so the page being
    // left is saved by the widget's own path.
    tabs->setCurrentIndex(1);

    EXPECT_EQ(choices("101_XVM_1.txt"), (TextList{"//MOD_ID:101_BEGIN", "//Option_ID:1", "0",
                                                  "//Option_ID:3", "0", "//MOD_ID:101_END"}));
    // A page is written when it is left, not when it is shown, so the second file must not exist
    // yet.
    EXPECT_FALSE(fs::exists(data() / "OPT/101_XVM_2.txt"));
    EXPECT_EQ(m_widget->group(1)->title(), QStringLiteral("p2 first"));
    // The same group now holds page 2 at its own default 1; the 0 clicked on page 1 must not carry
    // over.
    EXPECT_TRUE(item(1, 1)->isChecked());

    // "Close" keeps the page's choices and installs nothing; installing has a button of its own.
    EXPECT_EQ(m_widget->close_button()->text(), QStringLiteral("Close"));
    QTest::mouseClick(m_widget->close_button(), Qt::LeftButton);
    EXPECT_FALSE(m_widget->isVisible());
    EXPECT_TRUE(fs::exists(data() / "OPT/101_XVM_2.txt"));
    EXPECT_FALSE(m_forwarding.took("press install"));

    // The mod is already ticked, so the panel is brought back through the options button, this
    // time to leave it by installing.
    m_editor->options_panel().press_options_button();
    ASSERT_TRUE(m_widget->install_button()->isVisible());
    QTest::mouseClick(m_widget->install_button(), Qt::LeftButton);
    EXPECT_FALSE(m_widget->isVisible());
    EXPECT_TRUE(m_forwarding.took("press install"));
}

TEST_F(OptionsPanelWidgetTest, RestingOnOptionNineShowsItsThreePictures) {
    std::vector<OptionDefinition> options;
    for (int number : {1, 9}) {
        options.push_back({number, "SR", {{"a", {}}, {"b", {}}}});
    }
    write_file(data() / "optionenkatalog.txt", catalog_text("101", options));
    for (int picture = 1; picture <= 3; ++picture) {
        // The content is no real image: the signal carries paths, and this test checks nothing but
        // those.
        write_file(data() / ("MEDIA/101_OPT9_PIC" + std::to_string(picture) + ".jpg"), "jpg");
    }
    open_panel();
    ASSERT_TRUE(m_widget->picture_timer()->isActive());
    QSignalSpy shown(m_widget, &OptionsPanelWidget::option_pictures_shown);

    // Above the scrolling area nothing is shown.
    m_widget->check_pointer(m_widget->mapToGlobal(QPoint(5, 2)));
    EXPECT_EQ(shown.count(), 0);

    const QGroupBox* nine = m_widget->group(9);
    // Here the real cursor is moved and the running timer has to notice it, while the other checks
    // call check_pointer() directly. The wait ends with the first signal, or fails after five
    // seconds.
    QCursor::setPos(nine->mapToGlobal(nine->rect().center()));
    ASSERT_TRUE(shown.wait(5000));
    // Taking the entry out empties the spy, so the later counts start from zero again. Slot 0
    // belongs to PIC1, slot 2 to PIC3.
    const auto pictures = shown.takeFirst().at(0).value<PictureSlots>();
    for (int picture = 1; picture <= 3; ++picture) {
        EXPECT_EQ(pictures[static_cast<std::size_t>(picture - 1)],
                  data() / "MEDIA" / ("101_OPT9_PIC" + std::to_string(picture) + ".jpg"));
    }

    // Resting on the same option loads nothing again; option 1 has no pictures: all cleared.
    m_widget->check_pointer(nine->mapToGlobal(nine->rect().center()));
    EXPECT_EQ(shown.count(), 0);
    const QGroupBox* one = m_widget->group(1);
    m_widget->check_pointer(one->mapToGlobal(one->rect().center()));
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.takeFirst().at(0).value<PictureSlots>(), PictureSlots{});

    QTest::mouseClick(m_widget->save_button(), Qt::LeftButton);
    // Saving closes the panel, and the timer has to stop with it, or it would go on checking the
    // pointer over a hidden panel.
    EXPECT_FALSE(m_widget->picture_timer()->isActive());
}

}  // namespace
}  // namespace vorlix::gui
