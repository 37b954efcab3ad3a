#pragma once

#include <QWidget>

class QTabWidget;

namespace vorlix::gui {

struct ProgramContext;
class AdminCatsTab;
class AdminModsTab;

// The administrators' window, "Admin Form", with a task-bar button of its own. It opens only in
// admin mode: the buttons that reach it are hidden otherwise, and a signal that still arrives
// opens nothing.
class AdminForm : public QWidget {
    Q_OBJECT

public:
    explicit AdminForm(ProgramContext& context);

    // The start screen's and the profile window's "Admin": on the first tab.
    void open_on_first_tab();
    // The mod editor's "admin form": on the "Mods" tab.
    void open_on_mods_tab();

private:
    void open_on(QWidget* page);

    ProgramContext& m_context;
    QTabWidget* m_tabs = nullptr;
    AdminCatsTab* m_cats = nullptr;
    AdminModsTab* m_mods = nullptr;
};

}  // namespace vorlix::gui
