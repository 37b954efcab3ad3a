#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/profiles/profile_actions.h"
#include "app/profiles/profile_view.h"
#include "gui/widgets/worker_threads.h"

namespace vorlix {}

namespace vorlix::gui {

struct ProgramContext;
class StartScreen;
class ProfileWindow;

// The profile actions (app/profiles) for the start screen and the profile window: the windows
// call actions(), and this class shows what the actions show in the two windows, the file
// dialogs and message boxes. Background work runs on worker threads; its view calls reach the
// windows through the synchronous hand-over. Lives on the main thread.
class ProfileController : public QObject, public ProfileView {
    Q_OBJECT

public:
    explicit ProfileController(ProgramContext& context, QObject* parent = nullptr);
    // Lets running workers finish their hand-overs, then waits for them.
    ~ProfileController() override;

    void attach(StartScreen* start_screen, ProfileWindow* profile_window);
    // platform::is_process_running unless a test sets its own.
    void set_process_check(ProcessCheck check);

    ProfileActions& actions() { return m_actions; }
    // Whether a worker runs.
    bool busy() const { return m_workers.busy(); }

    // The texts of the profile list, shown as UTF-8 (the list itself holds the 8-bit code page).

    // ---- ProfileView ----
    void run_in_background(std::function<void()> work) override;
    void run_on_ui_thread(const std::function<void()>& step) override;
    std::optional<std::size_t> selected_entry() override;
    void show_message(const std::string& text) override;
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override;
    void play_sound(const std::filesystem::path& sound) override;
    std::optional<std::filesystem::path> choose_import_file() override;
    std::optional<std::filesystem::path> choose_export_file(
        const std::string& proposed_name) override;
    void select_entry(std::optional<std::size_t> index) override;
    void refresh_profile_list() override;
    void show_profile_counters(std::size_t mods, std::size_t skins) override;
    void disable_profile_window() override;
    void enable_profile_window() override;
    void enable_profile_windows(bool enabled) override;
    void show_rename_dialog(const std::string& name) override;
    void show_import_dialog(const ProfileImportDialog& dialog) override;
    void close_import_dialog() override;
    void show_rename_mode() override;
    void hide_start_screen() override;
    void rearm_profile_choice_refresh() override;
    void clear_profile_choice_selection() override;
    void show_profile_choice(const std::vector<std::string>& items,
                             std::optional<std::size_t> chosen) override;
    void enable_start_screen() override;
    void edit_profile() override;
    void edit_new_profile() override;
    void start_profile_name_marker() override;
    void open_skin_section() override;
    void set_progress_maximum(std::int64_t bytes) override;
    void begin_switch() override;
    void end_selection_progress() override;
    void begin_worker_progress(std::size_t maximum) override;
    void advance_progress(std::size_t step) override;
    void finish_switch(std::size_t mods, std::size_t skins) override;
    void reset_progress() override;

signals:
    // The mod editor's part of the tiles; the program connects the mod editor.
    void edit_profile_requested();
    void new_profile_edit_requested();
    void profile_name_marker_requested();
    void skin_section_requested();
    // A worker has ended (all its hand-overs done).
    void worker_finished();

private:
    template <typename F>
    void on_ui(F&& step);
    QWidget* message_parent() const;
    void remember_archive_folder(const std::optional<std::filesystem::path>& file);

    ProgramContext& m_context;
    // Where the last import or export of this run chose its file; empty until then.
    QString m_archive_folder;
    QPointer<StartScreen> m_start_screen;
    QPointer<ProfileWindow> m_profile_window;
    WorkerThreads m_workers;
    ProfileActions m_actions;
};

}  // namespace vorlix::gui
