/*
 * Shows each list from admin::grey_tab_lists() in its own text editor, one entry per line, and
 * uploads them all together. The index in m_lists is what ties an editor to its list:
 * construction, upload and fill() rely on the same order. The click handler reads the editors
 * first and gives the background work a copy, so that work touches no widget text.
 */
#include "gui/admin/admin_grey_tab.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/admin/server_settings_actions.h"
#include "gui/admin/admin_controls.h"
#include "gui/app/program_context.h"

namespace vorlix::gui {

AdminGreyTab::AdminGreyTab(ProgramContext& context, QWidget* parent)
    : AdminTab(context, "admin_grey_tab", parent) {
    auto* grid = new QGridLayout(this);
    int column = 0;
    for (const admin::GreyTabList& list : admin::grey_tab_lists()) {
        grid->addWidget(new QLabel(list.label, this), 0, column);
        auto* text = new QPlainTextEdit(this);
        text->setObjectName(QString("grey_list_%1_text").arg(column));
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        grid->addWidget(text, 1, column);
        m_lists.push_back(text);
        ++column;
    }
    auto* upload = admin_button("Upload changes to server", "upload_grey_tab_button", this);
    grid->addWidget(upload, 2, 0, 1, column);
    connect(upload, &QPushButton::clicked, this, [this] {
        admin::GreyTabValues lists;
        for (const QPlainTextEdit* text : m_lists) {
            lists.push_back(text_lines(text));
        }
        run_in_background([this, lists] { save_grey_tab(m_context.state, *this, lists); });
    });
}

// Leaves the editors alone while background work runs. The loop ends at the shorter of the two
// vectors, so an editor without a loaded list keeps its text.
void AdminGreyTab::fill() {
    if (busy()) {
        return;
    }
    const admin::GreyTabValues lists = load_server_settings_tab(m_context.state).grey_lists;
    for (std::size_t index = 0; index < m_lists.size() && index < lists.size(); ++index) {
        show_text_lines(m_lists[index], lists[index]);
    }
}

}  // namespace vorlix::gui
