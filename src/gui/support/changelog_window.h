#pragma once

#include <QWidget>

#include "app/support/changelog_actions.h"
#include "gui/widgets/worker_threads.h"

class QPlainTextEdit;
class QPushButton;

namespace vorlix::gui {

struct ProgramContext;

// The changelog window: the server's changes (newest first) on the left, the program's release
// notes on the right. In admin mode the left side is editable and "Admin Save changes" replaces
// the server settings on a worker while the window is disabled.
class ChangelogWindow : public QWidget, private ChangelogSaveView {
    Q_OBJECT

public:
    explicit ChangelogWindow(ProgramContext& context);
    ~ChangelogWindow() override;

    // The start screen's "Changelog": the text filled, in front, restored when minimised.
    void show_changelog();
    bool busy() const { return m_workers.busy(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // ---- ChangelogSaveView ----
    void log(const std::string& line) override;
    void show_message(const std::string& text) override;

    void save();

    ProgramContext& m_context;
    QWidget* m_top_bar = nullptr;
    QPlainTextEdit* m_server_changes = nullptr;
    QPlainTextEdit* m_program_changes = nullptr;
    QPushButton* m_save = nullptr;
    WorkerThreads m_workers;
};

}  // namespace vorlix::gui
