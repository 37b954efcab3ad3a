#pragma once

#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>

#include "gui/app/window_ports.h"

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

namespace vorlix {
struct ProfileImportDialog;
}

namespace vorlix::net {
struct PingLabel;
}

namespace vorlix::gui {

struct ProgramContext;
class PingTimer;
class ProfileController;
class RenameProfileDialog;
class ReplayWindow;

// The profile window (560 x 393): the profile list with the profile menu, "Edit Profile",
// "Play Game" with "Play Test Replay", the counters, the language box, the news and ping
// labels. It owns the rename dialog, the replay window and the menus the start
// screen opens. The live log stays docked below it while it moves.
class ProfileWindow : public QWidget, public ProfileWindowPort {
    Q_OBJECT

public:
    static constexpr int k_width = 560;
    static constexpr int k_height = 393;

    ProfileWindow(ProgramContext& context, ProfileController& controller,
                  QWidget* parent = nullptr);
    ~ProfileWindow() override;

    QMenu* profile_menu() const { return m_profile_menu; }
    QMenu* donation_menu() const { return m_donation_menu; }
    RenameProfileDialog* rename_dialog() const { return m_rename_dialog.get(); }
    ReplayWindow* replay_window() const { return m_replay_window.get(); }
    void open_replay_window();

    // ---- ProfileWindowPort ----
    QWidget* profile_window_widget() override { return this; }
    void hide_connecting_panel() override;
    void enable_admin_ui() override;
    void show_local_settings(const LocalSettingsView& settings) override;
    void show_language(const LanguageShown& language) override;
    void finish_startup(bool open_news) override;
    // The "news" label works again once a news load has ended.
    void enable_news_link();

    // ---- the profile logic's steps ----
    std::optional<std::size_t> selected_entry() const override;
    // The list's items from the run's profile list, with `selected` highlighted.
    void show_profiles(std::optional<std::size_t> selected) override;
    // A click on the entry (or Enter on it): the switch to it, which alone moves the highlight.
    void switch_to_entry(std::size_t index);
    void enable_profile_list(bool enabled);
    void show_counters(std::size_t mods, std::size_t skins) override;
    void show_rename_dialog(const QString& name);
    void show_import_dialog(const ProfileImportDialog& dialog);
    void close_rename_dialog();
    void show_rename_mode();

signals:
    void admin_requested();
    void news_requested();

protected:
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    void build_menus();
    void wire();
    void show_ping(const net::PingLabel& label);
    void open_link(std::size_t server_settings_line);

    ProgramContext& m_context;
    ProfileController& m_controller;
    QListWidget* m_list = nullptr;
    QPushButton* m_edit_profile = nullptr;
    QToolButton* m_play_game = nullptr;
    QPushButton* m_admin = nullptr;
    QLabel* m_mods_counter = nullptr;
    QLabel* m_skins_counter = nullptr;
    QComboBox* m_language = nullptr;
    QLabel* m_news = nullptr;
    QLabel* m_ping = nullptr;
    QLabel* m_homepage = nullptr;
    QLabel* m_connecting = nullptr;

    QMenu* m_profile_menu = nullptr;
    QMenu* m_import_export_menu = nullptr;
    QMenu* m_donation_menu = nullptr;
    QMenu* m_play_menu = nullptr;
    QAction* m_replay_action = nullptr;
    QAction* m_add_action = nullptr;
    QAction* m_delete_action = nullptr;
    QAction* m_rename_action = nullptr;
    QAction* m_copy_action = nullptr;
    QAction* m_export_action = nullptr;
    QAction* m_import_action = nullptr;
    QAction* m_test_replay_action = nullptr;

    // Windows of their own, not children: disabling this window (during an import) must leave
    // the dialog usable.
    std::unique_ptr<RenameProfileDialog> m_rename_dialog;
    std::unique_ptr<ReplayWindow> m_replay_window;
    std::unique_ptr<PingTimer> m_ping_timer;
    // The live log was closed because this window was minimised.
};

}  // namespace vorlix::gui
