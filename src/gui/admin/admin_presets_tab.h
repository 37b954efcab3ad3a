#pragma once

#include "gui/admin/admin_tab.h"

namespace vorlix::gui {

// The admin form's "Presets" tab: the profile exports behind the start screen's Light and Normal
// tiles.
class AdminPresetsTab : public AdminTab {
    Q_OBJECT

public:
    explicit AdminPresetsTab(ProgramContext& context, QWidget* parent = nullptr);
};

}  // namespace vorlix::gui
