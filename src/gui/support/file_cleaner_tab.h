#pragma once

#include <QWidget>

#include "gui/app/program_context.h"
#include "gui/widgets/worker_threads.h"
#include "support/file_cleaner.h"

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace vorlix::gui {

// The settings window's "File Cleaner" tab: four boxes, "clean now" and its progress bar. The
// clean runs on a worker over the game directory the settings window shows; meanwhile the boxes
// and the window's "Save" are disabled.
class FileCleanerTab : public QWidget {
    Q_OBJECT

public:
    explicit FileCleanerTab(ProgramContext& context, QWidget* parent = nullptr);

    // "clean now".
    void clean_now();
    bool cleaning() const { return m_workers.busy(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    class WorkerView;

    CleanChoices ticked() const;
    void set_controls_enabled(bool enabled);
    void finish_clean();

    ProgramContext& m_context;
    QLabel* m_heading = nullptr;
    QCheckBox* m_screenshots = nullptr;
    QCheckBox* m_replays = nullptr;
    QCheckBox* m_update_files = nullptr;
    QCheckBox* m_cache = nullptr;
    QPushButton* m_clean = nullptr;
    QProgressBar* m_progress = nullptr;
    WorkerThreads m_workers;
};

}  // namespace vorlix::gui
