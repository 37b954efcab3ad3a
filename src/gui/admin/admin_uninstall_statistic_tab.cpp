/*
 * Shows the uninstall statistic as a list of lines beside a summary of counts. Refreshing and
 * clearing both go through run_in_background, so they run on a worker, one at a time, and come
 * back through run_on_ui_thread to touch the widgets. Construction loads nothing: the list stays
 * empty until the first refresh.
 */
#include "gui/admin/admin_uninstall_statistic_tab.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "app/admin/server_lists_actions.h"
#include "gui/admin/admin_controls.h"
#include "gui/app/program_context.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"

namespace vorlix::gui {

AdminUninstallStatisticTab::AdminUninstallStatisticTab(ProgramContext& context, QWidget* parent)
    : AdminTab(context, "admin_uninstall_statistic_tab", parent) {
    auto* grid = new QGridLayout(this);
    auto* refresh_button = admin_button("Refresh", "refresh_statistic_button", this);
    auto* clear = admin_button("delete list", "clear_statistic_button", this);
    m_lines = new QListWidget(this);
    m_lines->setObjectName("statistic_list");
    // With this policy the list offers its own actions as the context menu, so adding the QAction
    // is enough.
    m_lines->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction("copy to clipboard", m_lines);
    m_lines->addAction(copy);
    m_summary = new QLabel(this);
    m_summary->setObjectName("statistic_summary_label");
    grid->addWidget(refresh_button, 0, 0, 1, 2);
    grid->addWidget(m_lines, 1, 0);
    grid->addWidget(m_summary, 1, 1);
    grid->addWidget(clear, 2, 0);
    connect(refresh_button, &QPushButton::clicked, this, [this] { refresh(); });
    connect(clear, &QPushButton::clicked, this, [this] {
        run_in_background([this] {
            // The lines go only after the clearing has succeeded; after a failure they stay on
            // view.
            if (clear_uninstall_statistic(m_context.state, *this)) {
                run_on_ui_thread(this, [this] { m_lines->clear(); });
            }
        });
    });
    connect(copy, &QAction::triggered, this, [this] {
        if (QListWidgetItem* item = m_lines->currentItem()) {
            QApplication::clipboard()->setText(item->text());
        }
    });
}

void AdminUninstallStatisticTab::refresh() {
    run_in_background([this] {
        const std::optional<UninstallStatistic> statistic =
            refresh_uninstall_statistic(m_context.state, *this);
        // Without a result the earlier lines and summary are left as they were.
        if (!statistic) {
            return;
        }
        run_on_ui_thread(this, [&] {
            m_lines->clear();
            for (const std::string& line : statistic->lines) {
                m_lines->addItem(to_qt(line));
            }
            // Three uninstalls, two of them for a reason "Other", give "uninstalls: 3" and below
            // it "2 Other".
            QStringList summary{QString("uninstalls: %1").arg(statistic->summary.uninstalls)};
            for (const auto& [reason, count] : statistic->summary.reasons) {
                // The count is filled in first, so a "%1" inside the reason's text is not taken
                // for a placeholder.
                summary.push_back(QString("%1 %2").arg(count).arg(to_qt(reason)));
            }
            m_summary->setText(summary.join('\n'));
        });
    });
}

}  // namespace vorlix::gui
