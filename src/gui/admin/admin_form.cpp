/*
 * Puts the admin tabs into one window and decides whether that window may open. Both public ways
 * in end in open_on(), which checks access, fills four of the tabs, selects the wanted page and
 * brings the window to the front. The news tab is filled when it is switched to instead. Requests
 * from the server settings and file tools tabs leave the form as its own signals.
 */
#include "gui/admin/admin_form.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "app/admin/admin_access.h"
#include "gui/admin/admin_blocked_server_tab.h"
#include "gui/admin/admin_bug_report_tab.h"
#include "gui/admin/admin_cats_tab.h"
#include "gui/admin/admin_file_tools_tab.h"
#include "gui/admin/admin_grey_tab.h"
#include "gui/admin/admin_mods_tab.h"
#include "gui/admin/admin_news_tab.h"
#include "gui/admin/admin_presets_tab.h"
#include "gui/admin/admin_server_settings_tab.h"
#include "gui/admin/admin_uninstall_statistic_tab.h"
#include "gui/app/program_context.h"
#include "gui/widgets/message_boxes.h"

namespace vorlix::gui {

AdminForm::AdminForm(ProgramContext& context) : QWidget(nullptr, Qt::Window), m_context(context) {
    setObjectName("admin_form");
    setWindowTitle("Admin Form");
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("admin_tabs");
    m_server_settings = new AdminServerSettingsTab(context, m_tabs);
    m_cats = new AdminCatsTab(context, m_tabs);
    m_mods = new AdminModsTab(context, m_tabs);
    m_grey = new AdminGreyTab(context, m_tabs);
    m_news = new AdminNewsTab(context, m_tabs);
    auto* file_tools = new AdminFileToolsTab(context, m_tabs);
    m_tabs->addTab(m_server_settings, "Server Settings");
    m_tabs->addTab(m_cats, "Cats");
    m_tabs->addTab(m_mods, "Mods");
    m_tabs->addTab(new AdminBlockedServerTab(context, m_tabs), "Blocked Server");
    m_tabs->addTab(m_grey, "Grey Tab");
    m_tabs->addTab(new AdminBugReportTab(context, m_tabs), "BugReport");
    m_tabs->addTab(file_tools, "FILE TOOLS");
    m_tabs->addTab(new AdminUninstallStatisticTab(context, m_tabs), "UNINSTALL STATISTIC");
    m_tabs->addTab(m_news, "news");
    m_tabs->addTab(new AdminPresetsTab(context, m_tabs), "Presets");
    // One signal is connected straight to another, so whoever opens the editor needs to know the
    // form only, not its tabs.
    connect(m_server_settings, &AdminServerSettingsTab::language_editor_requested, this,
            &AdminForm::language_editor_requested);
    connect(file_tools, &AdminFileToolsTab::icon_preview_requested, this,
            &AdminForm::icon_preview_requested);
    // The news files are the server's listing at the moment the tab is shown.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (m_tabs->currentWidget() == m_news) {
            m_news->fill();
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    resize(1029, 630);
}

void AdminForm::open_on_first_tab() {
    // Index 0 is the tab added first in the constructor, so changing the order there changes the
    // page that opens.
    open_on(m_tabs->widget(0));
}

void AdminForm::open_on_mods_tab() {
    open_on(m_mods);
}

void AdminForm::open_on(QWidget* page) {
    // Ends silently, unlike the refusal below, which is explained to the user.
    if (!admin_reachable(m_context.state)) {
        return;
    }
    if (const auto refusal = admin_form_refusal(m_context.state)) {
        // A form that is still open from before is closed as well, so a refusal does not leave it
        // usable behind the message.
        close();
        show_message_box(this, *refusal);
        return;
    }
    // Filled on every opening and before the window shows. The cats tab skips this while one of
    // its saves is running.
    m_server_settings->fill();
    m_cats->fill();
    m_mods->fill();
    m_grey->fill();
    m_tabs->setCurrentWidget(page);
    // Clears only the minimised state, so a maximised window stays maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

}  // namespace vorlix::gui
