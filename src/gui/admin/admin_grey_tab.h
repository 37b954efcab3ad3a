#pragma once

#include <vector>

#include "gui/admin/admin_tab.h"

namespace vorlix::gui {

// The admin form's "Grey Tab": the five path and mod lists of the server settings' sections.
class AdminGreyTab : public AdminTab {
    Q_OBJECT

public:
    explicit AdminGreyTab(ProgramContext& context, QWidget* parent = nullptr);

    // The lists as the start-up read the server settings.
    void fill();

private:
    std::vector<QPlainTextEdit*> m_lists;
};

}  // namespace vorlix::gui
