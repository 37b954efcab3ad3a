#pragma once

#include <vector>

#include "gui/admin/admin_tab.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vorlix::gui {

// The admin form's "Server Settings" tab: the single-line server settings, the "BugReport ID
// count", the game executables' digests, the server replay, the program upload (behind a switch
// that warns against it) and the language file.
class AdminServerSettingsTab : public AdminTab {
    Q_OBJECT

public:
    explicit AdminServerSettingsTab(ProgramContext& context, QWidget* parent = nullptr);

    // The fields as the start-up read the server settings.
    void fill();

signals:
    // "Edit Language's / Translations": the language editor is wanted.
    void language_editor_requested();

private:
    void build_fields();
    void build_uploads();
    void save();
    void read_digest(QLineEdit* field);

    std::vector<QLineEdit*> m_fields;
    QLineEdit* m_bug_report_count = nullptr;
    QRadioButton* m_uploads_enabled = nullptr;
    QPushButton* m_upload_beta = nullptr;
    QPushButton* m_upload_release = nullptr;
    QPushButton* m_reupload_languages = nullptr;
};

}  // namespace vorlix::gui
