#pragma once

#include <QWidget>

#include "app/settings/settings_save.h"
#include "core/local_settings.h"
#include "gui/app/program_context.h"
#include "gui/app/window_ports.h"
#include "profiles/game_launch.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;

namespace vorlix::gui {

// What a game start, a replay and the sound effects read from the settings window when they
// act: its controls as they are now, saved or not; the saved settings while there is no window.
GameLaunchSettings shown_launch_settings(const ProgramContext& context);
// The same for the support report and the uninstaller: every value the controls hold.
LocalSettingsValues shown_settings_values(const ProgramContext& context);

// The settings window "Einstellungen": the tabs Allgemein, Option Mode, Sprache, BETA
// Tester, info and 3rd Party Apps, and "Save". It is created once and only hidden and shown; its
// controls hold the values until the next save. The values go to the core on save
// (save_settings) and on a language click (change_program_language).
class SettingsWindow : public QWidget, public SettingsWindowPort, private SettingsSaveView {
    Q_OBJECT

public:
    static constexpr int k_width = 645;
    static constexpr int k_height = 309;

    explicit SettingsWindow(ProgramContext& context, QWidget* parent = nullptr);

    QWidget* settings_window_widget() override { return this; }
    void tick_tls_box() override;
    void show_local_settings(const LocalSettingsView& settings) override;
    void show_first_run_settings(const std::string& game_directory) override;
    void show_game_directory_prompt() override;
    void show_language(const LanguageShown& language) override;
    void show_display_settings(const DisplaySettingsView& display) override;
    void show_on_first_tab() override;
    LocalSettingsValues settings_values() const override;
    void choose_language_and_save(const std::string& language) override;

    // Another tab (the file cleaner, the uninstaller) goes before "3rd Party Apps", which stays
    // the last tab.
    void add_tab_before_external_apps(QWidget* page, const QString& caption);

    // The buttons' actions, also run by the other windows and by tests.
    void save();
    // The language list's click on the item named `language`.
    void change_language_to(const QString& language);
    void add_external_app();
    // "delete selected" of the names list's pop-up menu.
    void delete_selected_external_app();

signals:
    // "Save" with the news box ticked, and unticked.
    void news_load_requested();
    void news_close_requested();

private:
    QWidget* build_general_tab();
    QWidget* build_option_mode_tab();
    QWidget* build_language_tab();
    QWidget* build_beta_tab();
    QWidget* build_info_tab();
    QWidget* build_external_apps_tab();

    void browse_game_directory();
    void browse_external_app();
    void switch_beta_mode(bool on);
    void show_system_language();
    void open_profile_window();
    void open_discord_link();
    void open_icon_author_link();
    // ---- SettingsSaveView ----
    void show_settings_apps(const ExternalApps& apps) override;
    void show_editor_apps(const ExternalApps& apps) override;
    void show_message(const std::string& text) override;
    void end_program_for_restart(const std::string& message) override;
    void load_news() override { emit news_load_requested(); }
    void close_news() override { emit news_close_requested(); }
    // The profile window's highlighted entry; nothing for the new-profile entry (the vanilla
    // game) or when nothing is highlighted.
    std::optional<std::string> selected_profile() const;
    void apply_texts(const LanguageTexts& texts);

    ProgramContext& m_context;

    QTabWidget* m_tabs = nullptr;
    QWidget* m_external_apps_tab = nullptr;
    QPushButton* m_save = nullptr;
    // Allgemein
    QLabel* m_directory_label = nullptr;
    QLabel* m_client_label = nullptr;
    QLineEdit* m_directory = nullptr;
    QComboBox* m_client = nullptr;
    QCheckBox* m_force_window = nullptr;
    QComboBox* m_display_mode = nullptr;
    QLabel* m_vorlix_settings_label = nullptr;
    QCheckBox* m_log_open = nullptr;
    QCheckBox* m_sound = nullptr;
    QCheckBox* m_news = nullptr;
    // Option Mode
    QSlider* m_option_mode = nullptr;
    QLabel* m_option_mode_texts[4] = {};
    // Sprache
    QLabel* m_display_language_label = nullptr;
    QListWidget* m_languages = nullptr;
    QCheckBox* m_auto_language = nullptr;
    // BETA Tester
    QCheckBox* m_beta = nullptr;
    QCheckBox* m_tls = nullptr;
    QCheckBox* m_sixth_sense = nullptr;
    // 3rd Party Apps
    QLabel* m_apps_explanation = nullptr;
    QLabel* m_apps_name_label = nullptr;
    QLabel* m_apps_path_label = nullptr;
    QLabel* m_apps_add_label = nullptr;
    QListWidget* m_app_names = nullptr;
    QListWidget* m_app_paths = nullptr;
    QLineEdit* m_new_app_name = nullptr;
    QLineEdit* m_new_app_path = nullptr;
    QPushButton* m_add_app = nullptr;
};

}  // namespace vorlix::gui
