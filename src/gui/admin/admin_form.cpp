#include "gui/admin/admin_form.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/admin/admin_access.h"
#include "gui/admin/admin_cats_tab.h"
#include "gui/admin/admin_mods_tab.h"
#include "gui/app/program_context.h"
#include "gui/widgets/message_boxes.h"

namespace vorlix::gui {

AdminForm::AdminForm(ProgramContext& context) : QWidget(nullptr, Qt::Window), m_context(context) {
    setObjectName("admin_form");
    setWindowTitle("Admin Form");
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("admin_tabs");
    m_cats = new AdminCatsTab(context, m_tabs);
    m_mods = new AdminModsTab(context, m_tabs);
    m_tabs->addTab(m_cats, "Cats");
    m_tabs->addTab(m_mods, "Mods");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    resize(1029, 630);
}

void AdminForm::open_on_first_tab() {
    open_on(m_tabs->widget(0));
}

void AdminForm::open_on_mods_tab() {
    open_on(m_mods);
}

void AdminForm::open_on(QWidget* page) {
    if (!admin_reachable(m_context.state)) {
        return;
    }
    if (const auto refusal = admin_form_refusal(m_context.state)) {
        close();
        show_message_box(this, *refusal);
        return;
    }
    m_cats->fill();
    m_mods->fill();
    m_tabs->setCurrentWidget(page);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

}  // namespace vorlix::gui
