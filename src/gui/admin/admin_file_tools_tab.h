#pragma once

#include "gui/admin/admin_tab.h"

class QLineEdit;
class QListWidget;

namespace vorlix::gui {

// The admin form's "FILE TOOLS" tab: the bulk replacement of one file in every mod folder on the
// admin's own disk, and the "Icon Preview Generator" button.
class AdminFileToolsTab : public AdminTab {
    Q_OBJECT

public:
    explicit AdminFileToolsTab(ProgramContext& context, QWidget* parent = nullptr);

signals:
    void icon_preview_requested();

private:
    void replace_all();

    QLineEdit* m_main_path = nullptr;
    QListWidget* m_categories = nullptr;
    QLineEdit* m_path_after_names = nullptr;
    QLineEdit* m_old_file = nullptr;
    QLineEdit* m_new_file = nullptr;
};

}  // namespace vorlix::gui
