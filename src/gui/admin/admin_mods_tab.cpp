/*
 * Lets an administrator pick a mod from a tree and turns each button into an action that runs on a
 * worker thread. Click handlers copy what they need from the widgets and hand a closure to
 * run_action(), which disables the window and starts the worker; when the worker finishes, the
 * window is enabled again and fill() reloads the tree. Two-step work keeps its mod in m_pending_id
 * and its kind in m_pending between the first click and the upload or abort. m_selected_id follows
 * the tree instead and may change in between.
 */
#include "gui/admin/admin_mods_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "app/admin/mod_admin_actions.h"
#include "gui/admin/admin_controls.h"
#include "gui/admin/media_structure_help.h"
#include "gui/app/program_context.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"
#include "platform/error.h"

namespace vorlix::gui {
namespace {

QLineEdit* line_edit(const QString& text, const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

// The grid must exist before the build functions, which add to it. show_pending() and
// show_edit_mode() come after them because they use buttons created in several of those functions.
AdminModsTab::AdminModsTab(ProgramContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("admin_mods_tab");
    m_grid = new QGridLayout(this);
    build_list();
    build_new_mod_row();
    build_edit_rows();
    build_version_row();
    build_mode_and_help();
    show_pending(PendingWork::none);
    show_edit_mode();
    // Undoes the disabling done by run_action() and reloads the tree, so the result of the action
    // becomes visible.
    connect(&m_workers, &WorkerThreads::finished, this, [this] {
        window()->setEnabled(true);
        fill();
    });
}

// A running action holds this object and reports through it, so the worker has to end before the
// members are destroyed.
AdminModsTab::~AdminModsTab() {
    m_workers.wait();
}

void AdminModsTab::build_list() {
    m_grid->addWidget(new QLabel("Edit Single MOD from the Server", this), 0, 0, 1, 2);
    m_mods = new QTreeWidget(this);
    m_mods->setObjectName("mod_list");
    m_mods->setColumnCount(2);
    m_mods->setHeaderLabels({"Name", "ID"});
    m_grid->addWidget(m_mods, 1, 0, 8, 2);
    m_grid->addWidget(new QLabel("New ModName", this), 1, 2);
    m_name = line_edit(QString(), "mod_name_edit", this);
    m_grid->addWidget(m_name, 1, 3);
    m_grid->addWidget(new QLabel("New Category", this), 2, 2);
    m_category = new QComboBox(this);
    m_category->setObjectName("mod_category_combo");
    m_grid->addWidget(m_category, 2, 3);
    m_add_log_line = new QCheckBox("Add auto genrated Log Message", this);
    m_add_log_line->setObjectName("add_log_line_check");
    m_add_log_line->setChecked(true);
    m_grid->addWidget(m_add_log_line, 3, 2, 1, 2);
    // Also fires when fill() restores the selection in code, so select_mod() then resets the name
    // and category fields to the catalog's values.
    connect(m_mods, &QTreeWidget::currentItemChanged, this, [this] { select_mod(); });
}

void AdminModsTab::build_new_mod_row() {
    auto* add = admin_button("Add a new mod", "add_new_mod_button", this);
    m_add_files = admin_button("Add Mod Files", "add_mod_files_button", this);
    m_upload_new = admin_button("OK Upload", "upload_new_mod_button", this);
    m_abort = admin_button("Abort / No Upload", "abort_mod_work_button", this);
    m_grid->addWidget(add, 4, 2);
    m_grid->addWidget(m_add_files, 4, 3);
    m_grid->addWidget(m_upload_new, 4, 4);
    m_grid->addWidget(m_abort, 4, 5);
    connect(add, &QPushButton::clicked, this, [this] { add_new_mod(); });
    m_single_mod_controls.insert(m_single_mod_controls.end(), {m_mods, add});
    connect(m_add_files, &QPushButton::clicked, this, [this] {
        // Passing new_mod again keeps the upload and abort buttons on screen; the default of
        // run_action() would hide them as if the work had ended.
        const std::string id = m_pending_id;
        run_action(
            [this, id](const ModAdminContext& context) {
                open_in_shell(prepare_new_mod_folder(context, id));
            },
            PendingWork::new_mod);
    });
    connect(m_upload_new, &QPushButton::clicked, this, [this] { upload_new_mod(); });
    connect(m_abort, &QPushButton::clicked, this, [this] { abort_work(); });
}

void AdminModsTab::build_edit_rows() {
    auto* edit_files = admin_button("Edit Mod Files", "edit_mod_files_button", this);
    m_reupload = admin_button("ReUpload this Mod", "reupload_mod_button", this);
    auto* edit_media = admin_button("Edit Media Files", "edit_media_button", this);
    m_upload_media = admin_button("Upload Media Files", "upload_media_button", this);
    m_spare_users = new QCheckBox(
        "NO UPDATE FOR USERS (only new users get the updated media) this save time / traffic "
        "for exisitng user ",
        this);
    m_spare_users->setObjectName("spare_users_check");
    auto* rename = admin_button("Ok change", "rename_mod_button", this);
    auto* remove = admin_button("Delete this Mod on Server", "delete_mod_button", this);
    m_grid->addWidget(edit_files, 5, 2);
    m_grid->addWidget(m_reupload, 5, 3);
    m_grid->addWidget(edit_media, 6, 2);
    m_grid->addWidget(m_upload_media, 6, 3);
    m_grid->addWidget(m_spare_users, 6, 4, 1, 2);
    m_grid->addWidget(rename, 2, 4);
    m_grid->addWidget(remove, 7, 2);
    connect(edit_files, &QPushButton::clicked, this, [this] { edit_mod_files(); });
    connect(m_reupload, &QPushButton::clicked, this, [this] {
        const std::string id = m_pending_id;
        // The MultiUse list is loaded at the click, not taken from m_content, and the worker gets
        // its own copy along with the id.
        const TextList multi_use = load_mods_tab(m_context.state).multiuse;
        run_action([id, multi_use](const ModAdminContext& context) {
            reupload_mod_files(context, id, multi_use);
        });
    });
    connect(edit_media, &QPushButton::clicked, this, [this] { edit_media_files(); });
    connect(m_upload_media, &QPushButton::clicked, this, [this] {
        const std::string id = m_pending_id;
        const bool spare_users = m_spare_users->isChecked();
        run_action([id, spare_users](const ModAdminContext& context) {
            upload_media_files(context, id, spare_users);
        });
    });
    connect(rename, &QPushButton::clicked, this, [this] { rename_mod(); });
    connect(remove, &QPushButton::clicked, this, [this] { delete_selected_mod(); });

    auto* edit_options = admin_button("Edit Mod Options", "edit_mod_options_button", this);
    m_edit_options = admin_button("Edit Files", "edit_option_file_button", this);
    m_upload_options = admin_button("ReUpload options", "reupload_options_button", this);
    m_grid->addWidget(edit_options, 10, 2);
    m_grid->addWidget(m_edit_options, 10, 3);
    m_grid->addWidget(m_upload_options, 10, 4);
    connect(edit_options, &QPushButton::clicked, this, [this] { edit_mod_options(); });
    // Opens the catalog copy that "Edit Mod Options" fetched. Passing options again keeps this
    // button and the upload button visible, so the file can be opened repeatedly before the
    // upload.
    connect(m_edit_options, &QPushButton::clicked, this, [this] {
        run_action(
            [this](const ModAdminContext& context) {
                open_in_shell(admin_option_catalog_copy(context.data));
            },
            PendingWork::options);
    });
    connect(m_upload_options, &QPushButton::clicked, this, [this] {
        const std::string name = to_std(m_name->text());
        run_action(
            [name](const ModAdminContext& context) { upload_option_catalog(context, name); });
    });
    // Kept apart from m_single_mod_controls because show_edit_mode() hides this button instead of
    // disabling it.
    m_rename = rename;
    m_single_mod_controls.insert(m_single_mod_controls.end(),
                                 {edit_files, edit_media, edit_options, remove});
}

void AdminModsTab::build_version_row() {
    m_grid->addWidget(new QLabel("---> From Old: ", this), 8, 2);
    m_old_version = line_edit("1.6.0.6", "old_version_edit", this);
    m_grid->addWidget(m_old_version, 8, 3);
    m_grid->addWidget(new QLabel("---> To New: ", this), 8, 4);
    m_new_version = line_edit("1.", "new_version_edit", this);
    m_grid->addWidget(m_new_version, 8, 5);
    auto* single = admin_button("Change SINGLE", "change_version_button", this);
    auto* all = admin_button("Change ALL", "change_version_of_all_button", this);
    m_grid->addWidget(single, 9, 2);
    m_grid->addWidget(all, 9, 3);
    connect(single, &QPushButton::clicked, this, [this] { change_version(false); });
    connect(all, &QPushButton::clicked, this, [this] { change_version(true); });
    // Only the single change joins the controls that "Full Cat" switches off; "Change ALL" stays
    // enabled in both modes.
    m_single_mod_controls.push_back(single);
}

void AdminModsTab::build_mode_and_help() {
    auto* mode = new QGroupBox("Edit Mode", this);
    auto* mode_row = new QHBoxLayout(mode);
    m_single_mod = new QRadioButton("Single Mod", mode);
    m_single_mod->setObjectName("single_mod_radio");
    // Checked before the connection below exists, so this emits nothing to show_edit_mode(); the
    // constructor calls that itself. The two buttons share a parent and exclude each other, so the
    // toggled signal of this one reports a switch in either direction.
    m_single_mod->setChecked(true);
    auto* full_category = new QRadioButton("Full Cat", mode);
    full_category->setObjectName("full_category_radio");
    mode_row->addWidget(m_single_mod);
    mode_row->addWidget(full_category);
    m_grid->addWidget(mode, 0, 2, 1, 2);
    connect(m_single_mod, &QRadioButton::toggled, this, [this] { show_edit_mode(); });

    m_grid->addWidget(new QLabel("Recomend: Preview Picture Resolution: 640x300  or smaller / "
                                 "bigger in same  RATIO",
                                 this),
                      11, 0, 1, 4);
    auto* demo = admin_button("Structure DEMO of Media.Zip", "media_structure_demo_button", this);
    m_grid->addWidget(demo, 11, 4, 1, 2);
    connect(demo, &QPushButton::clicked, this,
            [this] { show_message_box(this, k_media_structure_demo); });
}

// "Full Cat" leaves only the version change of every mod; "Single Mod" all the actions.
void AdminModsTab::show_edit_mode() {
    const bool single = m_single_mod->isChecked();
    // The list includes the mod tree itself, so the selection cannot be changed by hand in "Full
    // Cat". The buttons of pending work are not in it and remain usable.
    for (QWidget* control : m_single_mod_controls) {
        control->setEnabled(single);
    }
    m_rename->setVisible(single);
}

void AdminModsTab::fill() {
    if (busy()) {
        return;
    }
    try {
        // If loading throws, the assignment does not happen: m_content and the tree keep the
        // previous catalog, and the log gets the reason.
        m_content = load_mods_tab(m_context.state);
    } catch (const Error& error) {
        log(std::string("ERROR: ") + error.what());
        return;
    }
    // Clearing the combo box loses the choice, so its text is put back after the refill. If that
    // category is gone, setCurrentText() finds no match and the first entry stays chosen.
    const QString category = m_category->currentText();
    m_category->clear();
    for (const std::string& key : m_content.categories) {
        m_category->addItem(to_qt(key));
    }
    m_category->setCurrentText(category);
    // Copied because setCurrentItem() below leads to select_mod(), which writes m_selected_id
    // while the loop is still comparing against it.
    const std::string selected = m_selected_id;
    m_mods->clear();
    QTreeWidgetItem* group = nullptr;
    for (const AdminModEntry& mod : m_content.mods) {
        // A group starts whenever the category differs from the previous mod's, so the list has to
        // arrive ordered by category. Categories A, A, B give two groups; A, B, A would give
        // three, with A twice.
        if (group == nullptr || group->text(0) != to_qt(mod.category)) {
            group = new QTreeWidgetItem(m_mods, {to_qt(mod.category)});
            group->setFlags(Qt::ItemIsEnabled);
            group->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(group, {to_qt(mod.name), to_qt(mod.id)});
        if (mod.id == selected) {
            m_mods->setCurrentItem(item);
        }
    }
}

// A group row has no id: choosing it leaves the mod actions without a mod.
void AdminModsTab::select_mod() {
    QTreeWidgetItem* item = m_mods->currentItem();
    // Only a mod row has a parent, and its id is in column 1. With no row or a group row the id
    // becomes empty, which the mod actions test for, and the name and category fields keep their
    // text.
    m_selected_id = item != nullptr && item->parent() != nullptr ? to_std(item->text(1)) : "";
    if (!m_selected_id.empty()) {
        m_name->setText(item->text(0));
        m_category->setCurrentText(item->parent()->text(0));
    }
}

// Starts one action on the worker, or drops it if another is running. The buttons for the next
// step are set before the action runs, not after it succeeds, so "Abort" is available even when
// the first step fails. With the default argument any pending work counts as ended and its buttons
// disappear.
void AdminModsTab::run_action(Action action, PendingWork after) {
    if (busy()) {
        return;
    }
    window()->setEnabled(false);
    show_pending(after);
    // Read here because the worker must not touch widgets.
    const bool add_log_line = m_add_log_line->isChecked();
    m_workers.run([this, action = std::move(action), add_log_line] {
        run_mod_admin_action(m_context.state, *this, add_log_line, action);
    });
}

// Runs on the worker inside an action, so a desktop that cannot open the folder fails the
// action like any other error.
void AdminModsTab::open_in_shell(const std::filesystem::path& folder) {
    // An exception cannot cross from the UI thread to the worker by itself, so its text is carried
    // over in this local and thrown again below. The lambda writes it by reference, which requires
    // run_on_ui_thread() to return only after the lambda has run.
    std::string failure;
    run_on_ui_thread(this, [&] {
        try {
            m_context.shell.open(folder.string());
        } catch (const Error& error) {
            failure = error.what();
        }
    });
    if (!failure.empty()) {
        throw Error(failure);
    }
}

// Records the kind of work for abort_work() and shows just the buttons that continue it. For media
// these are the upload button, the "NO UPDATE FOR USERS" box and "Abort"; for none, nothing is
// shown.
void AdminModsTab::show_pending(PendingWork work) {
    m_pending = work;
    m_add_files->setVisible(work == PendingWork::new_mod);
    m_upload_new->setVisible(work == PendingWork::new_mod);
    m_reupload->setVisible(work == PendingWork::files);
    m_upload_media->setVisible(work == PendingWork::media);
    m_spare_users->setVisible(work == PendingWork::media);
    m_edit_options->setVisible(work == PendingWork::options);
    m_upload_options->setVisible(work == PendingWork::options);
    m_abort->setVisible(work != PendingWork::none);
}

void AdminModsTab::add_new_mod() {
    if (busy()) {
        return;
    }
    // Cleared after the busy test, so a running action's id is not lost, and before the claim, so
    // a failed claim does not leave an earlier mod's id for the upload.
    m_pending_id.clear();
    run_action(
        [this](const ModAdminContext& context) {
            const std::string id = claim_mod_id(context);
            // The click handlers read m_pending_id on the UI thread, so the worker hands the write
            // over to that thread.
            run_on_ui_thread(this, [&] { m_pending_id = id; });
        },
        PendingWork::new_mod);
    m_name->setFocus();
    m_name->selectAll();
}

void AdminModsTab::upload_new_mod() {
    const std::string id = m_pending_id;
    const std::string name = to_std(m_name->text());
    const std::string category = to_std(m_category->currentText());
    const TextList multi_use = load_mods_tab(m_context.state).multiuse;
    run_action([id, name, category, multi_use](const ModAdminContext& context) {
        // The namespace is needed: the plain name would find the member function that this lambda
        // is in.
        vorlix::upload_new_mod(context, id, name, category, multi_use);
    });
}

void AdminModsTab::edit_mod_files() {
    if (m_selected_id.empty()) {
        return;
    }
    // Fixes the mod for the second step. If another row is selected before "ReUpload this Mod",
    // the upload still goes to the mod whose files were fetched.
    m_pending_id = m_selected_id;
    run_action(
        [this, id = m_pending_id](const ModAdminContext& context) {
            // The fetch may yield no folder; then nothing is opened, though the buttons for the
            // second step are already showing.
            if (const auto folder = fetch_mod_files(context, id)) {
                open_in_shell(*folder);
            }
        },
        PendingWork::files);
}

void AdminModsTab::edit_media_files() {
    if (m_selected_id.empty()) {
        return;
    }
    m_pending_id = m_selected_id;
    run_action(
        [this, id = m_pending_id](const ModAdminContext& context) {
            open_in_shell(fetch_media_files(context, id));
        },
        PendingWork::media);
}

// Needs no selected mod, since the option catalog is fetched as a whole. It only fetches; "Edit
// Files" opens the copy in a separate step.
void AdminModsTab::edit_mod_options() {
    run_action([](const ModAdminContext& context) { fetch_option_catalog(context); },
               PendingWork::options);
}

void AdminModsTab::abort_work() {
    const std::string id = m_pending_id;
    // Copied before run_action(), which resets m_pending to none; the closure would otherwise read
    // the reset value and take the last branch, even for media or options.
    const PendingWork pending = m_pending;
    run_action([id, pending](const ModAdminContext& context) {
        if (pending == PendingWork::media) {
            abort_media_work(context);
        } else if (pending == PendingWork::options) {
            abort_option_work(context);
        } else {
            abort_mod_work(context, id);
        }
    });
}

// Sends both fields even if only one was edited. select_mod() filled them with the mod's current
// values, so an untouched field carries the old value along.
void AdminModsTab::rename_mod() {
    if (m_selected_id.empty()) {
        return;
    }
    const std::string id = m_selected_id;
    const std::string name = to_std(m_name->text());
    const std::string category = to_std(m_category->currentText());
    run_action([id, name, category](const ModAdminContext& context) {
        change_mod_name_and_category(context, id, name, category);
    });
}

void AdminModsTab::delete_selected_mod() {
    if (m_selected_id.empty()) {
        return;
    }
    const DialogQuestion question{
        "Delete this Mod on Server: " + to_std(m_name->text()) + " (" + m_selected_id + ")?",
        "Delete this Mod on Server",
        DialogStyle::confirmation,
        {{DialogAnswer::yes, "Yes"}, {DialogAnswer::no, "No"}}};
    if (ask_with_buttons(this, question) != DialogAnswer::yes) {
        return;
    }
    const std::string id = m_selected_id;
    // Forgotten before the action starts, so the refill afterwards does not look for the deleted
    // mod and a further click has no mod to act on.
    m_selected_id.clear();
    run_action([id](const ModAdminContext& context) { delete_mod(context, id); });
}

// "Change ALL" takes its ids from m_content, the catalog as fill() last loaded it, and ignores the
// selection. A single change needs a selected mod and builds a list of exactly one id, which is
// why front() below is valid.
void AdminModsTab::change_version(bool of_all) {
    if (!of_all && m_selected_id.empty()) {
        return;
    }
    const std::string old_version = to_std(m_old_version->text());
    const std::string new_version = to_std(m_new_version->text());
    std::vector<std::string> ids;
    if (of_all) {
        for (const AdminModEntry& mod : m_content.mods) {
            ids.push_back(mod.id);
        }
    } else {
        ids.push_back(m_selected_id);
    }
    run_action([ids, of_all, old_version, new_version](const ModAdminContext& context) {
        if (of_all) {
            change_game_version_of_all(context, ids, old_version, new_version);
        } else {
            change_game_version(context, ids.front(), old_version, new_version);
        }
    });
}

// Called by fill() on the UI thread and available to actions on the worker; it writes to the
// shared log directly, without a handover.
void AdminModsTab::log(const std::string& line) {
    m_context.state.log.add_log_line(line);
}

// Actions report from the worker, but a message box may only be created on the UI thread.
void AdminModsTab::show_message(const std::string& text) {
    run_on_ui_thread(this, [&] { show_message_box(this, text); });
}

}  // namespace vorlix::gui
