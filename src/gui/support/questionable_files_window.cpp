/*
 * Shows the rows that questionable_files() reads from the state and deletes the selected one on a
 * worker. Row numbers are the link between the two: delete_selected() sends the list row as the
 * index of the file, so show_rows() must keep the order it is given. The worker reports through a
 * WorkerView, whose methods move each step to the UI thread. While it runs, the delete button is
 * disabled and show_window() does not reload the list.
 */
#include "gui/support/questionable_files_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/support/questionable_files_actions.h"
#include "gui/app/window_ports.h"
#include "gui/widgets/language_caption.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {
namespace {

constexpr int k_row_height = 20;
constexpr int k_list_font_size = 13;
// Fallbacks for the captions "//QuestFilesText1" to "//QuestFilesText4", in that order; the count
// must match m_texts and the loops over it.
constexpr const char* k_designed_texts[4] = {
    "Vorlix detect questionable Files ! ?  ", "We recommend to remove these files...",
    "This Files can risk your WG Account / and maybe your Files / Computer. ",
    "Vorlix did NOT send any data to Wargaming. It's your choise / risk"};

}  // namespace

// The deletion's steps, handed to the window on the main thread.
class QuestionableFilesWindow::WorkerView : public QuestionableFilesView {
public:
    explicit WorkerView(QuestionableFilesWindow* window) : m_window(window) {}

    // Being nested, this class may call the window's private show_rows(). `rows` is captured by
    // reference and has to stay valid until the lambda has run on the UI thread.
    void show_questionable_files(const std::vector<std::string>& rows) override {
        run_on_ui_thread(m_window, [this, &rows] { m_window->show_rows(rows); });
    }
    void hide_questionable_files_warning() override {
        run_on_ui_thread(m_window, [this] {
            // The pointer is tested inside the lambda, on the UI thread, at the moment it is used.
            if (m_window->m_context.windows.start_screen != nullptr) {
                m_window->m_context.windows.start_screen->hide_questionable_files_warning();
            }
        });
    }
    void show_message(const std::string& text) override {
        run_on_ui_thread(m_window, [this, &text] { show_message_box(m_window, text); });
    }

private:
    QPointer<QuestionableFilesWindow> m_window;
};

// Qt::Window keeps this a window of its own even when a parent is given, instead of a panel inside
// the parent.
QuestionableFilesWindow::QuestionableFilesWindow(ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context) {
    setObjectName(QStringLiteral("questionable_files_window"));
    setFixedSize(k_width, k_height);
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("questionable_files_banner"));
    banner->setPixmap(QPixmap(QStringLiteral(":/start_screen/warning.svg"))
                          .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    banner->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    for (int line = 0; line < 4; ++line) {
        m_texts[line] = new QLabel(this);
        m_texts[line]->setObjectName(QStringLiteral("questionable_files_text_%1").arg(line + 1));
        layout->addWidget(m_texts[line]);
    }
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("questionable_files_list"));
    QFont font = m_list->font();
    font.setPointSize(k_list_font_size);
    m_list->setFont(font);
    // Lets the view measure a single item for the whole list, which holds because show_rows()
    // gives the rows one common height.
    m_list->setUniformItemSizes(true);
    layout->addWidget(m_list, 1);
    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("delete_questionable_file_button"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("close_button"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);
    // Has to follow the creation of the labels and buttons, as it sets the text of them all.
    apply_texts();

    connect(m_delete, &QPushButton::clicked, this, &QuestionableFilesWindow::delete_selected);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // The button comes back when the worker ends, whatever became of the deletion.
    connect(&m_workers, &WorkerThreads::finished, this, [this] { m_delete->setEnabled(true); });
}

// Also run by show_window(), so a language chosen since the last showing takes effect when the
// window opens again.
void QuestionableFilesWindow::apply_texts() {
    const AppState& state = m_context.state;
    setWindowTitle(
        language_caption(state, "//QuestionAbleFileWindowsCaption", "Questionable Files !?"));
    for (int line = 0; line < 4; ++line) {
        m_texts[line]->setText(language_caption(state,
                                                "//QuestFilesText" + std::to_string(line + 1),
                                                QString::fromUtf8(k_designed_texts[line])));
    }
    m_delete->setText(language_caption(state, "//QuestFilesDeleteButton",
                                       QStringLiteral("Delete selected File from WoT")));
    m_close->setText(language_caption(state, "//QuestFilesCloseButton", QStringLiteral("Close")));
}

void QuestionableFilesWindow::show_window() {
    apply_texts();
    // During a deletion the rows are left alone, because the worker is busy with the same state
    // and can send new rows itself through show_questionable_files().
    if (!m_workers.busy()) {
        show_rows(questionable_files(m_context.state));
    }
    show();
    raise();
    activateWindow();
}

// Replaces the whole list, which also drops the selection. The list row must stay equal to the
// index in the state, so nothing is sorted or skipped here.
void QuestionableFilesWindow::show_rows(const std::vector<std::string>& rows) {
    m_list->clear();
    for (const std::string& row : rows) {
        auto* item = new QListWidgetItem(to_qt(row), m_list);
        // The width of 0 still makes a valid hint, so the view takes the height of 20 pixels from
        // it.
        item->setSizeHint(QSize(0, k_row_height));
    }
}

void QuestionableFilesWindow::delete_selected() {
    const int row = m_list->currentRow();
    // currentRow() is -1 for an empty list or when nothing is current; the check also makes the
    // later cast to an unsigned index valid.
    if (row < 0 || m_workers.busy()) {
        return;
    }
    // Disabled before the worker starts, so that the `finished` handler, which enables it, comes
    // afterwards.
    m_delete->setEnabled(false);
    // The row is copied into the lambda, so a click on another row during the deletion does not
    // change the target.
    m_workers.run([this, row] {
        // Lives on the worker's stack for exactly as long as the deletion that reports to it.
        WorkerView view(this);
        delete_questionable_file(m_context.state, static_cast<std::size_t>(row), view);
    });
}

}  // namespace vorlix::gui
