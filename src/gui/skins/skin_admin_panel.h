#pragma once

#include <QWidget>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/admin/skin_admin_actions.h"
#include "gui/widgets/worker_threads.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace vorlix::gui {

struct ProgramContext;

// What the skin browser has selected, as the panel's actions need it.
struct SkinBrowserSelection {
    std::optional<std::size_t> country;
    std::optional<std::size_t> skin_class;
    // Name bytes; empty when no skin is selected.
    std::string skin;
};

// The SKINS section's skin administration panel (skin admin mode only): skin uploads with the
// .wotmod check, deletes, renames with the media, media uploads, the catalog by hand, downloads,
// "download ALL" and the players' uploads. Every server action runs on a worker while the panel
// is disabled; afterwards the browser lists the server folder afresh.
class SkinAdminPanel : public QWidget, private AdminView {
    Q_OBJECT

public:
    SkinAdminPanel(ProgramContext& context, std::function<SkinBrowserSelection()> selection,
                   QWidget* parent = nullptr);
    ~SkinAdminPanel() override;

    // The browser's skin list click: the rename fields for the selected skin.
    void fill_fields(const std::string& skin);
    // "->": slides the panel in (refreshing the players' uploads) or out; over the backup
    // server the panel is hidden instead.
    void slide();
    bool expanded() const;
    bool busy() const { return m_workers.busy(); }

signals:
    // The server's skin folder or the catalog changed: the browser lists the folder again.
    void skins_changed();
    // A skin uploaded: the browser lists the folder again and selects it (UTF-8 name).
    void skin_uploaded(const QString& skin);
    // "Enable / Disable Picture stretching. (only for visuell test)": the browser's pictures.
    void picture_stretching_toggled(bool stretch);

private:
    // ---- AdminView ----
    void log(const std::string& line) override;
    void show_message(const std::string& text) override;

    QWidget* build_skin_tab();
    QWidget* build_rename_tab();
    QWidget* build_uploads_tab();
    QWidget* build_media_tab();
    void fill_tanks();

    void upload_skin();
    void delete_skin();
    void rename_skin();
    void upload_media();
    void edit_catalog();
    void reupload_catalog();
    void download_skin(bool media);
    void download_all();
    void refresh_uploads();
    void download_upload();
    void delete_upload();
    void download_and_delete_uploads();

    // `action` on a worker while the panel is disabled; `changed` asks the browser to list the
    // skins again afterwards.
    void run_action(std::function<void()> action, bool changed);
    // A tank name other than "Panzername" in the tank list, else "Panzer name?" and nothing.
    std::optional<std::string> chosen_tank();

    ProgramContext& m_context;
    std::function<SkinBrowserSelection()> m_selection;
    QPushButton* m_slide = nullptr;
    QWidget* m_content = nullptr;
    QPushButton* m_reupload_catalog = nullptr;
    QTabWidget* m_tabs = nullptr;
    QCheckBox* m_check_wotmod = nullptr;
    QCheckBox* m_add_to_catalog = nullptr;
    QCheckBox* m_changelog = nullptr;
    QCheckBox* m_delete_media = nullptr;
    QCheckBox* m_delete_from_catalog = nullptr;
    QComboBox* m_tanks = nullptr;
    QLineEdit* m_all_folder = nullptr;
    QProgressBar* m_progress = nullptr;
    QLineEdit* m_rename_country = nullptr;
    QLineEdit* m_rename_class = nullptr;
    QLineEdit* m_rename_tank = nullptr;
    QLineEdit* m_rename_name = nullptr;
    QListWidget* m_uploads = nullptr;
    QListWidget* m_pictures = nullptr;
    QPlainTextEdit* m_info = nullptr;
    QCheckBox* m_keep_info = nullptr;
    WorkerThreads m_workers;
};

}  // namespace vorlix::gui
