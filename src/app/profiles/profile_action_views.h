/*
 * Declares the adapter between the profile logic and the application. One object implements the
 * four view interfaces, so the same instance can be passed wherever the logic expects any of them.
 * It keeps two references and no state of its own, and its calls end either in the front end or in
 * the workflow actions.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "profiles/profile_archive.h"
#include "profiles/profile_switching.h"
#include "profiles/profile_transfer.h"
#include "profiles/start_screen.h"

namespace vorlix {

// Declarations are enough because the class only holds references; the source file includes the
// full types to call them.
class ProfileActions;
class ProfileView;

// The views that the profile logic of profiles/ calls: the steps it shows go to the front end's
// ProfileView, the steps that are workflow (switch, start the game, finish an import, make a name
// current) to the actions.
class ProfileActionViews : public StartScreenView,
                           public ProfileImportView,
                           public ProfileSwitchView,
                           public ProfileExportView {
public:
    // Only binds the references and calls neither object, so it may run before they are ready for
    // use. Both must outlive this object.
    ProfileActionViews(ProfileActions& actions, ProfileView& view)
        : m_actions(actions), m_view(view) {}

    // Shared by the views.
    void show_message(const std::string& text) override;
    // A single override serves every base that declares the same function, so the behaviour cannot
    // differ by the interface it is called through.
    void select_entry(std::optional<std::size_t> index) override;
    void set_profile_name(const std::string& name) override;
    void rearm_profile_choice_refresh() override;
    void start_game() override;
    void edit_profile() override;

    // ProfileStoreView / StartScreenView
    void hide_start_screen() override;
    void edit_new_profile() override;
    // One of the workflow steps among the start screen's calls; it ends in the actions, as does
    // run_profile_switching.
    void switch_to_selected() override;
    void clear_profile_choice_selection() override;
    void start_profile_name_marker() override;
    void open_skin_section() override;
    void show_profile_choice(const std::vector<std::string>& items,
                             std::optional<std::size_t> chosen) override;
    void run_profile_switching(const std::string& profile) override;

    // ProfileImportView
    std::optional<std::filesystem::path> choose_import_file() override;
    void show_import_dialog(const ProfileImportDialog& dialog) override;
    void close_import_dialog() override;
    void show_rename_mode() override;
    void enable_profile_window() override;
    void reset_progress() override;

    // ProfileSwitchView
    void set_progress_maximum(std::int64_t bytes) override;
    void play_sound(const std::filesystem::path& sound) override;
    void begin_switch() override;
    void show_profile_counters(std::size_t mods, std::size_t skins) override;
    void end_selection_progress() override;
    void enable_start_screen() override;
    void begin_worker_progress(std::size_t maximum) override;
    void advance_progress(std::size_t step) override;
    void finish_switch(std::size_t mods, std::size_t skins) override;
    // An import's end arrives among the switch steps, with the flag passed on to the actions.
    void finish_profile_import(bool switched) override;
    // Lets logic on another thread hand a step to the user-interface thread; whatever the step
    // captures by reference must still exist when it runs.
    void run_on_ui_thread(const std::function<void()>& step) override;

    // ProfileExportView
    std::optional<std::filesystem::path> choose_export_file(
        const std::string& proposed_name) override;

private:
    // Neither object is owned. Being references, they cannot be exchanged later, so another front
    // end view needs a new adapter.
    ProfileActions& m_actions;
    ProfileView& m_view;
};

}  // namespace vorlix
