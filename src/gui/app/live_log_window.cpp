#include "gui/app/live_log_window.h"

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QVBoxLayout>

#include <utility>

#include "core/date_time.h"
#include "core/local_data.h"
#include "core/log_history.h"
#include "gui/app/program_context.h"
#include "gui/app/window_ports.h"
#include "gui/widgets/madison_dark.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"
#include "gui/widgets/window_placement.h"

namespace vorlix::gui {

namespace {

// An error line stands out from the blue of the others, so that a failure is seen as it scrolls
// by; the other lines keep the window's own colour.
QTextCharFormat line_format(const std::string& text) {
    QTextCharFormat format;
    if (text.starts_with("ERROR") || text.starts_with("Error: ")) {
        format.setForeground(QColor(255, 64, 64));
    }
    return format;
}

constexpr int k_picture_size = 16;

}  // namespace

// Reaches the window from any thread; every change waits for the main thread, so the lines of
// one thread appear in the order that thread logged them.
class LiveLogWindow::Sink : public LogSink {
public:
    explicit Sink(LiveLogWindow* window) : m_window(window) {}

    void on_line_added(std::size_t index, const std::string& text) override {
        run_on_ui_thread(m_window, [&] { m_window->add_line(index, text); });
    }
    void on_line_replaced(std::size_t index, const std::string& text) override {
        run_on_ui_thread(m_window, [&] { m_window->replace_line(index, text); });
    }

private:
    const QPointer<LiveLogWindow> m_window;
};

LiveLogWindow::LiveLogWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_sink(std::make_shared<Sink>(this)) {
    setObjectName(QStringLiteral("live_log_window"));
    setWindowTitle(QStringLiteral("Live Log"));
    resize(k_design_width, k_design_height);
    setStyleSheet(QStringLiteral(
        "#live_log_window, #title_bar { background-color: #000000; }"
        "#log_text { background-color: #000000; color: rgb(0, 128, 255); border: none; }"));

    auto* title_bar = new QWidget(this);
    title_bar->setObjectName(QStringLiteral("title_bar"));
    title_bar->setFixedHeight(k_title_bar_height);
    auto* title_layout = new QHBoxLayout(title_bar);
    title_layout->setContentsMargins(0, 0, 0, 0);
    m_title_picture = new QLabel(title_bar);
    m_title_picture->setObjectName(QStringLiteral("title_picture"));
    m_title_picture->setFixedSize(k_picture_size, k_picture_size);
    m_title_picture->setCursor(Qt::PointingHandCursor);
    m_title_picture->installEventFilter(this);
    title_layout->addWidget(m_title_picture);
    title_layout->addStretch();

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("log_text"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setFrameShape(QFrame::NoFrame);
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(12);
    m_text->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_bar);
    layout->addWidget(m_text);
    // Collapsed, the window is the title bar alone.
    setMinimumHeight(k_title_bar_height);

    register_gui_resources();
    const char* const names[] = {"live_log_collapse", "live_log_expand", "live_log_collapse_hover",
                                 "live_log_expand_hover"};
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        m_pictures[i] = QPixmap(QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(names[i])))
                            .scaled(k_picture_size, k_picture_size, Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation);
    }
    show_picture(false);
}

LiveLogWindow::~LiveLogWindow() = default;

void LiveLogWindow::attach_to(LiveLog& log) {
    log.set_sink(m_sink);
    const TextList lines = log.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        add_line(i, lines[i]);
    }
}

QStringList LiveLogWindow::lines() const {
    QStringList result;
    QTextBlock block = m_text->document()->begin();
    for (std::size_t i = 0; i < m_shown; ++i, block = block.next()) {
        result.push_back(block.text());
    }
    return result;
}

void LiveLogWindow::add_line(std::size_t index, const std::string& text) {
    const std::size_t shown = m_shown;
    if (index < shown) {
        // Attaching to a log that was still growing: the line is there already.
        replace_line(index, text);
        return;
    }
    m_pending[index] = text;
    auto next = m_pending.begin();
    std::size_t count = shown;
    while (next != m_pending.end() && next->first == count) {
        m_text->appendPlainText(to_qt(next->second));
        QTextCursor cursor(m_text->document()->lastBlock());
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.setCharFormat(line_format(next->second));
        next = m_pending.erase(next);
        ++count;
    }
    m_shown = count;
    if (count != shown) {
        m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
    }
}

void LiveLogWindow::replace_line(std::size_t index, const std::string& text) {
    if (index >= m_shown) {
        const auto pending = m_pending.find(index);
        if (pending != m_pending.end()) {
            pending->second = text;
        }
        return;
    }
    QTextCursor cursor(m_text->document()->findBlockByNumber(static_cast<int>(index)));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(to_qt(text), line_format(text));
}

bool LiveLogWindow::collapsed() const {
    // The start-up's "No Log" leaves the title bar plus one pixel: that is collapsed too, so the
    // expand arrow shown there expands at the first click.
    return height() <= k_title_bar_height + 1;
}

void LiveLogWindow::toggle_collapsed() {
    resize(width(), collapsed() ? k_expanded_height : k_title_bar_height);
    show_picture(m_hovered);
}

void LiveLogWindow::show_picture(bool hovered) {
    const bool expanded = !collapsed();
    Picture picture = expanded ? Picture::collapse : Picture::expand;
    if (hovered) {
        picture = expanded ? Picture::collapse_hover : Picture::expand_hover;
    }
    m_title_picture->setPixmap(m_pictures[picture]);
    m_title_picture->setProperty("picture_index", static_cast<int>(picture));
}

bool LiveLogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_title_picture) {
        switch (event->type()) {
            case QEvent::Enter:
                m_hovered = true;
                show_picture(true);
                break;
            case QEvent::Leave:
                m_hovered = false;
                show_picture(false);
                break;
            case QEvent::MouseButtonPress:
                toggle_collapsed();
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LiveLogWindow::dock_below(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    place_below(frame, frame.top() + frame.height(), height());
}

void LiveLogWindow::show_collapsed_below(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    place_below(frame, frame.top() + frame.height(), k_title_bar_height + 1);
    show_picture(m_hovered);
    show();
}

void LiveLogWindow::follow_drag(const QRect& frame, int window_height) {
    place_below(frame, frame.top() > 0 ? frame.top() + window_height : window_height, height());
}

void LiveLogWindow::place_below(const QRect& frame, int top, int log_height) {
    // The log is frameless, so its own geometry is its frame. Below a window at the screen's
    // bottom edge it overlaps that window rather than leave the screen.
    const QRect area = screen_work_area(frame, *this);
    if (!area.isEmpty()) {
        top = std::min(top, area.top() + area.height() - log_height);
    }
    setGeometry(frame.left(), top, frame.width(), log_height);
}

void LiveLogWindow::show_in_front() {
    show();
    raise();
}

void LiveLogWindow::follow_window_state(Qt::WindowStates state) {
    if (state.testFlag(Qt::WindowMinimized)) {
        if (isVisible()) {
            m_closed_with_window = true;
            close();
        }
    } else if (std::exchange(m_closed_with_window, false)) {
        show();
    }
}

void LiveLogWindow::take_window_state(Qt::WindowStates state) {
    setWindowState(state);
    show();
}

void dock_log_below_start_screen(const Windows& windows) {
    if (windows.live_log == nullptr || windows.start_screen == nullptr) {
        return;
    }
    const QWidget* screen = windows.start_screen->start_screen_widget();
    if (screen != nullptr && screen->isVisible()) {
        windows.live_log->dock_below(*screen);
    }
}

void write_profile_window_history(const LocalData& data, const LiveLog& log,
                                  const std::string& window_caption) {
    append_profile_window_history(data.path(local_files::k_profile_window_history), log,
                                  window_caption, current_date_time_text());
}

void write_mod_editor_history(const LocalData& data, const LiveLog& log) noexcept {
    try {
        append_mod_editor_history(data.path(local_files::k_mod_editor_history), log,
                                  current_date_time_text());
    } catch (...) {
        // Closing the editor never stops on its history.
    }
}

}  // namespace vorlix::gui
