#pragma once

#include "mods/mod_editor_view.h"

class QWidget;

namespace vorlix::gui {

// What the mod editor window asks of the options panel widget that lies over its mod list. The
// widget owns its radio groups, tabs and picture timer; the window only forwards the editor's
// view calls here. The window makes the widget a child over its mod list and gives it the
// mod list's position and size before show_on_top.
class OptionsPanelPort {
public:
    virtual ~OptionsPanelPort() = default;

    virtual QWidget* panel_widget() = 0;

    // The groups, tabs and buttons rebuilt from these contents; the panel stays hidden.
    virtual void fill(const OptionsPanelContents& contents) = 0;
    // Shown and raised over the mod list.
    virtual void show_on_top() = 0;
    virtual void hide() = 0;
    // The 250 ms option picture timer.
    virtual void start_picture_timer() = 0;
    virtual void stop_picture_timer() = 0;
};

}  // namespace vorlix::gui
