#pragma once

#include <QRect>
#include <QWidget>

#include "app/support/news_actions.h"
#include "gui/widgets/worker_threads.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vorlix::gui {

struct ProgramContext;

// The news window "News": a title, the entry's text, its two pictures (animated GIFs move) and the
// page label with "Next". The load runs on a worker over the main connection; each page it shows is
// handed over. The window sits to the right of the start screen and follows it.
class NewsWindow : public QWidget, private NewsView {
    Q_OBJECT

public:
    static constexpr int k_width = 347;
    static constexpr int k_height = 486;
    static constexpr int k_gif_speed_percent = 130;

    explicit NewsWindow(ProgramContext& context);
    // Serves the load's hand-overs until it has ended.
    ~NewsWindow() override;

    // The news load: the window placed beside the start screen, emptied, "0 / 0", shown; then
    // the worker. A load already running is not started twice.
    void load_news();
    // The start screen's "News": closes the window when it is visible, else loads the news.
    void toggle();
    // The start screen's frame while it moves.
    void follow_start_screen(const QRect& frame);
    // Closes this window whenever `window` is shown (the mod editor).
    void close_when_shown(QWidget* window);
    bool busy() const { return m_workers.busy(); }

signals:
    // A load has shown its first page (or failed): the profile window's "news" label works
    // again.
    void news_loaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- NewsView ----
    void log(const std::string& line) override;
    void show_news_page(const NewsPage& page) override;
    void show_message(const std::string& text) override;

    void show_page_now(const NewsPage& page);
    void clear_pictures();

    ProgramContext& m_context;
    QWidget* m_cover = nullptr;
    QLabel* m_title = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_first_picture = nullptr;
    QLabel* m_second_picture = nullptr;
    QLabel* m_page_label = nullptr;
    QPushButton* m_next = nullptr;
    QWidget* m_watched = nullptr;
    NewsBrowser m_news;
    WorkerThreads m_workers;
};

}  // namespace vorlix::gui
