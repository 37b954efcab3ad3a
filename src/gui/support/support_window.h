#pragma once

#include <array>

#include <QWidget>

#include "app/support/bug_report_actions.h"
#include "gui/app/program_context.h"
#include "gui/widgets/worker_threads.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vorlix::gui {

// The support window "Support": name, problem category, description and attached files, and
// "Send Support.log now" (send_bug_report). The send runs on a worker with the window disabled:
// its uploads take a while and the window must not freeze. The uninstaller sends its own report
// through this window's view steps.
class SupportWindow : public QWidget, public BugReportView {
    Q_OBJECT

public:
    static constexpr int k_width = 543;
    static constexpr int k_height = 440;

    explicit SupportWindow(ProgramContext& context, QWidget* parent = nullptr);
    ~SupportWindow() override;

    // The start screen's "Bugreport" and the profile window: the window in front, restored.
    void show_in_front();
    // "Send Support.log now"; nothing while a send runs.
    void send();
    void add_attachment(const QString& path);
    void remove_selected_attachment();

    // ---- BugReportView ----
    void show_message(const std::string& text) override;
    void drop_down_categories() override;
    void thank_reporter() override;
    void clear_report_form() override;

private:
    void choose_attachment();
    void show_categories();
    // The headings, labels and send button in the chosen language, or as designed.
    void show_captions();
    BugReportForm form() const;

    ProgramContext& m_context;
    std::array<QLabel*, 3> m_headings{};
    QLabel* m_name_label = nullptr;
    QLabel* m_category_label = nullptr;
    QLabel* m_description_label = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_category = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QListWidget* m_attachments = nullptr;
    QPushButton* m_send = nullptr;
    WorkerThreads m_workers{this};
};

}  // namespace vorlix::gui
