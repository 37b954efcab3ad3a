/*
 * Asks for a profile name, either to rename a profile or to save an import. One mode flag decides
 * which of two save buttons shows, and so which signal carries the name; the dialog changes no
 * profile itself, and saving does not close it.
 */
#include "gui/profiles/rename_profile_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "profiles/profile_transfer.h"

namespace vorlix::gui {

RenameProfileDialog::RenameProfileDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("rename_profile_dialog");
    setWindowTitle("Rename Profile");
    m_label = new QLabel("Profile Name", this);
    m_label->setObjectName("profile_name_label");
    m_name = new QLineEdit(this);
    m_name->setObjectName("profile_name_edit");
    m_name->setMinimumWidth(240);
    m_label->setBuddy(m_name);
    m_rename = new QPushButton("save", this);
    m_rename->setObjectName("rename_button");
    m_import = new QPushButton("save", this);
    m_import->setObjectName("import_button");
    m_skins = new QCheckBox(
        QString::fromUtf8(k_use_archive_skins_caption.data(), k_use_archive_skins_caption.size()),
        this);
    m_skins->setObjectName("use_archive_skins_box");
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_label, 0, 0, 1, 2);
    layout->addWidget(m_name, 1, 0);
    // Both save buttons share one cell; set_import_mode() shows just one of them.
    layout->addWidget(m_rename, 1, 1);
    layout->addWidget(m_import, 1, 1);
    layout->addWidget(m_skins, 2, 0, 1, 2);
    // Ties the size to the layout, so the dialog resizes when the box appears or goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    set_import_mode(false);
    connect(m_rename, &QPushButton::clicked, this, [this] { emit rename_saved(m_name->text()); });
    connect(m_import, &QPushButton::clicked, this, [this] { emit import_saved(m_name->text()); });
    connect(m_skins, &QCheckBox::toggled, this, &RenameProfileDialog::use_archive_skins_changed);
}

void RenameProfileDialog::set_import_mode(bool import_mode) {
    m_import_mode = import_mode;
    m_rename->setVisible(!import_mode);
    // The default button follows the visible one, so Enter saves in the current mode.
    m_rename->setDefault(!import_mode);
    m_import->setVisible(import_mode);
    m_import->setDefault(import_mode);
    if (!import_mode) {
        m_skins->hide();
    }
}

void RenameProfileDialog::show_rename(const QString& name) {
    set_import_mode(false);
    m_name->setText(name);
    show();
    raise();
    activateWindow();
    m_name->setFocus();
    m_name->selectAll();
}

void RenameProfileDialog::show_import(bool box_visible, bool box_checked) {
    set_import_mode(true);
    m_name->clear();
    // If this changes the box, toggled fires and use_archive_skins_changed goes out as for a
    // click.
    m_skins->setChecked(box_checked);
    m_skins->setVisible(box_visible);
    show();
    raise();
    activateWindow();
    m_name->setFocus();
}

// Leaves the dialog's visibility alone, but closing it afterwards no longer emits import_closed.
void RenameProfileDialog::show_rename_mode() {
    set_import_mode(false);
}

void RenameProfileDialog::reject() {
    // Must be read first, because QDialog::reject() hides the dialog.
    const bool was_import = m_import_mode && isVisible();
    QDialog::reject();
    if (was_import) {
        emit import_closed();
    }
}

}  // namespace vorlix::gui
