#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "admin/mod_admin.h"
#include "app/admin/mods_tab_content.h"
#include "gui/widgets/worker_threads.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace vorlix::gui {

struct ProgramContext;

// The admin form's "Mods" tab: the catalog's mods by category, the selected mod's name and
// category, and its actions. Each action runs on a worker while the form is disabled; a
// two-step action (new mod, files, media) keeps its upload and abort buttons until one of them
// ends it.
class AdminModsTab : public QWidget, private ModAdminView {
    Q_OBJECT

public:
    explicit AdminModsTab(ProgramContext& context, QWidget* parent = nullptr);
    ~AdminModsTab() override;

    // The catalog as last read, the categories and the MultiUse list as last saved.
    void fill();
    bool busy() const { return m_workers.busy(); }

private:
    enum class PendingWork { none, new_mod, files, media, options };
    using Action = std::function<void(const ModAdminContext&)>;

    // ---- ModAdminView ----
    void log(const std::string& line) override;
    void show_message(const std::string& text) override;

    void build_list();
    void build_new_mod_row();
    void build_edit_rows();
    void build_version_row();
    void build_mode_and_help();
    void show_edit_mode();
    void select_mod();
    void run_action(Action action, PendingWork after = PendingWork::none);
    void open_in_shell(const std::filesystem::path& folder);
    void show_pending(PendingWork work);
    void add_new_mod();
    void upload_new_mod();
    void edit_mod_files();
    void edit_media_files();
    void edit_mod_options();
    void abort_work();
    void rename_mod();
    void delete_selected_mod();
    void change_version(bool of_all);

    ProgramContext& m_context;
    ModsTabContent m_content;
    std::string m_selected_id;
    std::string m_pending_id;
    PendingWork m_pending = PendingWork::none;
    QTreeWidget* m_mods = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_category = nullptr;
    QCheckBox* m_add_log_line = nullptr;
    QCheckBox* m_spare_users = nullptr;
    QLineEdit* m_old_version = nullptr;
    QLineEdit* m_new_version = nullptr;
    QPushButton* m_add_files = nullptr;
    QPushButton* m_upload_new = nullptr;
    QPushButton* m_reupload = nullptr;
    QPushButton* m_upload_media = nullptr;
    QPushButton* m_edit_options = nullptr;
    QPushButton* m_upload_options = nullptr;
    QRadioButton* m_single_mod = nullptr;
    // The buttons that act on the selected mod, off while the whole catalog is the subject.
    std::vector<QWidget*> m_single_mod_controls;
    QPushButton* m_rename = nullptr;
    QPushButton* m_abort = nullptr;
    QGridLayout* m_grid = nullptr;
    WorkerThreads m_workers;
};

}  // namespace vorlix::gui
