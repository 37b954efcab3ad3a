#pragma once

#include <QWidget>

#include <optional>

#include "app/admin/language_editor_actions.h"
#include "gui/widgets/worker_threads.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace vorlix::gui {

struct ProgramContext;

// "Language Editor", a window with a task-bar button of its own: the German keys missing from a
// language and those translated, the German text of a key, and one string saved at a time into
// the server's languages.txt. The transfers run on a worker while the window is disabled.
class LanguageEditorWindow : public QWidget, private AdminView {
    Q_OBJECT

public:
    explicit LanguageEditorWindow(ProgramContext& context);
    ~LanguageEditorWindow() override;

    bool busy() const { return m_workers.busy(); }

public slots:
    // The admin form's "Edit Language's / Translations": shows the editor (admin mode only),
    // fetches the server's languages.txt and fills the language box.
    void open_editor();

private:
    // ---- AdminView ----
    void log(const std::string& line) override;
    void show_message(const std::string& text) override;

    void build();
    void refresh();
    void choose_key(QListWidget* list, QListWidget* other, QPushButton* save);
    void save_string();
    void translate();
    void run_transfer(std::function<void()> transfer);

    ProgramContext& m_context;
    QComboBox* m_languages = nullptr;
    QLabel* m_missing_label = nullptr;
    QLabel* m_translated_label = nullptr;
    QLabel* m_translate_label = nullptr;
    QListWidget* m_missing = nullptr;
    QListWidget* m_translated = nullptr;
    QPlainTextEdit* m_german_text = nullptr;
    QLineEdit* m_translation = nullptr;
    QPushButton* m_save_missing = nullptr;
    QPushButton* m_save_translated = nullptr;
    std::optional<LanguageEditorContent> m_content;
    WorkerThreads m_workers;
};

}  // namespace vorlix::gui
