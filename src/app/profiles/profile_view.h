#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/confirmation.h"
#include "profiles/profile_transfer.h"

namespace vorlix {

// What the profile actions show: the start screen, the profile window, the rename dialog, the
// file dialogs and the progress of a switch. A front end implements it; every call is one step on
// its user-interface thread, and a call made from background work reaches that thread through
// run_on_ui_thread. The decisions (which profile is current, what to switch to, when) are the
// actions' own; a front end only shows them.
class ProfileView : public ConfirmationView {
public:
    virtual ~ProfileView() = default;

    // ---- running the work ----
    // Runs `work` off the user-interface thread where the front end has one (a console runs it
    // inline). The actions catch what it throws; it ends before the front end goes away.
    virtual void run_in_background(std::function<void()> work) = 0;
    // Runs `step` on the user-interface thread and returns once it has run (inline when called
    // there already).
    virtual void run_on_ui_thread(const std::function<void()>& step) = 0;

    // ---- what the windows hold ----
    // The profile window's highlighted entry.
    virtual std::optional<std::size_t> selected_entry() = 0;

    // ---- messages and questions ----
    virtual void show_message(const std::string& text) = 0;
    virtual void play_sound(const std::filesystem::path& sound) = 0;
    // The open dialog for a profile archive; nothing when the player cancels.
    virtual std::optional<std::filesystem::path> choose_import_file() = 0;
    // The save dialog for a profile archive with `proposed_name` filled in; nothing when the
    // player cancels.
    virtual std::optional<std::filesystem::path> choose_export_file(
        const std::string& proposed_name) = 0;

    // ---- the profile window ----
    // The list's items from the run's profile list, `index` highlighted (nothing: none).
    virtual void select_entry(std::optional<std::size_t> index) = 0;
    // The list's items again, the highlight where it is: an action changed the run's list.
    virtual void refresh_profile_list() = 0;
    virtual void show_profile_counters(std::size_t mods, std::size_t skins) = 0;
    // The profile window refuses clicks while an export runs; enable_profile_window gives it back.
    virtual void disable_profile_window() = 0;
    virtual void enable_profile_window() = 0;
    // The start screen and the profile window refuse clicks (false) while a preset's archive
    // downloads, and take them again (true).
    virtual void enable_profile_windows(bool enabled) = 0;

    // ---- the rename dialog ----
    // Rename mode with the field holding `name`.
    virtual void show_rename_dialog(const std::string& name) = 0;
    // Import mode as `dialog` describes it; the profile window disabled.
    virtual void show_import_dialog(const ProfileImportDialog& dialog) = 0;
    virtual void close_import_dialog() = 0;
    // Back in rename mode without showing the dialog.
    virtual void show_rename_mode() = 0;

    // ---- the start screen ----
    virtual void hide_start_screen() = 0;
    virtual void rearm_profile_choice_refresh() = 0;
    virtual void clear_profile_choice_selection() = 0;
    virtual void show_profile_choice(const std::vector<std::string>& items,
                                     std::optional<std::size_t> chosen) = 0;
    // The vanilla game is in place: the start screen (and the profile list) take clicks again.
    virtual void enable_start_screen() = 0;

    // ---- the mod editor ----
    // "Edit Profile": the mod editor opens for the current profile.
    virtual void edit_profile() = 0;
    // The mod editor opens with its "Profile Name" field empty and enabled.
    virtual void edit_new_profile() = 0;
    virtual void start_profile_name_marker() = 0;
    // The mod editor on its SKINS section.
    virtual void open_skin_section() = 0;

    // ---- the progress of a switch (ProfileSwitchView's steps of the same names) ----
    virtual void set_progress_maximum(std::int64_t bytes) = 0;
    virtual void begin_switch() = 0;
    virtual void end_selection_progress() = 0;
    virtual void begin_worker_progress(std::size_t maximum) = 0;
    virtual void advance_progress(std::size_t step) = 0;
    virtual void finish_switch(std::size_t mods, std::size_t skins) = 0;
    // The start screen's first progress bar at 0.
    virtual void reset_progress() = 0;
};

}  // namespace vorlix
