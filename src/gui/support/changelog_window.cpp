/*
 * Shows the server's changes and the release notes side by side, and in admin mode writes the
 * edited server side back on a worker. Opening the window refills both areas from the state unless
 * a save is running. A save gives the worker a copy of the lines and the window itself as the view
 * for log lines and messages. The window stays disabled until the workers report that they have
 * finished.
 */
#include "gui/support/changelog_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gui/app/program_context.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {
namespace {

constexpr int k_top_bar_height = 24;
constexpr int k_button_height = 28;
constexpr int k_margin = 10;

QPlainTextEdit* text_area(const QString& name, QWidget* parent) {
    auto* area = new QPlainTextEdit(parent);
    area->setObjectName(name);
    area->setReadOnly(true);
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return area;
}

}  // namespace

ChangelogWindow::ChangelogWindow(ProgramContext& context)
    : QWidget(nullptr, Qt::Window), m_context(context) {
    setObjectName("changelog_window");
    setWindowTitle("Changelog");
    m_top_bar = new QWidget(this);
    auto* bar = new QHBoxLayout(m_top_bar);
    bar->setContentsMargins(k_margin, 0, k_margin, 0);
    bar->addWidget(new QLabel("Changes on Server", m_top_bar));
    bar->addStretch();
    bar->addWidget(new QLabel("Changes on Application (Exe Changes)", m_top_bar));
    m_server_changes = text_area("server_changes_text", this);
    m_program_changes = text_area("program_changes_text", this);
    m_save = new QPushButton("Admin Save changes", this);
    m_save->setObjectName("admin_save_changes_button");
    m_save->hide();
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // Ends the disabled state that save() sets; without it the window would stay unusable after a
    // save.
    connect(&m_workers, &WorkerThreads::finished, this, [this] { setEnabled(true); });
    resize(915, 391);
}

ChangelogWindow::~ChangelogWindow() {
    // The worker uses this object as its view and reads m_context, so it must end before the
    // members go.
    m_workers.wait();
}

void ChangelogWindow::show_changelog() {
    // While a save runs the areas keep their text, so reopening the window does not overwrite the
    // edits being saved.
    if (!busy()) {
        const ChangelogText text = changelog_text(m_context.state);
        QStringList lines;
        for (const std::string& line : text.server_changes) {
            lines.push_back(to_qt(line));
        }
        m_server_changes->setPlainText(lines.join('\n'));
        m_program_changes->setPlainText(to_qt(text.release_notes));
        const bool admin = m_context.state.mode.admin;
        m_server_changes->setReadOnly(!admin);
        m_save->setVisible(admin);
    }
    // Clears just the minimised flag, so a maximised window stays maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void ChangelogWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int half = width() / 2;
    // At the initial 915 by 391 this gives 391 - 24 - 28 - 20 = 319, so the areas end at 343 and
    // the button starts at 353.
    const int area_height = height() - k_top_bar_height - k_button_height - 2 * k_margin;
    m_top_bar->setGeometry(0, 0, width(), k_top_bar_height);
    m_server_changes->setGeometry(0, k_top_bar_height, half - k_margin, area_height);
    m_program_changes->setGeometry(half, k_top_bar_height, width() - half - k_margin, area_height);
    m_save->setGeometry(k_margin, height() - k_button_height - k_margin, 200, k_button_height);
}

void ChangelogWindow::save() {
    if (busy()) {
        return;
    }
    std::vector<std::string> lines;
    // Blank lines are kept, and an empty area yields one empty line, not an empty list.
    for (const QString& line : m_server_changes->toPlainText().split('\n')) {
        lines.push_back(to_std(line));
    }
    setEnabled(false);
    m_workers.run([this, lines] { save_changelog(m_context.state, lines, *this); });
}

void ChangelogWindow::log(const std::string& line) {
    m_context.state.log.add_log_line(line);
}

void ChangelogWindow::show_message(const std::string& text) {
    // The lambda borrows text, which relies on the hand-over running it before returning.
    run_on_ui_thread(this, [&] { show_message_box(this, text); });
}

}  // namespace vorlix::gui
