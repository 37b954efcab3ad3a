#pragma once

#include <QWidget>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gui/app/program_context.h"
#include "skins/skin_browser.h"
#include "skins/skin_catalog.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace vorlix::gui {

class SkinCollectionWindow;
class SkinUploadWindow;
class SkinAdminPanel;

// The separate windows the section opens; either may be null.
struct SkinWindows {
    SkinCollectionWindow* collection = nullptr;
    SkinUploadWindow* upload = nullptr;
};

// The SKINS section of the mod editor: country and class lists, tank filter, skin list, previews,
// credits and the install switch over the core's skin browser. The install and media workers run
// on threads of their own and reach the widgets through the hand-over.
class SkinsSection : public QWidget, public SkinBrowserView {
    Q_OBJECT

public:
    SkinsSection(ProgramContext& context, SkinWindows windows, QWidget* parent = nullptr);
    // Serves the workers' last steps and waits for them.
    ~SkinsSection() override;

    // The browser over the current game folder and version; made afresh when they changed and no
    // worker runs.
    SkinBrowser& browser();
    bool install_running() const { return !m_install_done; }

    // The section's part of entering the SKINS section: the collection window's list filled
    // afresh, and the skin administration panel shown in skin admin mode only.
    void enter();
    // The start screen's skin tile: the first country selected and clicked when none is
    // selected, then likewise the first class (which lists the skins once both are selected).
    void select_first_country_and_class();

    // SkinBrowserView
    void enable_selection_panel(bool enabled) override;
    void clear_previews() override;
    void set_switch_hint_visible(bool visible) override;
    void set_add_skin_visible(bool visible) override;
    void show_info_labels(const SkinInfoLabels& labels) override;
    void show_tank_filter(const std::vector<std::string>& items) override;
    void enable_tank_filter() override;
    void select_tank_filter(std::size_t index) override;
    void show_skin_list(const std::vector<std::string>& items) override;
    void select_skin(std::size_t index) override;
    void show_switch(SkinSwitch picture) override;
    // Skin admin mode: the administration panel's rename fields.
    void fill_admin_fields(const std::string& skin) override;
    void start_media_download(const std::string& skin) override;
    void enable_mod_editor(bool enabled) override;
    void reset_install_progress() override;
    void start_skin_install(const SkinInstallJob& job) override;
    void set_installed_skins_count(std::size_t count) override;

    // The media worker's steps (main thread).
    void show_big_preview(const std::optional<std::filesystem::path>& picture);
    void show_thumbnail(int number, const std::optional<std::filesystem::path>& picture);
    void end_media();
    void finish_install();

signals:
    // The start screen's skin counter; also what the collection window's deletes report.
    void installed_skins_count_changed(qulonglong count);
    // The mod editor's second progress bar: its maximum, and back to 0.
    void install_progress_maximum(qint64 bytes);
    void install_progress_reset();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class InstallView;
    class MediaView;

    void build();
    void apply_language();
    // Runs a browser step; a failure is shown as a message.
    template <typename F>
    void guarded(F&& step);
    void join_finished_media();
    // After a change of the skin administration: the selected server folder listed again.
    void list_skins_again();

    ProgramContext& m_context;
    SkinWindows m_windows;
    std::optional<SkinContext> m_skin_context;
    std::unique_ptr<SkinBrowser> m_browser;
    std::unique_ptr<InstallView> m_install_view;
    std::unique_ptr<MediaView> m_media_view;
    std::thread m_install_thread;
    std::thread m_media_thread;
    std::atomic<bool> m_install_done = true;
    std::atomic<bool> m_media_done = true;

    QListWidget* m_countries = nullptr;
    QListWidget* m_classes = nullptr;
    QComboBox* m_tank_filter = nullptr;
    QListWidget* m_skin_list = nullptr;
    QLabel* m_big_preview = nullptr;
    std::vector<QLabel*> m_thumbnails;
    QLabel* m_creator = nullptr;
    QLabel* m_uploader = nullptr;
    QPushButton* m_switch = nullptr;
    QLabel* m_switch_hint = nullptr;
    QPushButton* m_manage = nullptr;
    QPushButton* m_add_skin = nullptr;
    SkinAdminPanel* m_admin_panel = nullptr;
};

}  // namespace vorlix::gui
