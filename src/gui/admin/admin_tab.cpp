/*
 * Runs an admin tab's actions as one background job at a time: the tab is disabled when the job
 * starts and enabled again when the worker's end signal comes in. run_in_background keeps the
 * follow-up in m_then and the constructor's handler picks it up. Two free functions turn a text
 * area into lines and back.
 */
#include "gui/admin/admin_tab.h"

#include <QFileDialog>
#include <QPlainTextEdit>

#include "gui/app/program_context.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"

#include <utility>

namespace vorlix::gui {

AdminTab::AdminTab(ProgramContext& context, const QString& name, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName(name);
    connect(&m_workers, &WorkerThreads::finished, this, [this] {
        setEnabled(true);
        // m_then is emptied before the call, because the follow-up may start another job and store
        // its own.
        if (std::function<void()> then = std::exchange(m_then, {})) {
            then();
        }
    });
}

AdminTab::~AdminTab() {
    // A running job may still use this tab, so it has to end before the members go.
    m_workers.wait();
}

void AdminTab::run_in_background(std::function<void()> work, std::function<void()> then) {
    if (busy()) {
        return;
    }
    m_then = std::move(then);
    setEnabled(false);
    m_workers.run(std::move(work));
}

std::optional<std::filesystem::path> AdminTab::choose_file(const QString& filter) {
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(to_std(file));
}

void AdminTab::log(const std::string& line) {
    m_context.state.log.add_log_line(line);
}

void AdminTab::show_message(const std::string& text) {
    run_on_ui_thread(this, [&] { show_message_box(this, text); });
}

std::vector<std::string> text_lines(const QPlainTextEdit* text) {
    std::vector<std::string> lines;
    const QString all = text->toPlainText();
    // Splitting an empty text would give one blank entry; here it gives none, whereas "a\n" gives
    // "a" and a blank one.
    if (all.isEmpty()) {
        return lines;
    }
    for (const QString& line : all.split('\n')) {
        lines.push_back(to_std(line));
    }
    return lines;
}

void show_text_lines(QPlainTextEdit* text, const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines) {
        joined.push_back(to_qt(line));
    }
    text->setPlainText(joined.join('\n'));
}

}  // namespace vorlix::gui
