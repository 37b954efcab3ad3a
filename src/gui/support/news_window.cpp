/*
 * Builds the news window and shows the pages that m_news hands it through the NewsView callbacks.
 * load_news() places and empties the window on the UI thread, then starts m_news.load() on a
 * worker. Pages and messages come back through run_on_ui_thread, so the widgets are touched on the
 * UI thread alone, and show_page_now() replaces the whole content. "Next" asks the same m_news for
 * another page, which takes the same way back. The destructor waits for a running load, because
 * the worker uses members of this window.
 */
#include "gui/support/news_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include "gui/app/live_log_window.h"
#include "gui/app/program_context.h"
#include "gui/app/server_timers.h"
#include "gui/app/window_ports.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {
namespace {

QLabel* picture_label(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // The explicit minimum overrides the size hint a label takes from its pixmap, so a large
    // picture cannot stop the layout from shrinking the label.
    label->setMinimumSize(1, 1);
    return label;
}

// A still picture is scaled into the label keeping its proportions; an animated GIF moves.
void show_picture(QLabel* label, const std::optional<std::filesystem::path>& file) {
    // Without a file the label is left as it is, so the caller has to clear it first.
    if (!file) {
        return;
    }
    const QString path = to_qt(file->string());
    auto* movie = new QMovie(path, QByteArray(), label);
    // A count of 0 (unknown to the reader) or 1 takes the still-picture path below.
    if (movie->isValid() && movie->frameCount() > 1) {
        // 100 would be the file's own speed; at 130 a frame delay of 100 ms lasts about 77 ms.
        movie->setSpeed(NewsWindow::k_gif_speed_percent);
        movie->setScaledSize(movie->frameRect().size().scaled(label->size(), Qt::KeepAspectRatio));
        label->setMovie(movie);
        movie->start();
        return;
    }
    // The unused movie is a child of the label and would otherwise stay with it, one more for each
    // still picture shown.
    delete movie;
    const QPixmap picture(path);
    // A file that cannot be read gives a null pixmap and leaves the label empty. Otherwise the
    // picture fits inside the label: 600x400 in a 300x300 label becomes 300x200.
    if (!picture.isNull()) {
        label->setPixmap(
            picture.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

}  // namespace

NewsWindow::NewsWindow(ProgramContext& context)
    : QWidget(nullptr, Qt::Window),
      m_context(context),
      m_news(context.state, context.keep_alive.keep_alive(), *this) {
    setObjectName("news_window");
    setWindowTitle("News");
    setStyleSheet("QWidget#news_window { background: black; }");
    resize(k_width, k_height);

    m_title = new QLabel(this);
    m_title->setObjectName("news_title_label");
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet("color: white; font-weight: bold;");
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("news_text");
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* pictures = new QWidget(this);
    m_first_picture = picture_label("first_news_picture", pictures);
    m_second_picture = picture_label("second_news_picture", pictures);
    auto* picture_row = new QHBoxLayout(pictures);
    picture_row->addWidget(m_first_picture);
    picture_row->addWidget(m_second_picture);
    auto* scroll = new QScrollArea(this);
    // Lets the picture row follow the size of the scroll area; show_picture() scales to the size
    // the labels get from it.
    scroll->setWidgetResizable(true);
    scroll->setWidget(pictures);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_text);
    splitter->addWidget(scroll);

    m_page_label = new QLabel("1 / 5", this);
    m_page_label->setObjectName("news_page_label");
    m_page_label->setStyleSheet("color: white;");
    m_next = new QPushButton("Next", this);
    m_next->setObjectName("next_page_button");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_page_label);
    bottom->addStretch();
    bottom->addWidget(m_next);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    // Hides the empty window until a page is shown.
    m_cover = new QWidget(this);
    // The cover is in no layout, so it can lie over the other widgets. show_page_now() hides it,
    // and it stays hidden from then on.
    m_cover->setObjectName("news_cover_panel");
    m_cover->setStyleSheet("background: black;");
    m_cover->setGeometry(0, 0, k_width, k_height);
    m_cover->raise();

    // next() runs directly on the UI thread, unlike load(), which runs on a worker.
    connect(m_next, &QPushButton::clicked, this, [this] { m_news.next(); });
    connect(&m_workers, &WorkerThreads::finished, this, &NewsWindow::news_loaded);
}

NewsWindow::~NewsWindow() {
    if (m_watched != nullptr) {
        m_watched->removeEventFilter(this);
    }
    // Waiting in the body keeps m_news and the child widgets alive for a running load, as they are
    // destroyed after it.
    m_workers.wait();
}

void NewsWindow::load_news() {
    // During a load the call changes nothing, and does not bring the window to the front either.
    if (busy()) {
        return;
    }
    if (m_context.windows.start_screen != nullptr) {
        const QWidget* screen = m_context.windows.start_screen->start_screen_widget();
        const int log_height =
            m_context.windows.live_log != nullptr ? m_context.windows.live_log->height() : 0;
        // One pixel right of the start screen: x 100 and width 400 give 501. The height spans the
        // start screen plus the log window, which counts whenever it exists, visible or not; the
        // width stays.
        setGeometry(screen->x() + screen->width() + 1, screen->y(), width(),
                    screen->height() + log_height);
    }
    // Emptied before the worker starts, so that the first page it delivers is not wiped again.
    m_text->clear();
    m_title->clear();
    clear_pictures();
    m_page_label->setText("0 / 0");
    show();
    raise();
    m_workers.run([this] { m_news.load(); });
}

// Closing does not stop a running load; the worker carries on with the hidden window.
void NewsWindow::toggle() {
    if (isVisible()) {
        close();
    } else {
        load_news();
    }
}

// Puts the window at the first column past the frame: left 100 and width 400 give x 500. A top of
// 0 or less is replaced by the start screen's own y().
void NewsWindow::follow_start_screen(const QRect& frame) {
    int top = frame.top();
    if (top <= 0 && m_context.windows.start_screen != nullptr) {
        top = m_context.windows.start_screen->start_screen_widget()->y();
    }
    move(frame.left() + frame.width(), top);
}

// The window given last is the one that counts, since eventFilter() compares with m_watched. It is
// held as a plain pointer that the destructor uses, so it must outlive this window.
void NewsWindow::close_when_shown(QWidget* window) {
    m_watched = window;
    window->installEventFilter(this);
}

// Just observes: the event is passed on to the base class, so the watched window still appears as
// usual.
bool NewsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watched && event->type() == QEvent::Show) {
        close();
    }
    return QWidget::eventFilter(watched, event);
}

// Runs on the calling thread, without the hand-over the two methods below use.
void NewsWindow::log(const std::string& line) {
    m_context.state.log.add_log_line(line);
}

void NewsWindow::show_news_page(const NewsPage& page) {
    // The lambda holds `page` by reference, so this relies on the hand-over returning after the
    // lambda has run.
    run_on_ui_thread(this, [&] { show_page_now(page); });
}

void NewsWindow::show_message(const std::string& text) {
    run_on_ui_thread(this, [&] { show_message_box(this, text); });
}

void NewsWindow::show_page_now(const NewsPage& page) {
    m_cover->hide();
    m_title->setText(to_qt(page.entry.title));
    m_text->setPlainText(to_qt(page.text));
    // Cleared before the new pictures are set, so a page with one picture or none does not keep
    // those of the page before.
    clear_pictures();
    show_picture(m_first_picture, page.first_picture);
    show_picture(m_second_picture, page.second_picture);
    m_page_label->setText(to_qt(page.label));
}

void NewsWindow::clear_pictures() {
    for (QLabel* label : {m_first_picture, m_second_picture}) {
        if (QMovie* movie = label->movie()) {
            // The movie is detached before it is released. As a child of the label it would
            // otherwise live on, and pile up with each animated page.
            label->setMovie(nullptr);
            movie->deleteLater();
        }
        label->clear();
    }
}

}  // namespace vorlix::gui
