/*
 * Drives the window in which a player picks a recorded replay or the test replay and has it
 * played. User input goes to m_replays, which answers through the ReplayView overrides; these hand
 * their widget work to the main thread, so the worker can call them. Playing first disables this
 * window, its owner and the start screen, then runs on m_workers, whose finished signal enables
 * them again and emits replay_finished. While a run is busy, showing or hiding the window leaves
 * m_replays untouched.
 */
#include "gui/profiles/replay_window.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "gui/app/program_context.h"
#include "gui/app/server_timers.h"
#include "gui/app/window_ports.h"
#include "gui/support/settings_window.h"
#include "gui/widgets/language_caption.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {

ReplayWindow::ReplayWindow(ProgramContext& context, QWidget* owner)
    : QWidget(nullptr, Qt::Window),
      m_context(context),
      m_owner(owner),
      m_replays(context.state, context.keep_alive.keep_alive(), *this) {
    setObjectName("replay_window");
    setWindowTitle("Test your Config with a replay.");
    m_list = new QListWidget(this);
    m_list->setObjectName("replay_list");
    m_list->setEnabled(false);
    auto* group = new QGroupBox("Play replay", this);
    group->setObjectName("replay_choice_group");
    m_test_replay = new QRadioButton("Vorlix Test replay", group);
    m_user_replay = new QRadioButton("User replay", group);
    m_choice = new QButtonGroup(this);
    m_choice->addButton(m_test_replay, static_cast<int>(ReplayChoice::test_replay));
    m_choice->addButton(m_user_replay, static_cast<int>(ReplayChoice::user_replay));
    // idClicked, connected below, is emitted for clicks by the user only, so neither this default
    // nor set_choice comes back to m_replays.choose.
    m_test_replay->setChecked(true);
    auto* group_layout = new QGridLayout(group);
    group_layout->addWidget(m_test_replay, 0, 0);
    group_layout->addWidget(m_user_replay, 0, 1);
    m_play = new QPushButton("Play replay", this);
    m_play->setObjectName("play_replay_button");
    m_play->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_list, 0, 0);
    layout->addWidget(group, 1, 0);
    layout->addWidget(m_play, 2, 0);
    resize(420, 320);
    connect(m_choice, &QButtonGroup::idClicked, this,
            [this](int id) { m_replays.choose(static_cast<ReplayChoice>(id)); });
    // Qt reports row -1 when no row is current; that becomes nullopt, while row 2 becomes index 2.
    // Without the check, -1 would turn into a huge unsigned index.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_replays.select(row < 0 ? std::nullopt
                                 : std::optional<std::size_t>(static_cast<std::size_t>(row)));
    });
    connect(m_play, &QPushButton::clicked, this, [this] { play(); });
    connect(&m_workers, &WorkerThreads::finished, this, [this] {
        block_windows(false);
        emit replay_finished();
    });
}

ReplayWindow::~ReplayWindow() {
    // The worker uses m_replays and the widgets, so it must end before they are destroyed.
    m_workers.wait();
}

void ReplayWindow::show_language(const LanguageTexts& texts) {
    setWindowTitle(caption_or_designed(texts, "//PlayReplayFormCaption", *this, windowTitle()));
    show_caption(texts, "//PlayReplayButton", m_play);
}

void ReplayWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (busy()) {
        return;
    }
    // The radio group keeps the player's choice between showings, and the window must play it.
    m_replays.show(shown_launch_settings(m_context).client_index,
                   static_cast<ReplayChoice>(m_choice->checkedId()));
}

void ReplayWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hide during a run must not close m_replays, because the worker is still inside its play().
    if (!busy()) {
        m_replays.close();
    }
}

void ReplayWindow::block_windows(bool blocked) {
    setEnabled(!blocked);
    // The QPointer turns null when the owner is deleted, so this window may outlast it.
    if (m_owner) {
        m_owner->setEnabled(!blocked);
    }
    if (m_context.windows.start_screen != nullptr) {
        m_context.windows.start_screen->start_screen_widget()->setEnabled(!blocked);
    }
}

void ReplayWindow::play() {
    if (busy()) {
        return;
    }
    block_windows(true);
    m_workers.run([this] { m_replays.play(); });
}

void ReplayWindow::show_replays(const std::vector<std::string>& names) {
    // The gui:: is needed: inside the class the plain name finds the member run_on_ui_thread,
    // which takes one argument and stays on the calling thread. names is captured by reference, so
    // the step must have run before this call returns.
    gui::run_on_ui_thread(this, [&] {
        // Clearing the list can emit currentRowChanged, which would reach m_replays.select as if
        // the player had chosen a row.
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        for (const std::string& name : names) {
            m_list->addItem(to_qt(name));
        }
    });
}

void ReplayWindow::select_replay(std::optional<std::size_t> index) {
    gui::run_on_ui_thread(this, [&] {
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(index ? static_cast<int>(*index) : -1);
    });
}

void ReplayWindow::set_choice(ReplayChoice choice) {
    gui::run_on_ui_thread(this, [&] {
        if (QAbstractButton* button = m_choice->button(static_cast<int>(choice))) {
            button->setChecked(true);
        }
    });
}

void ReplayWindow::enable_list(bool enabled) {
    gui::run_on_ui_thread(this, [&] { m_list->setEnabled(enabled); });
}

void ReplayWindow::enable_play(bool enabled) {
    gui::run_on_ui_thread(this, [&] { m_play->setEnabled(enabled); });
}

void ReplayWindow::show_message(const std::string& text) {
    gui::run_on_ui_thread(this, [&] { show_message_box(this, text); });
}

void ReplayWindow::run_on_ui_thread(const std::function<void()>& step) {
    step();
}

}  // namespace vorlix::gui
