#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/mods/install_marked_mods.h"
#include "app/mods/mod_editing.h"
#include "gui/app/program_context.h"
#include "gui/app/window_ports.h"
#include "gui/mods/options_panel_port.h"
#include "gui/widgets/worker_threads.h"
#include "mods/media_loader.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QSlider;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace vorlix::gui {

class ModListPanel;
class ModMediaPanel;
class ModToolRow;
class ProfileController;
class SkinsSection;

// The mod editor: the header shared by both sections, the MODS section (the list panel, the tool
// row and the media panel) over the app's ModEditing, and a page for the SKINS section. The batch's
// worker and the media loader reach the widgets only through the hand-over.
class ModEditorWindow : public QWidget, public ModEditorPort, private ModEditorView {
    Q_OBJECT

public:
    explicit ModEditorWindow(ProgramContext& context, QWidget* parent = nullptr);
    ~ModEditorWindow() override;

    // The editor for the run; made on first use, once the game directory is known.
    ModEditor& editor();
    ModEditing& editing();
    // The SKINS section, shown instead of the MODS section by the header's SKINS button.
    void set_skins_section(SkinsSection* section);
    // The tiles' signals: the window opens for the current profile.
    void connect_profile_controller(ProfileController& controller);

    // "Edit Profile": fresh marks, the profile's name in the field (editable only for the new-
    // profile entry or none), the category chosen last, the window shown; a preset profile
    // opens on its SKINS section.
    void open_for_profile(const std::string& profile_name);
    // The header's section buttons: each acts only while the other section is shown, and MODS
    // is refused for the preset profiles.
    void show_mods_section();
    void show_skins_section();
    // The second progress bar for a transfer of `bytes`, and back to 0 with the status line
    // emptied (the SKINS section's downloads).
    void set_download_progress_maximum(std::int64_t bytes);
    void reset_download_progress();
    // Whether the install button's worker is still running.
    bool batch_running() const { return m_batch_running; }
    // Whether the verify or repair button's worker is still running (or its end not yet here).
    bool verify_running() const { return m_verify_worker.busy(); }

    // ---- ModEditorPort ----
    QWidget* mod_editor_widget() override { return this; }
    void enable_admin_ui() override;
    void show_local_settings(const LocalSettingsView& settings) override;
    void show_language(const LanguageShown& language) override;
    void show_categories(const Categories& categories,
                         const std::vector<CategoryItem>& items) override;
    void show_external_apps(const ExternalApps& apps) override;

signals:
    // The "admin form" button (shown in admin mode only).
    void admin_form_requested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class BatchView;
    class VerifyBar;

    // ---- ModEditorView ----
    void show_message(const std::string& text) override;
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override;
    void show_mod_list(const std::vector<ModListItem>& items,
                       std::optional<std::size_t> highlighted) override;
    void set_item_ticked(std::size_t index, bool ticked) override;
    void highlight_item(std::size_t index) override;
    void grey_item(std::size_t index) override;
    void set_mod_list_enabled(bool enabled) override;
    void set_editor_enabled(bool enabled) override;
    void set_tool_row_enabled(bool enabled) override;
    void hide_media_buttons(bool options_too) override;
    void set_options_button_visible(bool visible) override;
    void set_admin_caption(const std::string& caption) override;
    void stop_sound() override;
    void start_media_loader(const std::string& mod_id) override;
    void bring_log_and_editor_to_front() override;
    void show_log_window() override;
    void show_download_counter(const std::string& text) override;
    void set_install_caption(const std::string& caption) override;
    void play_sound(const std::filesystem::path& sound) override;
    void press_install() override;
    void show_selected_profile(std::size_t index) override;
    void start_marker_blink() override;
    void stop_marker_blink() override;
    void fill_options_panel(const OptionsPanelContents& contents) override;
    void show_options_panel() override;
    void hide_options_panel() override;
    void start_picture_timer() override;
    void stop_picture_timer() override;

    void build_header();
    void build_mods_section();
    void show_mods_page();
    void play_click();
    // The settings window's option mode and sound switch, read again before each handler.
    void apply_current_settings();
    void show_category_groups();
    // A handler that throws leaves the list usable and logs the failure.
    void guarded(const std::function<void()>& step);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void check_game_running();
    void place_options_panel();
    void dock_live_log();
    void follow_window_state();
    void create_batch_view();
    void finish_closing();
    // The worker's last step, on the main thread.
    void batch_ended();
    // "verify" and "repair": the installed mods on a worker, the list and tool row off meanwhile.
    void start_verify(bool repair);
    void verify_ended();

    ProgramContext& m_context;
    std::unique_ptr<ModEditing> m_editing;
    // The groups as shown, also before the editor exists.
    EditorCategories m_categories;
    ExternalApps m_external_apps;
    OptionsPanelPort* m_panel = nullptr;

    QStackedWidget* m_sections_stack = nullptr;
    QWidget* m_mods_page = nullptr;
    SkinsSection* m_skins_section = nullptr;
    QWidget* m_header = nullptr;
    QToolButton* m_mods_button = nullptr;
    QToolButton* m_skins_button = nullptr;
    QComboBox* m_apps_box = nullptr;
    QPushButton* m_open_app_button = nullptr;
    QLineEdit* m_profile_field = nullptr;
    QLabel* m_marker = nullptr;
    ModToolRow* m_tool_row = nullptr;
    ModListPanel* m_list_panel = nullptr;
    ModMediaPanel* m_media = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_batch_bar = nullptr;
    QProgressBar* m_download_bar = nullptr;
    QLabel* m_game_overlay = nullptr;
    // Hidden, as designed: the media player's volume, 0..1000.
    QSlider* m_volume = nullptr;
    QTimer m_game_timer;
    QTimer m_marker_timer;

    std::unique_ptr<BatchInstallView> m_batch_view;
    std::unique_ptr<MarkedModsInstall> m_batch;
    std::thread m_batch_thread;
    std::atomic<bool> m_batch_running = false;
    // Main thread only: from the install button to the worker's last hand-over.
    bool m_batch_active = false;
    bool m_close_when_done = false;
    WorkerThreads m_verify_worker;
};

}  // namespace vorlix::gui
