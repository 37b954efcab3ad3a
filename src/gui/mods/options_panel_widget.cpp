/*
 * Shows the option groups of a mod as radio buttons under numbered page tabs and passes the user's
 * choices to the OptionsPanel model. The constructor creates a fixed set of tabs and group boxes
 * once, all hidden; fill then only changes their texts, visibility and radio buttons. Clicks and
 * tab changes travel through run_step to the model, while m_filling keeps the tab changes that
 * fill itself causes from going there. A timer reads the pointer position and, through
 * check_pointer, emits the pictures of the option below it.
 */
#include "gui/mods/options_panel_widget.h"

#include <QButtonGroup>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <string>

#include "gui/widgets/window_action.h"

namespace vorlix::gui {
namespace {

constexpr int k_picture_interval_ms = 250;
// A group's height before its first fill, and the height a group of one item keeps.
constexpr int k_designed_group_height = 39;

}  // namespace

OptionsPanelWidget::OptionsPanelWidget(OptionsPanel& panel, LiveLog& log, QWidget* parent)
    : QWidget(parent),
      m_panel(panel),
      m_log(log),
      m_title(new QLabel(this)),
      m_save(new QPushButton(QStringLiteral("save options"), this)),
      m_tabs(new QTabBar(this)),
      m_close(new QPushButton(QStringLiteral("Close"), this)),
      m_install(new QPushButton(QStringLiteral("Save options and install"), this)),
      m_scroll(new QScrollArea(this)),
      m_picture_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("options_panel"));
    // The panel lies over the mod list: it must paint its own background, also under a style
    // sheet, or the list shows through.
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    m_title->setObjectName(QStringLiteral("options_title"));
    m_save->setObjectName(QStringLiteral("save_options_button"));
    m_tabs->setObjectName(QStringLiteral("options_tabs"));
    m_close->setObjectName(QStringLiteral("options_close_button"));
    m_install->setObjectName(QStringLiteral("options_install_button"));
    m_scroll->setObjectName(QStringLiteral("options_scroll_box"));
    m_picture_timer->setObjectName(QStringLiteral("options_picture_timer"));

    // Pages count from 1 and tab indexes from 0, so page 1 is tab 0. Every page gets its tab here,
    // which lets fill switch visibility without shifting any index.
    for (int page = 1; page <= k_max_xvm_pages; ++page) {
        m_tabs->addTab(QString::number(page));
        m_tabs->setTabVisible(page - 1, false);
    }

    auto* content = new QWidget(m_scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    for (int number = 1; number <= k_max_options; ++number) {
        RadioGroup& group = m_groups[static_cast<std::size_t>(number - 1)];
        group.box = new QGroupBox(content);
        group.box->setObjectName(QStringLiteral("option_group_%1").arg(number));
        group.box->setFixedHeight(k_designed_group_height);
        auto* grid = new QGridLayout(group.box);
        grid->setContentsMargins(6, 0, 6, 0);
        grid->setVerticalSpacing(0);
        group.buttons = new QButtonGroup(group.box);
        // The button id is the item's index within its group, set in fill_group. idClicked comes
        // from user clicks and not from setChecked, so preselecting an item does not reach the
        // model. The inner lambda takes item by reference, so the step has to run before this slot
        // returns.
        connect(group.buttons, &QButtonGroup::idClicked, this,
                [this, number](int item) { run_step([&] { m_panel.choose(number, item); }); });
        group.box->hide();
        column->addWidget(group.box);
    }
    // The stretch takes the spare height, so a few visible groups stay together at the top.
    column->addStretch();
    m_scroll->setWidget(content);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);

    auto* header = new QHBoxLayout;
    header->addWidget(m_title, 1);
    header->addWidget(m_save);
    auto* tab_row = new QHBoxLayout;
    tab_row->addWidget(m_tabs, 1);
    tab_row->addWidget(m_install);
    tab_row->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(header);
    layout->addLayout(tab_row);
    layout->addWidget(m_scroll, 1);

    connect(m_save, &QPushButton::clicked, this,
            [this] { run_step([&] { m_panel.press_save(); }); });
    connect(m_close, &QPushButton::clicked, this,
            [this] { run_step([&] { m_panel.close_pages(); }); });
    // This button runs press_close, whereas the close button above runs close_pages; the two model
    // calls are not interchangeable.
    connect(m_install, &QPushButton::clicked, this,
            [this] { run_step([&] { m_panel.press_close(); }); });
    // Connected after the tabs are added, because adding the first tab already changes the current
    // index and would call the model during construction.
    connect(m_tabs, &QTabBar::currentChanged, this, &OptionsPanelWidget::change_tab);
    m_picture_timer->setInterval(k_picture_interval_ms);
    connect(m_picture_timer, &QTimer::timeout, this, [this] {
        // The timer ends itself at the first tick that finds the panel hidden, so hiding does not
        // depend on a matching stop_picture_timer.
        if (!isVisible()) {
            m_picture_timer->stop();
            return;
        }
        check_pointer(QCursor::pos());
    });
    QWidget::hide();
}

// Hiding, showing and selecting tabs can each make the tab bar emit currentChanged. m_filling is
// therefore set before the first tab is touched and cleared after the last group is filled.
void OptionsPanelWidget::fill(const OptionsPanelContents& contents) {
    m_filling = true;
    m_title->setText(QString::fromStdString(contents.title));
    bool any_tab = false;
    for (int page = 1; page <= k_max_xvm_pages; ++page) {
        const std::optional<std::string>& caption =
            contents.tabs[static_cast<std::size_t>(page - 1)];
        m_tabs->setTabVisible(page - 1, caption.has_value());
        if (caption) {
            m_tabs->setTabText(page - 1, QString::fromStdString(*caption));
            any_tab = true;
        }
    }
    // A value below 1 names no page and leaves the bar's own current tab alone.
    if (contents.current_tab >= 1) {
        m_tabs->setCurrentIndex(contents.current_tab - 1);
    }
    m_tabs->setVisible(any_tab);
    // Close and install appear together, and save takes their place when contents.close_button is
    // false.
    m_close->setVisible(contents.close_button);
    m_install->setVisible(contents.close_button);
    m_save->setVisible(!contents.close_button);

    for (int number = 1; number <= k_max_options; ++number) {
        RadioGroup& group = m_groups[static_cast<std::size_t>(number - 1)];
        const OptionGroup* option = nullptr;
        // The search runs to the end, so if two groups carry the same number the later one is
        // used.
        for (const OptionGroup& candidate : contents.groups) {
            if (candidate.number == number) {
                option = &candidate;
            }
        }
        if (option != nullptr) {
            fill_group(group, *option);
        } else {
            // An option missing from the contents gets an empty group, which removes its old
            // buttons and hides its box.
            fill_group(group, OptionGroup{number, {}, {}, -1, -1});
        }
    }
    m_filling = false;
}

void OptionsPanelWidget::fill_group(RadioGroup& group, const OptionGroup& option) {
    // buttons() returns a list by value, so taking buttons out of the group does not disturb the
    // loop. Deleting a button also takes it out of the grid.
    for (QAbstractButton* button : group.buttons->buttons()) {
        group.buttons->removeButton(button);
        delete button;
    }
    group.box->setTitle(QString::fromStdString(option.caption));
    auto* grid = static_cast<QGridLayout*>(group.box->layout());
    const int count = static_cast<int>(option.items.size());
    // Two columns, filled top to bottom.
    const int rows = (count + 1) / 2;
    // With 5 items rows is 3: items 0 to 2 fill the first column, items 3 and 4 the second. With
    // no items rows is 0, but the loop does not run and nothing is divided by it.
    for (int item = 0; item < count; ++item) {
        auto* button = new QRadioButton(
            QString::fromUtf8(option.items[static_cast<std::size_t>(item)]), group.box);
        button->setChecked(item == option.selected);
        group.buttons->addButton(button, item);
        grid->addWidget(button, item % rows, item / rows);
    }
    if (const std::optional<int> height = option_group_height(option.items.size())) {
        group.box->setFixedHeight(*height);
    }
    group.box->setVisible(count > 0);
}

void OptionsPanelWidget::show_on_top() {
    show();
    raise();
}

// The qualified name is needed: a plain hide() here would call this same method again.
void OptionsPanelWidget::hide() {
    QWidget::hide();
}

void OptionsPanelWidget::start_picture_timer() {
    m_picture_timer->start();
}

void OptionsPanelWidget::stop_picture_timer() {
    m_picture_timer->stop();
}

// Options count from 1. For 0 or a number above k_max_options, at() throws std::out_of_range.
QGroupBox* OptionsPanelWidget::group(int option) const {
    return m_groups.at(static_cast<std::size_t>(option - 1)).box;
}

void OptionsPanelWidget::check_pointer(const QPoint& global_position) {
    const QPoint scroll_top = m_scroll->mapToGlobal(QPoint(0, 0));
    if (global_position.y() < scroll_top.y()) {
        return;
    }
    const QRect viewport(m_scroll->viewport()->mapToGlobal(QPoint(0, 0)),
                         m_scroll->viewport()->size());
    if (!viewport.contains(global_position)) {
        return;
    }
    // Hidden boxes are skipped because their old geometry could still contain the pointer. The
    // first hit ends the search, even when the model has no pictures to give; a pointer in the gap
    // between two boxes emits nothing.
    for (int number = 1; number <= k_max_options; ++number) {
        const QGroupBox* box = group(number);
        if (!box->isVisible()) {
            continue;
        }
        const QRect area(box->mapToGlobal(QPoint(0, 0)), box->size());
        if (area.contains(global_position)) {
            if (const std::optional<PictureSlots> pictures = m_panel.hover_option(number)) {
                emit option_pictures_shown(*pictures);
            }
            return;
        }
    }
}

// The bar reports -1 when it has no current tab. Otherwise the index becomes a page number, so tab
// 2 asks for page 3.
void OptionsPanelWidget::change_tab(int index) {
    if (m_filling || index < 0) {
        return;
    }
    run_step([&] { m_panel.change_tab(index + 1); });
}

template <typename Step>
void OptionsPanelWidget::run_step(Step&& step) {
    run_window_action(window(), m_log, std::forward<Step>(step));
}

}  // namespace vorlix::gui
