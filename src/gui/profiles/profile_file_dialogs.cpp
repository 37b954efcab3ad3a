/*
 * Runs the two modal dialogs in which the player picks a profile archive. Both share the filter
 * and the start folder, set their own mode, then go through chosen_file(), which turns the outcome
 * into a path or nothing.
 */
#include "gui/profiles/profile_file_dialogs.h"

#include <QDir>
#include <QFileDialog>

#include "gui/widgets/qt_text.h"
#include "profiles/profile_archive.h"

#include <string>

namespace vorlix::gui {
namespace {

// Qt reads the pattern between the parentheses and shows the text before them as the type's name.
QString archive_filter() {
    return to_qt(std::string(k_profile_archive_file_type)) + " (" +
           to_qt(std::string(k_profile_archive_mask)) + ")";
}

// The program's working folder is no place the player looks for an archive.
QString start_folder(const QString& folder) {
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

// exec() blocks until the dialog closes. The emptiness test keeps front() off an empty list.
std::optional<std::filesystem::path> chosen_file(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(to_std(dialog.selectedFiles().front()));
}

}  // namespace

std::optional<std::filesystem::path> choose_archive_to_import(QWidget* parent,
                                                              const QString& folder) {
    QFileDialog dialog(parent, "Import Profile", start_folder(folder), archive_filter());
    dialog.setObjectName("import_file_dialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen_file(dialog);
}

std::optional<std::filesystem::path> choose_archive_to_export(QWidget* parent,
                                                              const QString& folder,
                                                              const QString& proposed_name) {
    QFileDialog dialog(parent, "Export Profile", start_folder(folder), archive_filter());
    dialog.setObjectName("export_file_dialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(proposed_name);
    // Drops the extension's first character, so .VX2C becomes VX2C, which the dialog appends to a
    // name typed without a suffix.
    dialog.setDefaultSuffix(to_qt(std::string(k_profile_archive_extension.substr(1))));
    return chosen_file(dialog);
}

}  // namespace vorlix::gui
