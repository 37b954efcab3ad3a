#pragma once

#include "gui/admin/admin_tab.h"

class QLabel;
class QListWidget;

namespace vorlix::gui {

// The admin form's "UNINSTALL STATISTIC" tab: the statistic's lines with the count per reason,
// its clearing, and "copy to clipboard" for a line.
class AdminUninstallStatisticTab : public AdminTab {
    Q_OBJECT

public:
    explicit AdminUninstallStatisticTab(ProgramContext& context, QWidget* parent = nullptr);

private:
    void refresh();

    QListWidget* m_lines = nullptr;
    QLabel* m_summary = nullptr;
};

}  // namespace vorlix::gui
