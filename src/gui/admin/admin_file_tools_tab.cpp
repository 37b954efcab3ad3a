/*
 * Collects the folder, the path and the file names for a bulk file replacement and starts it. The
 * "..." buttons only fill the edit fields, and replace_all() reads those fields when pressed, so
 * typed and chosen values count alike. It hands them to replace_files_on_disk() with a view that
 * turns the progress into log lines, message boxes and the live log window. The icon button does
 * no work here; it emits a signal that the admin form passes on.
 */
#include "gui/admin/admin_file_tools_tab.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/admin/server_lists_actions.h"
#include "gui/admin/admin_controls.h"
#include "gui/app/live_log_window.h"
#include "gui/app/program_context.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"

namespace vorlix::gui {
namespace {

QLineEdit* line_edit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// The replacement runs on the user-interface thread: it copies files on the admin's own disk.
class TabReplacementView : public admin::FileReplacementView {
public:
    TabReplacementView(QWidget& tab, ProgramContext& context) : m_tab(tab), m_context(context) {}
    void log(const std::string& line) override { m_context.state.log.add_log_line(line); }
    // Opens the box directly, without run_on_ui_thread(), which holds only as long as the
    // replacement stays on the user-interface thread.
    void show_message(const std::string& text) override { show_message_box(&m_tab, text); }
    void show_live_log() override {
        // Without a live log window the request is skipped and the replacement goes on.
        if (m_context.windows.live_log) {
            m_context.windows.live_log->show_in_front();
        }
    }

private:
    QWidget& m_tab;
    ProgramContext& m_context;
};

}  // namespace

AdminFileToolsTab::AdminFileToolsTab(ProgramContext& context, QWidget* parent)
    : AdminTab(context, "admin_file_tools_tab", parent) {
    auto* grid = new QGridLayout(this);
    m_main_path = line_edit("main_path_edit", this);
    m_path_after_names = line_edit("path_after_names_edit", this);
    m_old_file = line_edit("old_file_edit", this);
    m_new_file = line_edit("new_file_edit", this);
    m_categories = new QListWidget(this);
    m_categories->setObjectName("replacement_categories_list");
    auto* choose_main = admin_button("...", "choose_main_path_button", this);
    auto* choose_old = admin_button("...", "choose_old_file_button", this);
    auto* choose_new = admin_button("...", "choose_new_file_button", this);
    auto* replace = admin_button("OK, replace all", "replace_all_button", this);
    auto* icons = admin_button("Icon Preview Generator", "icon_preview_button", this);
    grid->addWidget(new QLabel("Main Path before Names", this), 0, 0);
    grid->addWidget(m_main_path, 0, 1);
    grid->addWidget(choose_main, 0, 2);
    grid->addWidget(new QLabel("Different Cats", this), 1, 0);
    grid->addWidget(m_categories, 2, 0, 1, 2);
    grid->addWidget(new QLabel("Path after Names (res_mods\\1.5.0.0....)", this), 3, 0);
    grid->addWidget(m_path_after_names, 3, 1);
    grid->addWidget(new QLabel("Old File (only Filename) exp: multiuse.pyc", this), 4, 0);
    grid->addWidget(m_old_file, 4, 1);
    grid->addWidget(choose_old, 4, 2);
    grid->addWidget(new QLabel("New File (complete with path)", this), 5, 0);
    grid->addWidget(m_new_file, 5, 1);
    grid->addWidget(choose_new, 5, 2);
    grid->addWidget(replace, 6, 1);
    grid->addWidget(icons, 7, 1);

    connect(choose_main, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, "Ordner auswählen");
        // An empty string means the dialog was cancelled; the path and the categories stay as they
        // were.
        if (folder.isEmpty()) {
            return;
        }
        m_main_path->setText(folder);
        // Cleared first, or the categories of two folders would mix. The list follows the chosen
        // folder only: typing another path leaves it unchanged, and replace_all() does not read
        // it.
        m_categories->clear();
        for (const std::string& category :
             admin::replacement_categories(std::filesystem::path(to_std(folder)))) {
            m_categories->addItem(to_qt(category));
        }
    });
    connect(choose_old, &QPushButton::clicked, this, [this] {
        if (const auto file = choose_file(QString())) {
            // Only the file name is kept, since the old file is named without its folder: choosing
            // C:\mods\multiuse.pyc enters multiuse.pyc.
            m_old_file->setText(to_qt(file->filename().string()));
        }
    });
    connect(choose_new, &QPushButton::clicked, this, [this] {
        if (const auto file = choose_file(QString())) {
            // Here the full path stays, because this names one particular file on the disk.
            m_new_file->setText(to_qt(file->string()));
        }
    });
    connect(replace, &QPushButton::clicked, this, [this] { replace_all(); });
    connect(icons, &QPushButton::clicked, this, [this] { emit icon_preview_requested(); });
}

void AdminFileToolsTab::replace_all() {
    // The fields are taken as they stand, with no check here, so empty ones are passed on as empty
    // paths and strings.
    const admin::FileReplacement replacement{
        std::filesystem::path(to_std(m_main_path->text())), to_std(m_path_after_names->text()),
        to_std(m_old_file->text()), std::filesystem::path(to_std(m_new_file->text()))};
    // The view lives on the stack and holds references only, so it must not be used after
    // replace_files_on_disk() returns.
    TabReplacementView view(*this, m_context);
    replace_files_on_disk(m_context.state, replacement, view);
}

}  // namespace vorlix::gui
