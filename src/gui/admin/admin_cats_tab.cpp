/*
 * Shows the category lists, the disabled mods, the XVM option files and the MultiUse list, and
 * carries the admin's edits back to where they are kept. fill() loads all of them into the
 * widgets. The server saves copy the widgets' content on the user-interface thread, then
 * run_save() disables the page and gives the copy to a worker; the finished signal of m_workers
 * enables the page again. The MultiUse list is instead saved directly on each text change, which
 * m_filling holds back while fill() writes the text itself.
 */
#include "gui/admin/admin_cats_tab.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "gui/admin/admin_controls.h"
#include "gui/app/program_context.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"
#include "platform/error.h"

namespace vorlix::gui {
namespace {

// Wrapping is off so that one line on screen is one entry, as lines_of() counts them.
QPlainTextEdit* list_text(const QString& name, QWidget* parent) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(name);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    return text;
}

std::vector<std::string> items_of(const QListWidget* list) {
    std::vector<std::string> items;
    for (int row = 0; row < list->count(); ++row) {
        items.push_back(to_std(list->item(row)->text()));
    }
    return items;
}

// Empty lines are kept as entries: "a", a blank line and "b" give three, and an empty text gives
// one empty string rather than an empty list.
std::vector<std::string> lines_of(const QPlainTextEdit* text) {
    std::vector<std::string> lines;
    for (const QString& line : text->toPlainText().split('\n')) {
        lines.push_back(to_std(line));
    }
    return lines;
}

void show_items(QListWidget* list, const std::vector<std::string>& items) {
    list->clear();
    for (const std::string& item : items) {
        list->addItem(to_qt(item));
    }
}

// The counterpart of lines_of(): no line break follows the last entry, so reading the text back
// adds no extra one. setPlainText() emits textChanged just as typing does.
void show_lines(QPlainTextEdit* text, const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines) {
        joined.push_back(to_qt(line));
    }
    text->setPlainText(joined.join('\n'));
}

}  // namespace

AdminCatsTab::AdminCatsTab(ProgramContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("admin_cats_tab");
    // build_categories() has to come first, since it creates the layout that build_lists()
    // extends.
    build_categories();
    build_lists();
    // Undoes the setEnabled(false) of run_save().
    connect(&m_workers, &WorkerThreads::finished, this, [this] { setEnabled(true); });
}

AdminCatsTab::~AdminCatsTab() {
    // The running saves hold this and report through its view methods, so they must end before the
    // tab's members are destroyed.
    m_workers.wait();
}

// Fills grid columns 0 to 3; build_lists() continues from column 4.
void AdminCatsTab::build_categories() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Cats (max 35)", this), 0, 0);
    grid->addWidget(new QLabel("Single Cats", this), 0, 2);
    m_main_categories = new QListWidget(this);
    m_main_categories->setObjectName("main_categories_list");
    m_single_categories = new QListWidget(this);
    m_single_categories->setObjectName("single_categories_list");
    grid->addWidget(m_main_categories, 1, 0, 1, 2);
    grid->addWidget(m_single_categories, 1, 2, 1, 2);
    m_new_category = new QLineEdit(this);
    m_new_category->setObjectName("new_category_edit");
    auto* add_main = admin_button("+", "add_main_category_button", this);
    auto* add_single = admin_button("+", "add_single_category_button", this);
    auto* remove_main = admin_button("-", "remove_main_category_button", this);
    auto* remove_single = admin_button("-", "remove_single_category_button", this);
    grid->addWidget(add_main, 2, 0);
    grid->addWidget(remove_main, 2, 1);
    grid->addWidget(m_new_category, 3, 0, 1, 4);
    grid->addWidget(add_single, 2, 2);
    grid->addWidget(remove_single, 2, 3);
    grid->addWidget(new QLabel("Colums", this), 4, 0);
    m_columns = new QLineEdit("2", this);
    m_columns->setObjectName("category_columns_edit");
    grid->addWidget(m_columns, 4, 1);
    auto* save = admin_button("Save Cats on Server", "save_categories_button", this);
    grid->addWidget(save, 4, 2, 1, 2);
    connect(add_main, &QPushButton::clicked, this,
            [this] { add_category(admin::CategoryList::main); });
    connect(add_single, &QPushButton::clicked, this,
            [this] { add_category(admin::CategoryList::single); });
    for (auto [remove, list] : {std::pair{remove_main, m_main_categories},
                                std::pair{remove_single, m_single_categories}}) {
        connect(remove, &QPushButton::clicked, this, [list] {
            // Deleting the item also takes it out of the list. Without a selected row
            // currentItem() is null and nothing happens. The change stays in the widget until
            // "Save Cats on Server" is pressed.
            if (QListWidgetItem* item = list->currentItem()) {
                delete item;
            }
        });
    }
    connect(save, &QPushButton::clicked, this, [this] { save_categories(); });
}

void AdminCatsTab::build_lists() {
    // The cast relies on the grid that build_categories() installed on this widget.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(new QLabel("disabled mods", this), 0, 4);
    m_disabled_mods = list_text("disabled_mods_text", this);
    grid->addWidget(m_disabled_mods, 1, 4);
    auto* save_disabled = admin_button("save", "save_disabled_mods_button", this);
    grid->addWidget(save_disabled, 2, 4);
    m_xvm_files = list_text("xvm_files_text", this);
    grid->addWidget(m_xvm_files, 1, 5);
    auto* add_xvm = admin_button("add xvm option file", "add_xvm_option_file_button", this);
    grid->addWidget(add_xvm, 2, 5);
    m_multiuse = list_text("multiuse_text", this);
    m_multiuse->setPlaceholderText("Add MultiUse files Here");
    grid->addWidget(new QLabel("update this list BEFORE you upload mods.", this), 0, 6);
    grid->addWidget(m_multiuse, 1, 6);
    m_multiuse_status = new QLabel(this);
    m_multiuse_status->setObjectName("multiuse_status_label");
    grid->addWidget(m_multiuse_status, 2, 6);
    connect(save_disabled, &QPushButton::clicked, this, [this] { save_disabled_mods(); });
    connect(add_xvm, &QPushButton::clicked, this, [this] { add_xvm_option_file(); });
    connect(m_multiuse, &QPlainTextEdit::textChanged, this, [this] {
        // Only edits by the admin are saved; text that fill() puts in passes here with m_filling
        // set.
        if (!m_filling) {
            save_multiuse();
        }
    });
}

void AdminCatsTab::fill() {
    // While a save runs, the page keeps what it shows.
    if (busy()) {
        return;
    }
    m_filling = true;
    try {
        // Everything is loaded before the first widget changes, so when loading throws an Error
        // the old content stays and the log gets the reason.
        const CatsTabContent content = load_cats_tab(m_context.state);
        show_items(m_main_categories, content.categories.main);
        show_items(m_single_categories, content.categories.single);
        m_columns->setText(to_qt(content.categories.columns));
        show_lines(m_disabled_mods, content.disabled_mods);
        show_lines(m_xvm_files, content.xvm_files);
        show_lines(m_multiuse, content.multiuse);
    } catch (const Error& error) {
        log(std::string("ERROR: ") + error.what());
    }
    // Reached after a caught Error too; if the flag stayed set, later typing in the MultiUse list
    // would no longer be saved.
    m_filling = false;
}

void AdminCatsTab::add_category(admin::CategoryList which) {
    QListWidget* list =
        which == admin::CategoryList::main ? m_main_categories : m_single_categories;
    // The check works on a copy of the list. A refusal is shown and leaves the widget as it was;
    // otherwise the changed copy replaces its rows. Nothing goes to the server here.
    std::vector<std::string> items = items_of(list);
    if (const auto refusal = admin::add_category(items, which, to_std(m_new_category->text()))) {
        show_message_box(this, *refusal);
        return;
    }
    show_items(list, items);
}

// To be called on the user-interface thread with a function that carries its own data, as the
// worker must not read widgets. A call during a running save is dropped.
void AdminCatsTab::run_save(std::function<void()> save) {
    if (busy()) {
        return;
    }
    // Disabled before the worker starts, so that the enabling on finished comes last.
    setEnabled(false);
    m_workers.run(std::move(save));
}

void AdminCatsTab::save_categories() {
    // Read from the widgets now; the worker gets this copy.
    const admin::CategoryEdit edit{items_of(m_main_categories), items_of(m_single_categories),
                                   to_std(m_columns->text())};
    run_save([this, edit] {
        save_through_admin_session(m_context.state, *this, [&](const AdminTarget& target) {
            // The qualified name is needed: inside the class, the plain one would find this member
            // function instead.
            return vorlix::save_categories(m_context.state, target, edit, *this);
        });
    });
}

void AdminCatsTab::save_disabled_mods() {
    const std::vector<std::string> ids = lines_of(m_disabled_mods);
    run_save([this, ids] {
        save_through_admin_session(m_context.state, *this, [&](const AdminTarget& target) {
            return vorlix::save_disabled_mods(m_context.state, target, ids, *this);
        });
    });
}

void AdminCatsTab::add_xvm_option_file() {
    // A cancelled dialog does not stop the save: chosen stays empty and the names as edited are
    // still passed on.
    std::optional<std::filesystem::path> chosen;
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), "*.txt");
    if (!file.isEmpty()) {
        chosen = std::filesystem::path(file.toStdString());
    }
    std::vector<std::string> names = lines_of(m_xvm_files);
    // The closure is mutable so that the save can work on its captured names, which are shown
    // afterwards.
    run_save([this, names, chosen]() mutable {
        if (save_through_admin_session(m_context.state, *this, [&](const AdminTarget& target) {
                return vorlix::save_xvm_option_files(m_context.state, target, names, chosen, *this);
            })) {
            // Only after a successful save is the text replaced; otherwise the admin's own lines
            // stay. The text is a widget, hence the way back to the user-interface thread.
            run_on_ui_thread(this, [&] { show_lines(m_xvm_files, names); });
        }
    });
}

// The list is saved on every key stroke: a refusal goes to the label under it, since a box would
// interrupt the typing of every half-written line.
void AdminCatsTab::save_multiuse() {
    // Stands in for the tab as the view of this one save: log lines go the usual way, while a
    // message is kept in m_text, a later one replacing an earlier one.
    struct LabelView : AdminCatsView {
        explicit LabelView(AdminCatsTab& tab) : m_tab(tab) {}
        void log(const std::string& line) override { m_tab.log(line); }
        void show_message(const std::string& text) override { m_text = text; }
        AdminCatsTab& m_tab;
        std::string m_text;
    } view(*this);
    // Runs without run_save(), because disabling the page would take the keyboard focus from the
    // text being typed.
    vorlix::save_multiuse(m_context.state, lines_of(m_multiuse), view);
    // When the save had no message the text is empty, which also clears an earlier refusal from
    // the label.
    m_multiuse_status->setText(to_qt(view.m_text));
}

// Called from workers as well as from the user-interface thread, so it touches no widget.
void AdminCatsTab::log(const std::string& line) {
    m_context.state.log.add_log_line(line);
}

void AdminCatsTab::show_message(const std::string& text) {
    // The saves call this on a worker, but a message box belongs to the user-interface thread. The
    // lambda borrows text and must run before this method returns.
    run_on_ui_thread(this, [&] { show_message_box(this, text); });
}

}  // namespace vorlix::gui
