/*
 * Shows the administrator's message while the server is blocked and, once the sound option is
 * ticked, polls for the server becoming ready. The poll timer starts a thread that runs
 * m_poll.tick(); the poll calls back into this window to read the option, play the sound, start
 * the blinking label or stop the timer. Callbacks that touch widgets or timers go through on_ui(),
 * which makes the poll thread wait for the user-interface thread. Closing therefore has to keep
 * serving events until the poll has ended.
 */
#include "gui/app/blocked_server_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "core/server_settings.h"
#include "gui/app/live_log_window.h"
#include "gui/app/server_timers.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/ui_handover.h"
#include "gui/widgets/window_action.h"

namespace vorlix::gui {

namespace {

constexpr int k_picture_height = 150;

}  // namespace

BlockedServerWindow::BlockedServerWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_poll(context.state.connections.main, context.state.data, context.keep_alive.keep_alive(),
             *this) {
    setObjectName(QStringLiteral("blocked_server_window"));
    setWindowTitle(QStringLiteral("Server is blocked by Server Admin"));
    setFixedSize(k_width, k_height);

    m_picture = new QLabel;
    m_picture->setObjectName(QStringLiteral("blocked_picture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFixedHeight(k_picture_height);

    m_ready_label = new QLabel;
    m_ready_label->setObjectName(QStringLiteral("server_ready_label"));
    m_ready_label->setAlignment(Qt::AlignCenter);
    m_ready_label->setStyleSheet(QStringLiteral("color: #e03030; font-weight: bold;"));

    m_message = new QTextEdit;
    m_message->setObjectName(QStringLiteral("admin_message_text"));
    m_message->setReadOnly(true);

    m_sound_option = new QCheckBox(QStringLiteral("Play Sound if Vorlix Server Ready for use"));
    m_sound_option->setObjectName(QStringLiteral("ready_sound_check"));

    auto* discord = new QPushButton(QStringLiteral("Discord Community"));
    discord->setObjectName(QStringLiteral("discord_button"));
    auto* homepage = new QPushButton(QStringLiteral("Homepage"));
    homepage->setObjectName(QStringLiteral("homepage_button"));
    homepage->hide();
    // Holds nothing but `this` and is copied into each connection, so it stays usable after the
    // constructor has returned.
    const auto open_link = [this](std::size_t line) {
        run_window_action(this, m_context.state.log, [&] {
            open_server_link(m_context.state.server_settings, line, m_context.shell);
        });
    };
    connect(discord, &QPushButton::clicked, this,
            [open_link] { open_link(server_settings_line::k_discord_link); });
    connect(homepage, &QPushButton::clicked, this,
            [open_link] { open_link(server_settings_line::k_homepage_link); });

    m_poll_timer = new QTimer(this);
    m_poll_timer->setObjectName(QStringLiteral("server_poll_timer"));
    m_poll_timer->setInterval(static_cast<int>(k_blocked_poll_interval.count()));
    connect(m_poll_timer, &QTimer::timeout, this, &BlockedServerWindow::poll_server);
    m_blink_timer = new QTimer(this);
    m_blink_timer->setObjectName(QStringLiteral("ready_blink_timer"));
    m_blink_timer->setInterval(static_cast<int>(k_blink_interval.count()));
    connect(m_blink_timer, &QTimer::timeout, this, &BlockedServerWindow::blink);
    // Unticking leaves a running poll alone.
    connect(m_sound_option, &QCheckBox::toggled, this, [this](bool ticked) {
        // Polling begins here, not when the window is shown; the first poll comes one full
        // interval after the tick.
        if (ticked) {
            m_poll_timer->start();
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture);
    layout->addWidget(m_ready_label);
    layout->addWidget(m_message, 1);
    layout->addWidget(m_sound_option);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(discord);
    buttons->addWidget(homepage);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Subtracting the window's own centre gives its top left corner. For example, a 600 x 400
        // window on a free area of 1920 x 1040 at the origin goes to (959 - 299, 519 - 199) =
        // (660, 320).
        move(screen->availableGeometry().center() - rect().center());
    }
}

BlockedServerWindow::~BlockedServerWindow() {
    // The order matters: the flag turns the poll's remaining steps into no-ops, and the stopped
    // timers cannot start a new poll while wait_for_poll() processes events.
    m_closing = true;
    m_poll_timer->stop();
    m_blink_timer->stop();
    wait_for_poll();
}

void BlockedServerWindow::wait_for_poll() {
    // The poll hands its steps to this thread and waits: keep serving them until it ends.
    while (m_poll_running) {
        // Joining straight away would block both threads, as the poll could be waiting for a step
        // that only this thread can run. Events are served in slices of up to 50 ms, with the flag
        // checked between them.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (m_poll_thread.joinable()) {
        // The thread clears the flag as its last act, so this join is short.
        m_poll_thread.join();
    }
}

void BlockedServerWindow::show_blocked_window(const TextList& message,
                                              const std::optional<std::filesystem::path>& picture) {
    m_message->clear();
    for (const std::string& line : message) {
        m_message->append(to_qt(line));
    }
    // Every paragraph centred, as the message is designed to be read.
    QTextCursor cursor(m_message->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // Merging changes the alignment only and keeps the other block properties that append() gave
    // the paragraphs.
    cursor.mergeBlockFormat(centred);

    // Cleared first, so that a call without a picture, or with one that cannot be loaded, does not
    // keep the previous one.
    m_picture->clear();
    if (picture) {
        const QPixmap pixmap(QString::fromStdString(picture->string()));
        if (!pixmap.isNull()) {
            // The picture fits inside the window's width and the fixed height with its proportions
            // kept: where the height is the limit, 200 x 300 becomes 100 x 150.
            m_picture->setPixmap(pixmap.scaled(k_width, k_picture_height, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation));
        }
    }
    show();
    raise();
    activateWindow();
}

void BlockedServerWindow::poll_server() {
    // A tick that comes while the previous poll still runs is dropped, so polls never overlap.
    if (m_poll_running) {
        return;
    }
    // A thread that has ended stays joinable until it is joined, and assigning a new one over it
    // would terminate the program.
    if (m_poll_thread.joinable()) {
        m_poll_thread.join();
    }
    // Paused here, on the thread of its ticks, so that no probe is under way when the poll
    // takes the main connection.
    m_context.keep_alive.keep_alive().stop();
    // Set before the thread exists; set inside it, a tick or the destructor could find the flag
    // still false and take the poll for finished.
    m_poll_running = true;
    m_poll_thread = std::thread([this] {
        m_poll.tick();
        m_poll_running = false;
    });
}

void BlockedServerWindow::blink() {
    // The label's text is the only state of the blinking: each tick works out the next text from
    // the one on show.
    m_ready_label->setText(to_qt(blink_text(m_ready_label->text().toStdString())));
}

// The step may capture the caller's locals by reference because the caller waits until it has run.
// m_closing is tested on the user-interface thread, the one that sets it, so a step is either run
// in full before closing or skipped.
template <typename F>
void BlockedServerWindow::on_ui(F&& step) {
    run_on_ui_thread(this, [&] {
        if (!m_closing) {
            step();
        }
    });
}

bool BlockedServerWindow::sound_option_ticked() {
    // Stays false when the step is skipped during closing, so the poll then sees the option as not
    // ticked.
    bool ticked = false;
    on_ui([&] { ticked = m_sound_option->isChecked(); });
    return ticked;
}

void BlockedServerWindow::play_ready_sound(const std::filesystem::path& sound) {
    m_context.sounds.play(sound);
}

void BlockedServerWindow::start_blink() {
    // A QTimer may be started and stopped only from its own thread, so the poll cannot do either
    // directly; stop_poll() hands over for the same reason.
    on_ui([&] { m_blink_timer->start(); });
}

void BlockedServerWindow::stop_poll() {
    on_ui([&] { m_poll_timer->stop(); });
}

void BlockedServerWindow::changeEvent(QEvent* event) {
    // The base class handles the event first; of the many kinds of change, only one of the window
    // state is passed on.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        pass_window_state_to_log();
    }
}

void BlockedServerWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pass_window_state_to_log();
}

void BlockedServerWindow::pass_window_state_to_log() {
    // A maximized state is not passed on, while a minimized or a normal one is. Nothing happens
    // without a live log window or while this window is hidden.
    if (m_context.windows.live_log == nullptr || !isVisible() ||
        windowState().testFlag(Qt::WindowMaximized)) {
        return;
    }
    m_context.windows.live_log->take_window_state(windowState());
}

}  // namespace vorlix::gui
