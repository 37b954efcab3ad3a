#pragma once

#include "gui/admin/admin_tab.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorlix::gui {

// The admin form's "news" tab: each language's news catalog, the files in news/ and a new entry
// with its text and picture.
class AdminNewsTab : public AdminTab {
    Q_OBJECT

public:
    explicit AdminNewsTab(ProgramContext& context, QWidget* parent = nullptr);

    // Showing the tab: the languages of the profile window's selector and the server's news
    // files.
    void fill();

private:
    void build_entry();
    void list_files();
    void choose_language(const QString& language);

    QComboBox* m_language = nullptr;
    QPlainTextEdit* m_catalog = nullptr;
    QPushButton* m_upload_catalog = nullptr;
    QListWidget* m_files = nullptr;
    QLineEdit* m_title = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QLineEdit* m_picture = nullptr;
};

}  // namespace vorlix::gui
