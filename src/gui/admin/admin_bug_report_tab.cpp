/*
 * Lets the admin read the bug reports on the server and save, answer or delete them, all around
 * one piece of state: m_report, the report now open, or nothing. refresh() fills the list with
 * report numbers, selecting a row makes open_selected() load that report in the background, and
 * show_report() puts the result into m_report, the text, the attachments and the buttons. Results
 * from background work reach the widgets through run_on_ui_thread(). Saving, answering and
 * downloading use m_report, while deleting takes its number from the selected row.
 */
#include "gui/admin/admin_bug_report_tab.h"

#include <QAction>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gui/admin/admin_controls.h"
#include "gui/app/program_context.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"
#include "gui/widgets/window_action.h"

namespace vorlix::gui {
namespace {

// The name goes in as the dialog's starting path, so it stands there as the suggested file name. A
// cancelled dialog gives an empty string, which becomes nullopt, so callers start nothing.
std::optional<std::filesystem::path> choose_target(QWidget* parent, const QString& name,
                                                   const QString& filter) {
    const QString file = QFileDialog::getSaveFileName(parent, QString(), name, filter);
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(to_std(file));
}

}  // namespace

AdminBugReportTab::AdminBugReportTab(ProgramContext& context, QWidget* parent)
    : AdminTab(context, "admin_bug_report_tab", parent) {
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("BugReport ID", this), 0, 0);
    m_reports = new QListWidget(this);
    m_reports->setObjectName("bug_report_list");
    m_reports->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* delete_report = new QAction("delete selected Report", m_reports);
    delete_report->setObjectName("delete_bug_report_action");
    m_reports->addAction(delete_report);
    auto* refresh_button = admin_button("Refresh Server", "refresh_bug_reports_button", this);
    m_open_in_editor = admin_button("open in editor", "open_bug_report_button", this);
    m_save_config = admin_button("Save Config on PC", "save_bug_report_config_button", this);
    m_answer = admin_button("answer", "answer_bug_report_button", this);
    m_attachments = new QListWidget(this);
    m_attachments->setObjectName("bug_report_attachment_list");
    m_download = admin_button("Download User File", "download_attachment_button", this);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName("bug_report_text");
    m_text->setReadOnly(true);
    grid->addWidget(m_reports, 1, 0, 4, 1);
    grid->addWidget(refresh_button, 5, 0);
    grid->addWidget(m_open_in_editor, 1, 1);
    grid->addWidget(m_save_config, 2, 1);
    grid->addWidget(m_answer, 3, 1);
    grid->addWidget(m_attachments, 4, 1);
    grid->addWidget(m_download, 5, 1);
    grid->addWidget(m_text, 0, 2, 6, 1);
    // Sets the empty state with its buttons disabled. It touches the text, the attachment list and
    // the buttons, so it has to follow their creation.
    show_report(std::nullopt);

    connect(refresh_button, &QPushButton::clicked, this, [this] { refresh(); });
    // The signal also comes when the list loses its current row; open_selected() then finds no
    // item and empties the page.
    connect(m_reports, &QListWidget::currentRowChanged, this, [this] { open_selected(); });
    // Row -1 means that no attachment is selected.
    connect(m_attachments, &QListWidget::currentRowChanged, this,
            [this](int row) { m_download->setEnabled(row >= 0); });
    connect(m_open_in_editor, &QPushButton::clicked, this, [this] {
        if (m_report) {
            open_in_shell(this, m_context.shell, m_context.state.log,
                          m_report->local_text.string());
        }
    });
    connect(m_answer, &QPushButton::clicked, this, [this] {
        if (m_report) {
            run_window_action(this, m_context.state.log,
                              [this] { answer_bug_report(*m_report, m_context.shell, *this); });
        }
    });
    connect(m_save_config, &QPushButton::clicked, this, [this] {
        if (!m_report) {
            return;
        }
        if (const auto target = choose_target(this, QString(), "*.VX2C")) {
            // The number is copied here, so that the worker does not read m_report, which the
            // user-interface thread may replace meanwhile.
            const std::uint64_t number = m_report->number;
            run_in_background([this, number, target] {
                save_report_config(m_context.state, *this, number, *target);
            });
        }
    });
    connect(m_download, &QPushButton::clicked, this, [this] {
        QListWidgetItem* item = m_attachments->currentItem();
        if (!m_report || !item) {
            return;
        }
        if (const auto target = choose_target(this, item->text(), QString())) {
            // The whole report and the attachment name are copied for the same reason: the worker
            // must touch neither m_report nor the list item.
            const OpenedReport report = *m_report;
            const std::string name = to_std(item->text());
            run_in_background([this, report, name, target] {
                download_report_attachment(m_context.state, *this, report, name, *target);
            });
        }
    });
    connect(delete_report, &QAction::triggered, this, [this] {
        QListWidgetItem* item = m_reports->currentItem();
        if (!item) {
            return;
        }
        // A row's text is the report number as refresh() wrote it, so "42" reads back as 42.
        // Taking it from the row lets a report be deleted even when it could not be opened.
        const std::uint64_t number = item->text().toULongLong();
        run_in_background([this, number] { delete_bug_report(m_context.state, *this, number); },
                          [this] { refresh(); });
    });
}

void AdminBugReportTab::refresh() {
    {
        // Without the blocker, clearing a list with a selected row would emit currentRowChanged
        // and run open_selected() in the middle of the refresh.
        const QSignalBlocker quiet(m_reports);
        m_reports->clear();
    }
    // With the list's signals blocked, nothing else empties the page, so it is done by hand.
    show_report(std::nullopt);
    run_in_background([this] {
        // Without a result the list simply stays empty, as it was cleared above.
        const auto numbers = list_bug_reports(m_context.state, *this);
        if (!numbers) {
            return;
        }
        run_on_ui_thread(this, [&] {
            const QSignalBlocker quiet(m_reports);
            for (const std::uint64_t number : *numbers) {
                m_reports->addItem(QString::number(number));
            }
        });
    });
}

void AdminBugReportTab::open_selected() {
    QListWidgetItem* item = m_reports->currentItem();
    if (!item) {
        show_report(std::nullopt);
        return;
    }
    const std::uint64_t number = item->text().toULongLong();
    // Emptied before the load starts, so that the previous report's text and buttons do not stand
    // beside the newly selected number.
    show_report(std::nullopt);
    run_in_background([this, number] {
        const std::optional<OpenedReport> report = open_bug_report(m_context.state, *this, number);
        // A report that could not be opened arrives as nullopt and leaves the page empty. The
        // lambda borrows the local report, so it has to run before this function ends.
        run_on_ui_thread(this, [&] { show_report(report); });
    });
}

// The one place that changes m_report, so the buttons and the stored report stay in step. A report
// without a configuration, for example, enables the editor and the answer but not "Save Config on
// PC".
void AdminBugReportTab::show_report(const std::optional<OpenedReport>& report) {
    m_report = report;
    m_attachments->clear();
    // Set directly, because clearing a list without a selected row emits no row change that would
    // disable the button.
    m_download->setEnabled(false);
    m_text->clear();
    m_open_in_editor->setEnabled(report.has_value());
    m_answer->setEnabled(report.has_value());
    m_save_config->setEnabled(report && report->has_config);
    if (report) {
        for (const std::string& name : report->attachments) {
            m_attachments->addItem(to_qt(name));
        }
        show_text_lines(m_text, report->text);
    }
}

}  // namespace vorlix::gui
