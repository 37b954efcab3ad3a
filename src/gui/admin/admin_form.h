#pragma once

#include <QWidget>

class QTabWidget;

namespace vorlix::gui {

struct ProgramContext;
class AdminCatsTab;
class AdminGreyTab;
class AdminModsTab;
class AdminNewsTab;
class AdminServerSettingsTab;

// The administrators' window, "Admin Form", with a task-bar button of its own. It opens only in
// admin mode: the buttons that reach it are hidden otherwise, and a signal that still arrives
// opens nothing.
class AdminForm : public QWidget {
    Q_OBJECT

public:
    explicit AdminForm(ProgramContext& context);

    // The start screen's and the profile window's "Admin": on the first tab, "Server Settings".
    void open_on_first_tab();
    // The mod editor's "admin form": on the "Mods" tab.
    void open_on_mods_tab();

signals:
    // "Edit Language's / Translations" of the "Server Settings" tab.
    void language_editor_requested();
    // "Icon Preview Generator" of the "FILE TOOLS" tab.
    void icon_preview_requested();

private:
    void open_on(QWidget* page);

    ProgramContext& m_context;
    QTabWidget* m_tabs = nullptr;
    AdminServerSettingsTab* m_server_settings = nullptr;
    AdminCatsTab* m_cats = nullptr;
    AdminModsTab* m_mods = nullptr;
    AdminGreyTab* m_grey = nullptr;
    AdminNewsTab* m_news = nullptr;
};

}  // namespace vorlix::gui
