#pragma once

#include <optional>

#include "app/admin/bug_report_admin_actions.h"
#include "gui/admin/admin_tab.h"

class QListWidget;
class QPushButton;

namespace vorlix::gui {

// The admin form's "BugReport" tab: the reports on the server, the selected one's text and
// attachments, its configuration, the answer to the reporter and the deletion.
class AdminBugReportTab : public AdminTab {
    Q_OBJECT

public:
    explicit AdminBugReportTab(ProgramContext& context, QWidget* parent = nullptr);

private:
    void refresh();
    void open_selected();
    void show_report(const std::optional<OpenedReport>& report);

    QListWidget* m_reports = nullptr;
    QListWidget* m_attachments = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_open_in_editor = nullptr;
    QPushButton* m_save_config = nullptr;
    QPushButton* m_download = nullptr;
    QPushButton* m_answer = nullptr;
    std::optional<OpenedReport> m_report;
};

}  // namespace vorlix::gui
