/*
 * Connects the profile actions in m_actions with the start screen and the profile window. The
 * actions get this object at construction and call its methods, possibly from work started by
 * run_in_background, so window access goes through on_ui to the UI thread. Both windows arrive
 * later through attach, and steps that need a missing window do nothing. A switch is shown in
 * stages: begin_switch locks the controls, end_selection_progress and begin_worker_progress
 * separate its two parts, advance_progress counts, and finish_switch unlocks the controls and
 * shows the new counts.
 */
#include "gui/profiles/profile_controller.h"
#include "gui/widgets/qt_text.h"

#include <QWidget>

#include "core/codec.h"
#include "gui/app/program_context.h"
#include "gui/app/server_timers.h"
#include "gui/app/start_screen.h"
#include "gui/profiles/profile_file_dialogs.h"
#include "gui/profiles/profile_window.h"
#include "gui/support/settings_window.h"
#include "gui/widgets/message_boxes.h"
#include "gui/widgets/sound_player.h"
#include "gui/widgets/ui_handover.h"
#include "platform/error.h"

namespace vorlix::gui {

// The launch settings are passed as a callback, so they are read when asked for and not fixed at
// construction. The callback holds a reference to context, which must therefore outlive this
// object.
ProfileController::ProfileController(ProgramContext& context, QObject* parent)
    : QObject(parent),
      m_context(context),
      m_actions(context.state,
                ProfilePorts{context.keep_alive.keep_alive(),
                             context.sounds,
                             {},
                             [&context] { return shown_launch_settings(context); }},
                *this) {
    connect(&m_workers, &WorkerThreads::finished, this, &ProfileController::worker_finished);
}

// Background work can still call back into this object, so it is waited for before any member is
// destroyed.
ProfileController::~ProfileController() {
    m_workers.wait();
}

void ProfileController::attach(StartScreen* start_screen, ProfileWindow* profile_window) {
    m_start_screen = start_screen;
    m_profile_window = profile_window;
}

void ProfileController::set_process_check(ProcessCheck check) {
    m_actions.set_process_check(std::move(check));
}

template <typename F>
void ProfileController::on_ui(F&& step) {
    // The gui:: prefix is needed because the member run_on_ui_thread hides the free function of
    // the same name, and that member itself calls on_ui.
    gui::run_on_ui_thread(this, std::forward<F>(step));
}

// Reads window state, so the callers here invoke it inside their on_ui step. With the profile
// window absent or hidden the start screen is the parent, which may be null before attach.
QWidget* ProfileController::message_parent() const {
    if (m_profile_window && m_profile_window->isVisible()) {
        return m_profile_window;
    }
    return m_start_screen;
}

// ---- running the work ----

void ProfileController::run_in_background(std::function<void()> work) {
    m_workers.run(std::move(work));
}

void ProfileController::run_on_ui_thread(const std::function<void()>& step) {
    on_ui(step);
}

// The step writes to a local variable by reference, so on_ui must not return before the step has
// run. The question and file choosers below rely on the same rule. Without a profile window the
// result is empty.
std::optional<std::size_t> ProfileController::selected_entry() {
    std::optional<std::size_t> selected;
    on_ui([&] {
        if (m_profile_window) {
            selected = m_profile_window->selected_entry();
        }
    });
    return selected;
}

// ---- messages and questions ----

void ProfileController::show_message(const std::string& text) {
    on_ui([&] { show_message_box(message_parent(), text); });
}

// The answer stays none unless the dialog step sets it. The gui:: prefix picks the free function
// over this method.
DialogAnswer ProfileController::ask_with_buttons(const DialogQuestion& question) {
    DialogAnswer answer = DialogAnswer::none;
    on_ui([&] { answer = gui::ask_with_buttons(message_parent(), question); });
    return answer;
}

// Goes straight to the shared sound player without on_ui, so it runs on the caller's thread.
void ProfileController::play_sound(const std::filesystem::path& sound) {
    m_context.sounds.play(sound);
}

// Import and export share m_archive_folder, so the folder used in one dialog is where the other
// one starts.
std::optional<std::filesystem::path> ProfileController::choose_import_file() {
    std::optional<std::filesystem::path> file;
    on_ui([&] { file = choose_archive_to_import(message_parent(), m_archive_folder); });
    remember_archive_folder(file);
    return file;
}

std::optional<std::filesystem::path> ProfileController::choose_export_file(
    const std::string& proposed_name) {
    std::optional<std::filesystem::path> file;
    on_ui([&] {
        file = choose_archive_to_export(message_parent(), m_archive_folder, to_qt(proposed_name));
    });
    remember_archive_folder(file);
    return file;
}

// An empty result leaves the last folder as it was. For a choice such as packs/summer/a.zip the
// folder kept is packs/summer.
void ProfileController::remember_archive_folder(const std::optional<std::filesystem::path>& file) {
    if (file) {
        m_archive_folder = to_qt(file->parent_path().string());
    }
}

// ---- the profile window ----

void ProfileController::select_entry(std::optional<std::size_t> index) {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->show_profiles(index);
        }
    });
}

// The current selection is read and handed back in the same UI step, so redrawing the list keeps
// the selected position.
void ProfileController::refresh_profile_list() {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->show_profiles(m_profile_window->selected_entry());
        }
    });
}

void ProfileController::show_profile_counters(std::size_t mods, std::size_t skins) {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->show_counters(mods, skins);
        }
    });
}

// Blocks the whole window, unlike begin_switch, which turns off just its profile list.
void ProfileController::disable_profile_window() {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->setEnabled(false);
        }
    });
}

void ProfileController::enable_profile_window() {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->setEnabled(true);
        }
    });
}

void ProfileController::enable_profile_windows(bool enabled) {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->setEnabled(enabled);
        }
        if (m_profile_window) {
            m_profile_window->setEnabled(enabled);
        }
    });
}

// ---- the rename dialog ----

void ProfileController::show_rename_dialog(const std::string& name) {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->show_rename_dialog(to_qt(name));
        }
    });
}

void ProfileController::show_import_dialog(const ProfileImportDialog& dialog) {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->show_import_dialog(dialog);
        }
    });
}

// The import dialog has no closing call of its own here; it is closed through the window's
// close_rename_dialog.
void ProfileController::close_import_dialog() {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->close_rename_dialog();
        }
    });
}

void ProfileController::show_rename_mode() {
    on_ui([&] {
        if (m_profile_window) {
            m_profile_window->show_rename_mode();
        }
    });
}

// ---- the start screen ----

void ProfileController::hide_start_screen() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->hide();
        }
    });
}

void ProfileController::rearm_profile_choice_refresh() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->rearm_profile_choice_refresh();
        }
    });
}

void ProfileController::clear_profile_choice_selection() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->clear_profile_choice_selection();
        }
    });
}

void ProfileController::show_profile_choice(const std::vector<std::string>& items,
                                            std::optional<std::size_t> chosen) {
    on_ui([&] {
        if (!m_start_screen) {
            return;
        }
        // texts and items have the same length and order, so the chosen index fits both the
        // displayed strings and the original ones.
        QStringList texts;
        for (const std::string& item : items) {
            texts.push_back(QString::fromStdString(item));
        }
        m_start_screen->show_profile_choice(texts, items, chosen);
    });
}

// Besides the start screen this also turns the profile list back on, the two things begin_switch
// turned off. Progress and taskbar state are left alone.
void ProfileController::enable_start_screen() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->setEnabled(true);
        }
        if (m_profile_window) {
            m_profile_window->enable_profile_list(true);
        }
    });
}

// ---- the mod editor ----

void ProfileController::edit_profile() {
    // The signal is emitted inside the UI step, so directly connected slots run on the UI thread
    // even when the request came from a worker. The three methods below do the same.
    on_ui([&] { emit edit_profile_requested(); });
}

void ProfileController::edit_new_profile() {
    on_ui([&] { emit new_profile_edit_requested(); });
}

void ProfileController::start_profile_name_marker() {
    on_ui([&] { emit profile_name_marker_requested(); });
}

void ProfileController::open_skin_section() {
    on_ui([&] { emit skin_section_requested(); });
}

// ---- the progress of a switch ----

void ProfileController::set_progress_maximum(std::int64_t bytes) {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->set_download_maximum(bytes);
        }
    });
}

// Starts from a zero progress without giving a maximum; begin_worker_progress supplies one once
// the number of steps is known.
void ProfileController::begin_switch() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->setEnabled(false);
            m_start_screen->set_switch_progress(0, std::nullopt);
            m_start_screen->set_taskbar_state(TaskbarProgress::State::normal);
        }
        if (m_profile_window) {
            m_profile_window->enable_profile_list(false);
        }
    });
}

// Clears the progress display but does not enable the start screen, since the worker's part may
// still follow.
void ProfileController::end_selection_progress() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->set_taskbar_state(TaskbarProgress::State::none);
            m_start_screen->set_switch_progress(0, std::nullopt);
        }
    });
}

void ProfileController::begin_worker_progress(std::size_t maximum) {
    on_ui([&] {
        if (m_start_screen) {
            // The selection step took the taskbar progress off; the worker's steps show again.
            m_start_screen->set_switch_progress(0, maximum);
            m_start_screen->set_taskbar_state(TaskbarProgress::State::normal);
            m_start_screen->show_download_progress();
            // Disabled again here, so the screen is locked during the worker's part even if it was
            // enabled in between.
            m_start_screen->setEnabled(false);
        }
    });
}

// Takes an increment and not a total, counted against the maximum from begin_worker_progress.
void ProfileController::advance_progress(std::size_t step) {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->advance_switch_progress(step);
        }
    });
}

// Undoes what begin_switch set on both windows. The skin count goes to both of them, the mod count
// to the profile window alone.
void ProfileController::finish_switch(std::size_t mods, std::size_t skins) {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->setEnabled(true);
            m_start_screen->set_switch_progress(0, std::nullopt);
            // The switch is over: a progress left on the taskbar would read as work still going.
            m_start_screen->set_taskbar_state(TaskbarProgress::State::none);
            m_start_screen->show_skin_counter(skins);
        }
        if (m_profile_window) {
            m_profile_window->enable_profile_list(true);
            m_profile_window->show_counters(mods, skins);
        }
    });
}

// Resets the progress value alone; the taskbar state and the enabled state of the windows stay as
// they are, which sets it apart from finish_switch.
void ProfileController::reset_progress() {
    on_ui([&] {
        if (m_start_screen) {
            m_start_screen->set_switch_progress(0, std::nullopt);
        }
    });
}

}  // namespace vorlix::gui
