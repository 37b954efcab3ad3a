#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/app/window_ports.h"
#include "gui/widgets/taskbar_progress.h"

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;

namespace vorlix::gui {

struct ProgramContext;
class ProfileController;
class PictureTile;
class CaptionPanel;

// The start screen, the program's main window: a borderless 741 x 618 window with three
// columns of picture tiles, the profile choice, the four text panels, two progress bars, the
// banner and a top bar with the donation texts. Dragging the window by its background moves it
// and keeps the live log docked below it.
class StartScreen : public QWidget, public StartScreenPort {
    Q_OBJECT

public:
    static constexpr int k_width = 741;
    static constexpr int k_height = 618;

    StartScreen(ProgramContext& context, ProfileController& controller, QWidget* parent = nullptr);

    // The profile window's menus, which the "options" and "Donate" buttons open.
    void set_menus(QMenu* profile_menu, QMenu* donation_menu);

    // ---- StartScreenPort ----
    QWidget* start_screen_widget() override { return this; }
    void startup_timer_fired() override;
    void lock_start_screen() override;
    void enable_start_screen() override;
    void enable_admin_ui() override;
    void show_test_server_label() override;
    void show_language(const LanguageShown& language) override;
    void show_server_settings(const ServerSettingsOutcome& outcome) override;
    void hide_questionable_files_warning() override;
    void set_search_maximum(std::size_t maximum) override;
    void set_search_position(std::size_t position) override;
    void set_download_maximum(std::int64_t bytes) override;
    void finish_startup() override;

    // ---- the profile logic's steps ----
    // The profile choice's items (shown texts and the list's names) and the chosen one.
    void show_profile_choice(const QStringList& texts, const std::vector<std::string>& names,
                             std::optional<std::size_t> chosen);
    std::optional<std::string> chosen_profile() const;
    void clear_profile_choice_selection();
    // The profile choice rebuilt 100 ms from now, once (profile_refresh_timer).
    void rearm_profile_choice_refresh() override;
    // The first progress bar at `value`, with a new maximum when given; the taskbar progress
    // follows it.
    void set_switch_progress(std::size_t value, std::optional<std::size_t> maximum);
    void advance_switch_progress(std::size_t step);
    void set_taskbar_state(TaskbarProgress::State state);
    void show_download_progress();
    void show_skin_counter(std::size_t skins);

signals:
    void settings_requested();
    void news_requested();
    void changelog_requested();
    void bug_report_requested();
    void admin_requested();
    void questionable_files_requested();
    // The window's new frame while it moves; the news window follows to its right.
    void moved(const QRect& frame);

protected:
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_top_bar();
    void build_left_column();
    void build_skin_tile();
    void build_right_column();
    void build_bottom();
    void set_tab_order();
    void wire();
    // A panel click: the click sound, then the window's own request.
    void panel_clicked(void (StartScreen::*request)());
    void open_link(std::size_t server_settings_line);
    void popup_below(QMenu* menu, const QWidget* anchor, int offset);

    ProgramContext& m_context;
    ProfileController& m_controller;
    QMenu* m_profile_menu = nullptr;
    QMenu* m_donation_menu = nullptr;

    QLabel* m_newest_caption = nullptr;
    QLabel* m_newest_text = nullptr;
    QLabel* m_biggest_caption = nullptr;
    QLabel* m_biggest_text = nullptr;
    QPushButton* m_donate = nullptr;
    QPushButton* m_admin = nullptr;

    PictureTile* m_vanilla = nullptr;
    PictureTile* m_light = nullptr;
    PictureTile* m_normal = nullptr;
    QPushButton* m_light_menu_button = nullptr;
    QPushButton* m_normal_menu_button = nullptr;
    QMenu* m_light_menu = nullptr;
    QMenu* m_normal_menu = nullptr;

    PictureTile* m_skins = nullptr;
    QLabel* m_skin_counter = nullptr;
    QLabel* m_warning = nullptr;
    QLabel* m_test_server = nullptr;

    QWidget* m_right_column = nullptr;
    PictureTile* m_custom = nullptr;
    QComboBox* m_profile_choice = nullptr;
    QPushButton* m_options = nullptr;
    PictureTile* m_edit = nullptr;
    CaptionPanel* m_settings = nullptr;
    CaptionPanel* m_news = nullptr;
    CaptionPanel* m_changelog = nullptr;
    CaptionPanel* m_bug_report = nullptr;

    QLabel* m_banner = nullptr;
    QProgressBar* m_switch_progress = nullptr;
    QProgressBar* m_download_progress = nullptr;
    QTimer m_refresh_timer;

    // The profile list's names behind the choice's items.
    std::vector<std::string> m_choice_names;
};

}  // namespace vorlix::gui
