#include "gui/profiles/profile_file_dialogs.h"

#include <QFileDialog>

#include "gui/widgets/qt_text.h"
#include "profiles/profile_archive.h"

#include <string>

namespace vorlix::gui {
namespace {

QString archive_filter() {
    return to_qt(std::string(k_profile_archive_file_type)) + " (" +
           to_qt(std::string(k_profile_archive_mask)) + ")";
}

std::optional<std::filesystem::path> chosen_file(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(to_std(dialog.selectedFiles().front()));
}

}  // namespace

std::optional<std::filesystem::path> choose_archive_to_import(QWidget* parent) {
    QFileDialog dialog(parent, "Import Profile", QString(), archive_filter());
    dialog.setObjectName("import_file_dialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen_file(dialog);
}

std::optional<std::filesystem::path> choose_archive_to_export(QWidget* parent) {
    QFileDialog dialog(parent, "Export Profile", QString(), archive_filter());
    dialog.setObjectName("export_file_dialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(to_qt(std::string(k_profile_archive_extension.substr(1))));
    return chosen_file(dialog);
}

}  // namespace vorlix::gui
