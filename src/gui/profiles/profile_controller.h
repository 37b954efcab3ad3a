#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "profiles/profile_archive.h"
#include "profiles/profile_store.h"
#include "profiles/profile_switching.h"
#include "profiles/profile_transfer.h"
#include "profiles/start_screen.h"

namespace vorlix {}

namespace vorlix::gui {

struct ProgramContext;
class StartScreen;
class ProfileWindow;
struct ProfileSetups;

// The profile logic's views for the start screen and the profile window: every decision is the
// core's (profiles/), this class hands its user-interface steps to the two windows and runs the
// long parts (switch, export, game start) on worker threads. The view calls that a worker makes
// reach the windows through the synchronous hand-over. Lives on the main thread; every public
// action runs there.
class ProfileController : public QObject,
                          public StartScreenView,
                          public ProfileSwitchView,
                          public ProfileImportView,
                          public ProfileExportView {
    Q_OBJECT

public:
    explicit ProfileController(ProgramContext& context, QObject* parent = nullptr);
    // Lets running workers finish their hand-overs, then waits for them.
    ~ProfileController() override;

    void attach(StartScreen* start_screen, ProfileWindow* profile_window);
    // platform::is_process_running unless a test sets its own.
    void set_process_check(ProcessCheck check);

    // The texts of the profile list, shown as UTF-8 (the list itself holds the 8-bit code page).

    // ---- the start screen's tiles ----
    void play_vanilla();
    void play_preset(const PresetProfile& preset);
    void create_custom_config(const PresetProfile& preset);
    void play_custom();
    void edit_custom();
    void choose_profile();
    void skin_section();
    void refresh_profile_choice();

    // ---- the profile window ----
    // A click on the profile list's entry.
    void select_list_entry(std::size_t index);
    void add_profile();
    void copy_profile();
    void delete_profile();
    // "Rename selected Profile": the dialog in rename mode.
    void begin_rename();
    // The rename dialog's "save"; true closes the dialog.
    bool save_rename(const QString& name);
    void import_profile();
    // The dialog's import "save".
    void save_import(const QString& name);
    // The dialog closed in import mode.
    void cancel_import();
    void export_profile();
    // "Play Game".
    void play_game_button();
    // "Edit Profile" (and a double click on the list).
    void edit_profile_button();

    // Whether a worker runs.
    bool busy() const { return m_workers > 0; }
    const SwitchFlags& flags() const { return m_flags; }
    const ProfileImportDialog& import_dialog() const { return m_import_dialog; }
    void set_use_archive_skins(bool use) { m_import_dialog.use_archive_skins = use; }
    // The start-up begins: no import is pending from an earlier run's state.
    void clear_import_pending() { m_flags.import_pending = false; }

    // ---- StartScreenView / ProfileStoreView ----
    void show_message(const std::string& text) override;
    void hide_start_screen() override;
    void select_entry(std::optional<std::size_t> index) override;
    void set_profile_name(const std::string& name) override;
    void edit_new_profile() override;
    void switch_to_selected() override;
    void rearm_profile_choice_refresh() override;
    void clear_profile_choice_selection() override;
    void edit_profile() override;
    void start_profile_name_marker() override;
    void open_skin_section() override;
    void show_profile_choice(const std::vector<std::string>& items,
                             std::optional<std::size_t> chosen) override;
    void run_profile_switching(const std::string& profile) override;

    // ---- ProfileSwitchView ----
    void set_progress_maximum(std::int64_t bytes) override;
    void play_sound(const std::filesystem::path& sound) override;
    void begin_switch() override;
    void show_profile_counters(std::size_t mods, std::size_t skins) override;
    void end_selection_progress() override;
    void enable_start_screen() override;
    void begin_worker_progress(std::size_t maximum) override;
    void advance_progress(std::size_t step) override;
    void finish_switch(std::size_t mods, std::size_t skins) override;
    void finish_profile_import(bool switched) override;
    void start_game() override;
    void run_on_ui_thread(const std::function<void()>& step) override;

    // ---- ProfileImportView ----
    std::optional<std::filesystem::path> choose_import_file() override;
    void show_import_dialog(const ProfileImportDialog& dialog) override;
    void close_import_dialog() override;
    void show_rename_mode() override;
    void enable_profile_window() override;
    void reset_progress() override;

    // ---- ProfileExportView ----
    std::optional<std::filesystem::path> choose_export_file() override;

signals:
    // The mod editor's part of the tiles; the program connects the mod editor.
    void edit_profile_requested();
    void new_profile_edit_requested();
    void profile_name_marker_requested();
    void skin_section_requested();
    // A worker has ended (all its hand-overs done).
    void worker_finished();

private:
    std::shared_ptr<ProfileSetups> make_setups();
    // Runs `action` with fresh setups (the run's lists as they are now) and shows a failure.
    void run_action(const std::function<void(ProfileSetups&)>& action);
    void run_worker(std::function<void()> work);
    // A preset tile's step on the main thread, with the tile's selection taken at the click.
    using PresetTile = std::function<void(vorlix::StartScreen&, const ProfileSelection&)>;
    // After the game check, the preset's archive is fetched on a worker with the two windows
    // disabled; `tile` then runs on the main thread unless the transfer failed.
    void run_preset_tile(const PresetProfile& preset, PresetTile tile);
    void enable_tile_windows(bool enabled);
    template <typename F>
    void on_ui(F&& step);
    ProfileSelection selection() const;
    std::optional<std::size_t> selected_entry() const;
    QWidget* message_parent() const;

    ProgramContext& m_context;
    QPointer<StartScreen> m_start_screen;
    QPointer<ProfileWindow> m_profile_window;
    ProcessCheck m_process_check;
    SwitchFlags m_flags;
    ProfileImportDialog m_import_dialog;
    // The setups of the action under way, which a switch it starts keeps alive.
    std::shared_ptr<ProfileSetups> m_active;
    int m_workers = 0;
    std::vector<std::thread> m_threads;
};

}  // namespace vorlix::gui
