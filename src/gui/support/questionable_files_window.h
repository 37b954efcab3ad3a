#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "gui/app/program_context.h"
#include "gui/widgets/worker_threads.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace vorlix::gui {

// The questionable files window "Questionable Files !?": the files the server warns about that
// the start-up found in the game directory, and "Delete selected File from WoT", which deletes on
// a worker. Created once, shown from the start screen's warning image.
class QuestionableFilesWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int k_width = 645;
    static constexpr int k_height = 452;

    explicit QuestionableFilesWindow(ProgramContext& context, QWidget* parent = nullptr);

    // The list read again from the state, the texts of the chosen language, the window in front.
    void show_window();
    // "Delete selected File from WoT".
    void delete_selected();
    bool deleting() const { return m_workers.busy(); }

private:
    class WorkerView;

    void show_rows(const std::vector<std::string>& rows);
    void apply_texts();

    ProgramContext& m_context;
    QLabel* m_texts[4] = {};
    QListWidget* m_list = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
    WorkerThreads m_workers;
};

}  // namespace vorlix::gui
