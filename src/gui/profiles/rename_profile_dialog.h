#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorlix::gui {

// The rename dialog "Rename Profile": the profile-name field with a "save" for a rename and another
// for an import; in import mode the check box "Remove my Skins and use the Skins of this Config" is
// shown when the archive carries a favourite-skins list. The program closes the dialog with
// hide(); the player's close (title bar or Escape) in import mode is reported as import_closed.
class RenameProfileDialog : public QDialog {
    Q_OBJECT

public:
    explicit RenameProfileDialog(QWidget* parent = nullptr);

    // Rename mode with the field holding `name`, all of it selected and focused.
    void show_rename(const QString& name);
    // Import mode: the field empty, the box unticked and shown only when `box_visible`.
    void show_import(bool box_visible, bool box_checked);
    // Back in rename mode without showing the dialog.
    void show_rename_mode();
    bool import_mode() const { return m_import_mode; }

    QLineEdit* name_field() const { return m_name; }
    QPushButton* rename_button() const { return m_rename; }
    QPushButton* import_button() const { return m_import; }
    QCheckBox* skins_box() const { return m_skins; }

signals:
    void rename_saved(const QString& name);
    void import_saved(const QString& name);
    void import_closed();
    void use_archive_skins_changed(bool use);

public slots:
    // Every close by the player (title bar, Escape) passes here.
    void reject() override;

private:
    void set_import_mode(bool import_mode);

    QLabel* m_label = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_import = nullptr;
    QCheckBox* m_skins = nullptr;
    bool m_import_mode = false;
};

}  // namespace vorlix::gui
