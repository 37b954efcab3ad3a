#pragma once

#include <QWidget>

class QTabWidget;

namespace vorlix::gui {

struct ProgramContext;
class AdminCatsTab;

// The administrators' window, "Admin Form", with a task-bar button of its own. It opens only in
// admin mode: the buttons that reach it are hidden otherwise, and a signal that still arrives
// opens nothing.
class AdminForm : public QWidget {
    Q_OBJECT

public:
    explicit AdminForm(ProgramContext& context);

    // The "Mods" tab's page; another part of the form fills it.
    QWidget* mods_page() { return m_mods_page; }

    // The start screen's and the profile window's "Admin": on the first tab.
    void open_on_first_tab();
    // The mod editor's "admin form": on the "Mods" tab.
    void open_on_mods_tab();

private:
    void open_on(QWidget* page);

    ProgramContext& m_context;
    QTabWidget* m_tabs = nullptr;
    AdminCatsTab* m_cats = nullptr;
    QWidget* m_mods_page = nullptr;
};

}  // namespace vorlix::gui
