/*
 * Gives administrators a collapsible side panel for uploading, deleting, renaming and downloading
 * skins, their media, user uploads and the skin catalog. The handlers read the widgets and the
 * browser's selection on the UI thread, copy what they need into values and pass a closure to
 * run_action. That disables the panel, runs the closure on a worker and, if asked to, emits
 * skins_changed afterwards; the workers' finished signal enables the panel again. Widget changes
 * made from a worker go back through run_on_ui_thread, and the panel itself is handed to the admin
 * functions as the receiver of their log lines and messages.
 */
#include "gui/skins/skin_admin_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "admin/skin_download_all.h"
#include "app/admin/admin_access.h"
#include "app/app_state.h"
#include "gui/admin/admin_controls.h"
#include "gui/admin/media_structure_help.h"
#include "gui/app/program_context.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/qt_text.h"
#include "gui/widgets/ui_handover.h"
#include "platform/error.h"
#include "skins/skin_tables.h"

namespace vorlix::gui {
namespace {

namespace fs = std::filesystem;

// Text the tank box starts with; chosen_tank treats it like an empty box, so the two uses must
// stay the same string.
constexpr QStringView k_no_tank = u"Panzername";
// Width of the slide button, the one widget left in view while the content is hidden.
constexpr int k_collapsed_width = 30;
const char* const k_skininfo_hint =
    "Line 1 Skin Creator\nLine 2 Skin Uploader\nLine 3 Link to the Skin's source";

QCheckBox* check_box(const QString& caption, const QString& name, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

QLineEdit* field(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

fs::path path_of(const QString& file) {
    return fs::path(file.toStdString());
}

// A rename field's country or class index; nothing for a text that is no index of its table.
std::optional<std::size_t> index_of(const QLineEdit* edit, std::size_t table_size) {
    return parse_table_index(to_std(edit->text()), table_size);
}

}  // namespace

// Builds the panel collapsed. selection is kept and called anew by the handlers, so each works
// with what the browser has selected at the moment of the click.
SkinAdminPanel::SkinAdminPanel(ProgramContext& context,
                               std::function<SkinBrowserSelection()> selection, QWidget* parent)
    : QWidget(parent), m_context(context), m_selection(std::move(selection)) {
    setObjectName("skin_admin_panel");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_slide = admin_button("->", "skin_admin_slide_button", this);
    m_slide->setFixedWidth(k_collapsed_width);
    layout->addWidget(m_slide, 0, Qt::AlignTop);
    m_content = new QWidget(this);
    layout->addWidget(m_content, 1);
    auto* content = new QVBoxLayout(m_content);
    // These buttons are created with the panel as parent, but adding them to the layout of
    // m_content makes them its children, so they are hidden and shown together with it.
    QPushButton* examples = admin_button("examples for zip", "skin_zip_examples_button", this);
    QPushButton* edit = admin_button("Edit the Skin Catalog", "edit_skin_catalog_button", this);
    m_reupload_catalog =
        admin_button("REUPLOAD the Skin Catalog", "reupload_skin_catalog_button", this);
    // Stays hidden until edit_catalog has fetched a catalog to edit, so nothing can be sent back
    // before there is a local copy.
    m_reupload_catalog->hide();
    QPushButton* stretching =
        admin_button("Enable / Disable Picture stretching. (only for visuell test)",
                     "picture_stretching_button", this);
    // Checkable, so that toggled carries the on or off state that picture_stretching_toggled
    // passes on.
    stretching->setCheckable(true);
    content->addWidget(examples);
    content->addWidget(edit);
    content->addWidget(m_reupload_catalog);
    content->addWidget(stretching);
    content->addWidget(new QLabel("FRAME picsize", this));
    m_tabs = new QTabWidget(m_content);
    m_tabs->setObjectName("skin_admin_tabs");
    // The order of the tabs matters: refresh_uploads writes its count into the title of tab 2,
    // counted from 0, which is the uploads page. A tab inserted before it would receive that title
    // instead.
    m_tabs->addTab(build_skin_tab(), "Skin / Media");
    m_tabs->addTab(build_rename_tab(), "Skin Unbennen");
    m_tabs->addTab(build_uploads_tab(), "User Uploads");
    m_tabs->addTab(build_media_tab(), "new media upload");
    content->addWidget(m_tabs);
    m_content->hide();

    connect(m_slide, &QPushButton::clicked, this, [this] { slide(); });
    connect(examples, &QPushButton::clicked, this,
            [this] { show_message_box(this, k_media_structure_demo); });
    connect(edit, &QPushButton::clicked, this, [this] { edit_catalog(); });
    connect(m_reupload_catalog, &QPushButton::clicked, this, [this] { reupload_catalog(); });
    connect(stretching, &QPushButton::toggled, this, &SkinAdminPanel::picture_stretching_toggled);
    // Counterpart of the setEnabled(false) in run_action.
    connect(&m_workers, &WorkerThreads::finished, this, [this] { setEnabled(true); });
}

SkinAdminPanel::~SkinAdminPanel() {
    // Running closures hold this and reach the widgets and signals of the panel, so they have to
    // end while it is still whole.
    m_workers.wait();
}

QWidget* SkinAdminPanel::build_skin_tab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_check_wotmod = check_box("check the wotmod Files of Fails", "check_wotmod_check", true, page);
    m_add_to_catalog =
        check_box("add to skin catalog if needed", "add_to_skin_catalog_check", true, page);
    QPushButton* upload = admin_button("Upload/replace Skin (.wotmod)", "upload_skin_button", page);
    m_tanks = new QComboBox(page);
    m_tanks->setObjectName("skin_admin_tank_box");
    // Editable, so a tank that the catalog does not list yet can be typed in for an upload.
    m_tanks->setEditable(true);
    m_tanks->setEditText(k_no_tank.toString());
    // Shared setting: both upload_skin and delete_skin read this box.
    m_changelog = check_box("Add automatic to Changelog", "skin_changelog_check", true, page);
    QPushButton* remove =
        admin_button("Delete Selected skin from server", "delete_skin_button", page);
    m_delete_media = check_box("delete _media too", "delete_skin_media_check", true, page);
    m_delete_from_catalog =
        check_box("delete from skincatalog", "delete_from_skin_catalog_check", true, page);
    QPushButton* download = admin_button("Download selcted Skin", "download_skin_button", page);
    QPushButton* media = admin_button("Download selcted MEDIA", "download_skin_media_button", page);
    QPushButton* all = admin_button("download ALL Skins and make \"script\" List.txt",
                                    "download_all_skins_button", page);
    m_all_folder = field("download_all_folder_edit", page);
    m_all_folder->setText(QDir::homePath() + "/test");
    m_progress = new QProgressBar(page);
    m_progress->setObjectName("download_all_progress");
    // The list sets the order on the page from top to bottom. Its element type is spelled out
    // because the pointers have different widget types, from which the loop could not deduce a
    // common one.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             m_check_wotmod, m_add_to_catalog, upload, m_tanks, m_changelog, remove, m_delete_media,
             m_delete_from_catalog, download, media, all, m_all_folder, m_progress}) {
        layout->addWidget(widget);
    }
    layout->addStretch();
    connect(upload, &QPushButton::clicked, this, [this] { upload_skin(); });
    connect(remove, &QPushButton::clicked, this, [this] { delete_skin(); });
    connect(download, &QPushButton::clicked, this, [this] { download_skin(false); });
    connect(media, &QPushButton::clicked, this, [this] { download_skin(true); });
    connect(all, &QPushButton::clicked, this, [this] { download_all(); });
    return page;
}

QWidget* SkinAdminPanel::build_rename_tab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Country and class are entered as indexes into the skin tables, not as names; fill_fields
    // writes them in the same form and rename_skin turns them back into numbers.
    m_rename_country = field("rename_country_edit", page);
    m_rename_class = field("rename_class_edit", page);
    m_rename_tank = field("rename_tank_edit", page);
    m_rename_name = field("rename_skin_name_edit", page);
    const std::pair<const char*, QLineEdit*> rows[] = {{"Country", m_rename_country},
                                                       {"Class", m_rename_class},
                                                       {"\"TANK\"", m_rename_tank},
                                                       {"New Skin Name", m_rename_name}};
    for (const auto& [caption, edit] : rows) {
        layout->addWidget(new QLabel(caption, page));
        layout->addWidget(edit);
    }
    QPushButton* change = admin_button("change", "rename_skin_button", page);
    layout->addWidget(change);
    layout->addStretch();
    connect(change, &QPushButton::clicked, this, [this] { rename_skin(); });
    return page;
}

QWidget* SkinAdminPanel::build_uploads_tab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Uploaded User Skin Files / pictures", page));
    m_uploads = new QListWidget(page);
    m_uploads->setObjectName("user_uploads_list");
    layout->addWidget(m_uploads);
    QPushButton* refresh = admin_button("refresh", "refresh_user_uploads_button", page);
    QPushButton* download = admin_button("Download file", "download_user_upload_button", page);
    QPushButton* remove = admin_button("delete File", "delete_user_upload_button", page);
    QPushButton* all =
        admin_button("download AND delete ALL", "download_delete_user_uploads_button", page);
    for (QPushButton* button : {refresh, download, remove, all}) {
        layout->addWidget(button);
    }
    // Tells the user where "download AND delete ALL" puts the files. The path is built a second
    // time in download_and_delete_uploads, so change both together.
    layout->addWidget(new QLabel(QDir::homePath() + "/VX2DL", page));
    connect(refresh, &QPushButton::clicked, this, [this] { refresh_uploads(); });
    connect(download, &QPushButton::clicked, this, [this] { download_upload(); });
    connect(remove, &QPushButton::clicked, this, [this] { delete_upload(); });
    connect(all, &QPushButton::clicked, this, [this] { download_and_delete_uploads(); });
    return page;
}

QWidget* SkinAdminPanel::build_media_tab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    m_pictures = new QListWidget(page);
    m_pictures->setObjectName("media_pictures_list");
    layout->addWidget(m_pictures);
    QPushButton* add = admin_button("add", "add_media_picture_button", page);
    QPushButton* remove = admin_button("remove", "remove_media_picture_button", page);
    layout->addWidget(add);
    layout->addWidget(remove);
    m_info = new QPlainTextEdit(page);
    m_info->setObjectName("media_info_edit");
    layout->addWidget(m_info);
    auto* hint = new QPlainTextEdit(k_skininfo_hint, page);
    hint->setReadOnly(true);
    layout->addWidget(hint);
    // Unticked by default, so a successful upload empties the info text; the pictures are cleared
    // in either case.
    m_keep_info = check_box("memo nicht leeren nach upload", "keep_media_info_check", false, page);
    layout->addWidget(m_keep_info);
    QPushButton* upload = admin_button("upload media now", "upload_media_button", page);
    layout->addWidget(upload);
    connect(add, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), "*.jpg");
        // A cancelled dialog returns an empty string, which must not become a row, since
        // upload_media takes every row as a picture path.
        if (!file.isEmpty()) {
            m_pictures->addItem(file);
        }
    });
    // Deleting a list item also takes it out of its list, and with no current item this deletes a
    // null pointer, which does nothing.
    connect(remove, &QPushButton::clicked, this, [this] { delete m_pictures->currentItem(); });
    connect(upload, &QPushButton::clicked, this, [this] { upload_media(); });
    return page;
}

void SkinAdminPanel::slide() {
    // Checked at every click, for collapsing as well as expanding, so a user who is refused by now
    // gets the reason and loses the whole panel, slide button included.
    if (const std::optional<std::string> refusal = admin_form_refusal(m_context.state)) {
        show_message_box(this, *refusal);
        hide();
        return;
    }
    const bool expand = !m_content->isVisible();
    m_content->setVisible(expand);
    // The uploads are fetched again at each expansion, whereas fill_tanks keeps a list it has
    // already filled.
    if (expand) {
        fill_tanks();
        refresh_uploads();
    }
}

bool SkinAdminPanel::expanded() const {
    // isVisible also depends on the parents, so this is false while the panel itself is hidden,
    // even if its content was left open.
    return m_content->isVisible();
}

void SkinAdminPanel::fill_tanks() {
    // Two or more entries count as filled and are kept. With none or one the box is rebuilt, so a
    // catalog that was still empty at the first expansion gets another chance at the next.
    if (m_tanks->count() >= 2) {
        return;
    }
    // Clearing the box and adding the first item both change the edit text, so what the user
    // typed, or the placeholder, is saved here and put back at the end.
    const QString text = m_tanks->currentText();
    m_tanks->clear();
    for (const std::string& tank : catalog_tank_names(m_context.state.skin_catalog)) {
        m_tanks->addItem(to_qt(tank));
    }
    m_tanks->setEditText(text);
}

// Prepares the rename tab for skin: country and class come from the browser's selection, the tank
// from the catalog. With country index 0 selected the field reads "0"; with no country it is
// empty, which is why the optional is tested and not the number.
void SkinAdminPanel::fill_fields(const std::string& skin) {
    const SkinBrowserSelection selection = m_selection();
    const std::vector<SkinRecord> records = records_of_skin(m_context.state.skin_catalog, skin);
    m_rename_country->setText(selection.country ? QString::number(*selection.country) : QString());
    m_rename_class->setText(selection.skin_class ? QString::number(*selection.skin_class)
                                                 : QString());
    // A skin may have several records; the last one supplies the tank name. Without records the
    // field is cleared, so no tank of an earlier skin remains, and back() is not called on an
    // empty vector.
    m_rename_tank->setText(records.empty() ? QString()
                                           : to_qt(display_name(records.back().tank_name)));
    m_rename_name->setText(to_qt(display_name(skin)));
}

// Returns the tank text, or asks for one and returns nothing. Callers just stop on nothing,
// because the user has already been told.
std::optional<std::string> SkinAdminPanel::chosen_tank() {
    const QString tank = m_tanks->currentText();
    if (tank.isEmpty() || tank == k_no_tank) {
        show_message_box(this, "Panzer name?");
        return std::nullopt;
    }
    return to_std(tank);
}

void SkinAdminPanel::upload_skin() {
    const std::optional<std::string> tank = chosen_tank();
    const SkinBrowserSelection selection = m_selection();
    if (!tank || !selection.country || !selection.skin_class) {
        return;
    }
    const QString file =
        QFileDialog::getOpenFileName(this, QString(), QString(), ".wotmod File (*.wotmod)");
    // Empty after a cancelled dialog; nothing has been started yet.
    if (file.isEmpty()) {
        return;
    }
    // All the boxes are read here, on the UI thread. The worker sees only this copy, so it touches
    // no widget and later edits don't alter a running upload.
    const SkinArchiveUpload upload{path_of(file),
                                   {*selection.country, *selection.skin_class},
                                   *tank,
                                   m_check_wotmod->isChecked(),
                                   m_add_to_catalog->isChecked()};
    const bool changelog = m_changelog->isChecked();
    std::string skin;
    try {
        // The name is worked out before the worker starts, so a tank or file name that raises an
        // Error is reported at once and nothing is sent. For a file red.wotmod the stem passed in
        // is "red".
        skin = admin_skin_name(upload.tank, upload.wotmod.stem().string());
    } catch (const Error& error) {
        show_message_box(this, error.what());
        return;
    }
    run_action(
        [this, upload, changelog, skin] {
            // Only a true result empties the tank box, which makes chosen_tank ask again before
            // the next upload, and announces the new skin. As skin_uploaded does the announcing,
            // run_action is told false and adds no skins_changed.
            if (admin_upload_skin(m_context.state, *this, upload, changelog)) {
                run_on_ui_thread(this, [&] {
                    m_tanks->setEditText(QString());
                    emit skin_uploaded(to_qt(skin));
                });
            }
        },
        false);
}

void SkinAdminPanel::delete_skin() {
    const SkinBrowserSelection selection = m_selection();
    const std::optional<std::string> tank = chosen_tank();
    if (!tank || selection.skin.empty() || !selection.country || !selection.skin_class) {
        return;
    }
    const DialogQuestion question{"Really Delete this Skin? (" + display_name(selection.skin) + ")",
                                  "",
                                  DialogStyle::confirmation,
                                  {{DialogAnswer::yes, "Yes"}, {DialogAnswer::no, "No"}}};
    // Any answer other than yes leaves the skin alone.
    if (ask_with_buttons(this, question) != DialogAnswer::yes) {
        return;
    }
    const SkinDeletion deletion{{*selection.country, *selection.skin_class},
                                *tank,
                                selection.skin,
                                m_delete_media->isChecked(),
                                m_delete_from_catalog->isChecked()};
    const bool changelog = m_changelog->isChecked();
    // The result is not examined: with true as the last argument skins_changed follows once the
    // call returns, whatever its outcome, so listeners should read the state afresh.
    run_action([this, deletion,
                changelog] { admin_delete_skin(m_context.state, *this, deletion, changelog); },
               true);
}

void SkinAdminPanel::rename_skin() {
    const SkinBrowserSelection selection = m_selection();
    if (selection.skin.empty() || !selection.country || !selection.skin_class) {
        return;
    }
    // The selection says where the skin is now, these fields where it should go. Both must be
    // valid indexes of their tables before a rename is started; otherwise the user gets the hint
    // below.
    const std::optional<std::size_t> country = index_of(m_rename_country, k_skin_countries.size());
    const std::optional<std::size_t> skin_class = index_of(m_rename_class, k_skin_classes.size());
    if (!country || !skin_class) {
        show_message_box(this, "Country and Class are the indexes of the country and class lists");
        return;
    }
    const SkinRename rename{{*selection.country, *selection.skin_class},
                            selection.skin,
                            {*country, *skin_class},
                            to_std(m_rename_tank->text()),
                            to_std(m_rename_name->text())};
    run_action([this, rename] { admin_rename_skin(m_context.state, *this, rename); }, true);
}

void SkinAdminPanel::upload_media() {
    SkinMediaUpload upload{m_selection().skin, {}, {}};
    for (int row = 0; row < m_pictures->count(); ++row) {
        upload.pictures.push_back(path_of(m_pictures->item(row)->text()));
    }
    // Splitting an empty text would still give one empty line, so it is tested first and info
    // stays empty. Blank lines inside a text are kept: "a", blank, "b" gives three entries, which
    // preserves the line positions named in the hint.
    if (!m_info->toPlainText().isEmpty()) {
        for (const QString& line : m_info->toPlainText().split('\n')) {
            upload.info.push_back(to_std(line));
        }
    }
    // Runs before the worker starts. An empty skin selection is not caught in this method, so it
    // too goes through this check.
    if (const std::optional<std::string> refusal = check_skin_media_upload(upload)) {
        show_message_box(this, *refusal);
        return;
    }
    run_action(
        [this, upload] {
            // The inputs are cleared only after success, so after a failure the user can try again
            // without choosing the pictures and typing the text anew.
            if (run_skin_admin_action(
                    m_context.state, *this, false,
                    [&](const SkinAdminContext& context) { upload_skin_media(context, upload); })) {
                run_on_ui_thread(this, [&] {
                    m_pictures->clear();
                    if (!m_keep_info->isChecked()) {
                        m_info->clear();
                    }
                });
            }
        },
        true);
}

void SkinAdminPanel::edit_catalog() {
    run_action(
        [this] {
            // Filled by the inner closure and read only if the action succeeded; otherwise it is
            // still empty.
            fs::path local;
            if (run_skin_admin_action(m_context.state, *this, false,
                                      [&](const SkinAdminContext& context) {
                                          local = fetch_skin_catalog_for_editing(context);
                                      })) {
                run_on_ui_thread(this, [&] {
                    // Shown before the file is opened, so that it is available even if no program
                    // can open the catalog and the user has to open the file by hand.
                    m_reupload_catalog->show();
                    // Caught inside the step, on the UI thread, so that a failed open ends in a
                    // message and does not leave the hand-over as an exception.
                    try {
                        m_context.shell.open(local.string());
                    } catch (const Error& error) {
                        show_message_box(this, error.what());
                    }
                });
            }
        },
        false);
}

void SkinAdminPanel::reupload_catalog() {
    run_action(
        [this] {
            // On failure the button stays, so the edited catalog can be sent again.
            if (admin_reupload_skin_catalog(m_context.state, *this)) {
                run_on_ui_thread(this, [&] { m_reupload_catalog->hide(); });
            }
        },
        true);
}

void SkinAdminPanel::download_skin(bool media) {
    const SkinBrowserSelection selection = m_selection();
    // The media download does not use country and class, but the same full selection is asked for
    // in both cases.
    if (selection.skin.empty() || !selection.country || !selection.skin_class) {
        return;
    }
    const QString suffix = media ? "_media" : "";
    const QString chosen =
        QFileDialog::getSaveFileName(this, QString(), to_qt(display_name(selection.skin)) + suffix);
    if (chosen.isEmpty()) {
        return;
    }
    const fs::path target = path_of(chosen + suffix + ".zip");
    run_action(
        [this, selection, media, target] {
            run_skin_admin_action(
                m_context.state, *this, false, [&](const SkinAdminContext& context) {
                    if (media) {
                        download_skin_media(context, selection.skin, target);
                    } else {
                        download_skin_archive(context, {*selection.country, *selection.skin_class},
                                              selection.skin, target);
                    }
                });
        },
        false);
}

void SkinAdminPanel::download_all() {
    const fs::path folder = path_of(m_all_folder->text());
    // A copy for the worker, so a change to the catalog in the program state during the long
    // download does not affect the list being worked through.
    const TextList catalog = m_context.state.skin_catalog;
    run_action(
        [this, folder, catalog] {
            run_skin_admin_action(
                m_context.state, *this, false, [&](const SkinAdminContext& context) {
                    download_all_skins(context, catalog, folder,
                                       [&](std::size_t index, std::size_t total) {
                                           run_on_ui_thread(this, [&] {
                                               // The maximum goes first because QProgressBar
                                               // ignores a value outside its range: with the
                                               // default maximum of 100, a value of 150 out of 300
                                               // would be dropped if it were set before.
                                               m_progress->setMaximum(static_cast<int>(total));
                                               m_progress->setValue(static_cast<int>(index));
                                           });
                                       });
                });
        },
        false);
}

void SkinAdminPanel::refresh_uploads() {
    run_action(
        [this] {
            // Stays empty if the listing fails before it is assigned; the list is then cleared and
            // the tab reads "UserUploads (0)".
            std::vector<std::string> entries;
            run_skin_admin_action(
                m_context.state, *this, false,
                [&](const SkinAdminContext& context) { entries = list_user_uploads(context); });
            run_on_ui_thread(this, [&] {
                m_uploads->clear();
                for (const std::string& entry : entries) {
                    m_uploads->addItem(to_qt(entry));
                }
                m_tabs->setTabText(2, QString("UserUploads (%1)").arg(entries.size()));
            });
        },
        false);
}

void SkinAdminPanel::download_upload() {
    const QListWidgetItem* item = m_uploads->currentItem();
    if (item == nullptr) {
        return;
    }
    const std::string entry = to_std(item->text());
    // The extension is held back from the proposed name and added again to the chosen one: for
    // red.zip the dialog offers "red", and accepting it saves to red.zip.
    const fs::path name(entry);
    const QString chosen =
        QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(name.stem().string()));
    if (chosen.isEmpty()) {
        return;
    }
    const fs::path target = path_of(chosen + QString::fromStdString(name.extension().string()));
    run_action(
        [this, entry, target] {
            run_skin_admin_action(m_context.state, *this, false,
                                  [&](const SkinAdminContext& context) {
                                      download_user_upload(context, entry, target);
                                  });
        },
        false);
}

void SkinAdminPanel::delete_upload() {
    const QListWidgetItem* item = m_uploads->currentItem();
    if (item == nullptr) {
        return;
    }
    const std::string entry = to_std(item->text());
    run_action(
        [this, entry] {
            run_skin_admin_action(
                m_context.state, *this, false,
                [&](const SkinAdminContext& context) { delete_user_upload(context, entry); });
            // Handed over because refresh_uploads starts another action and disables the panel,
            // which belongs on the UI thread. It runs whether or not the deletion succeeded, so
            // the list shows what the server reports.
            run_on_ui_thread(this, [&] { refresh_uploads(); });
        },
        false);
}

void SkinAdminPanel::download_and_delete_uploads() {
    // Fixed folder, the one named at the bottom of the uploads tab; unlike the single download, no
    // dialog asks for a target.
    const fs::path folder = path_of(QDir::homePath() + "/VX2DL");
    run_action(
        [this, folder] {
            run_skin_admin_action(m_context.state, *this, false,
                                  [&](const SkinAdminContext& context) {
                                      download_and_delete_user_uploads(context, folder);
                                  });
            run_on_ui_thread(this, [&] { refresh_uploads(); });
        },
        false);
}

// Common path of the panel's server work. It returns at once, while action still runs, so action
// must own what it uses: callers capture values, and this for the panel itself. Set changed when
// the browser has to reload its skins; the signal is then emitted on the UI thread after action
// has returned.
void SkinAdminPanel::run_action(std::function<void()> action, bool changed) {
    // Done before the worker starts, so that no second click can launch an overlapping action.
    setEnabled(false);
    m_workers.run([this, action = std::move(action), changed] {
        action();
        if (changed) {
            run_on_ui_thread(this, [&] { emit skins_changed(); });
        }
    });
}

void SkinAdminPanel::log(const std::string& line) {
    m_context.state.log.add_log_line(line);
}

void SkinAdminPanel::show_message(const std::string& text) {
    // May be called from a worker, so the box is handed over. text is captured by reference, which
    // requires the step to have run before this returns.
    run_on_ui_thread(this, [&] { show_message_box(this, text); });
}

}  // namespace vorlix::gui
