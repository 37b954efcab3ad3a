#pragma once

#include <QWidget>

#include "app/admin/cats_actions.h"
#include "gui/widgets/worker_threads.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace vorlix::gui {

struct ProgramContext;

// The admin form's "Cats" tab: the main and single category lists with their columns, the
// disabled-mods list, the XVM option files and the MultiUse list. Each save runs on a worker
// while the tab is disabled; the MultiUse list is saved locally on every change.
class AdminCatsTab : public QWidget, private AdminCatsView {
    Q_OBJECT

public:
    explicit AdminCatsTab(ProgramContext& context, QWidget* parent = nullptr);
    ~AdminCatsTab() override;

    // The lists as the start-up read the server settings, the MultiUse list as last saved.
    void fill();
    bool busy() const { return m_workers.busy(); }

private:
    // ---- AdminCatsView ----
    void log(const std::string& line) override;
    void show_message(const std::string& text) override;

    void build_categories();
    void build_lists();
    void add_category(admin::CategoryList which);
    void save_categories();
    void save_disabled_mods();
    void add_xvm_option_file();
    void save_multiuse();
    void run_save(std::function<void()> save);

    ProgramContext& m_context;
    QListWidget* m_main_categories = nullptr;
    QListWidget* m_single_categories = nullptr;
    QLineEdit* m_columns = nullptr;
    QLineEdit* m_new_category = nullptr;
    QPlainTextEdit* m_disabled_mods = nullptr;
    QPlainTextEdit* m_xvm_files = nullptr;
    QPlainTextEdit* m_multiuse = nullptr;
    QLabel* m_multiuse_status = nullptr;
    bool m_filling = false;
    WorkerThreads m_workers;
};

}  // namespace vorlix::gui
