/*
 * Forwards each call the profile logic makes on its views to one of two receivers. Steps that only
 * show something or ask the player go to the front end's ProfileView, while steps that carry the
 * workflow on go to ProfileActions. Nothing is stored, converted or caught here, so results and
 * exceptions pass straight back to the calling logic.
 */
#include "app/profiles/profile_action_views.h"

#include "app/profiles/profile_actions.h"
#include "app/profiles/profile_view.h"

namespace vorlix {

void ProfileActionViews::show_message(const std::string& text) {
    m_view.show_message(text);
}

void ProfileActionViews::select_entry(std::optional<std::size_t> index) {
    m_view.select_entry(index);
}

// Goes to the actions rather than the view, because making a name current is more than showing it.
void ProfileActionViews::set_profile_name(const std::string& name) {
    m_actions.set_profile_name(name);
}

void ProfileActionViews::rearm_profile_choice_refresh() {
    m_view.rearm_profile_choice_refresh();
}

// Control enters ProfileActions from inside the profile logic's own call; the logic resumes once
// the action returns. The other calls on m_actions nest in the same way.
void ProfileActionViews::start_game() {
    m_actions.start_game();
}

void ProfileActionViews::edit_profile() {
    m_view.edit_profile();
}

void ProfileActionViews::hide_start_screen() {
    m_view.hide_start_screen();
}

void ProfileActionViews::edit_new_profile() {
    m_view.edit_new_profile();
}

// Takes no index: which entry is selected is left to the actions to find out.
void ProfileActionViews::switch_to_selected() {
    m_actions.switch_to_selected();
}

void ProfileActionViews::clear_profile_choice_selection() {
    m_view.clear_profile_choice_selection();
}

void ProfileActionViews::start_profile_name_marker() {
    m_view.start_profile_name_marker();
}

void ProfileActionViews::open_skin_section() {
    m_view.open_skin_section();
}

void ProfileActionViews::show_profile_choice(const std::vector<std::string>& items,
                                             std::optional<std::size_t> chosen) {
    m_view.show_profile_choice(items, chosen);
}

// The profile is named by the caller here, unlike in switch_to_selected.
void ProfileActionViews::run_profile_switching(const std::string& profile) {
    m_actions.run_profile_switching(profile);
}

// An empty optional is handed on unchanged, so the calling logic has to deal with having no file.
std::optional<std::filesystem::path> ProfileActionViews::choose_import_file() {
    return m_view.choose_import_file();
}

void ProfileActionViews::show_import_dialog(const ProfileImportDialog& dialog) {
    m_view.show_import_dialog(dialog);
}

void ProfileActionViews::close_import_dialog() {
    m_view.close_import_dialog();
}

void ProfileActionViews::show_rename_mode() {
    m_view.show_rename_mode();
}

void ProfileActionViews::enable_profile_window() {
    m_view.enable_profile_window();
}

void ProfileActionViews::reset_progress() {
    m_view.reset_progress();
}

void ProfileActionViews::set_progress_maximum(std::int64_t bytes) {
    m_view.set_progress_maximum(bytes);
}

void ProfileActionViews::play_sound(const std::filesystem::path& sound) {
    m_view.play_sound(sound);
}

void ProfileActionViews::begin_switch() {
    m_view.begin_switch();
}

void ProfileActionViews::show_profile_counters(std::size_t mods, std::size_t skins) {
    m_view.show_profile_counters(mods, skins);
}

void ProfileActionViews::end_selection_progress() {
    m_view.end_selection_progress();
}

void ProfileActionViews::enable_start_screen() {
    m_view.enable_start_screen();
}

void ProfileActionViews::begin_worker_progress(std::size_t maximum) {
    m_view.begin_worker_progress(maximum);
}

void ProfileActionViews::advance_progress(std::size_t step) {
    m_view.advance_progress(step);
}

void ProfileActionViews::finish_switch(std::size_t mods, std::size_t skins) {
    m_view.finish_switch(mods, skins);
}

// The flag passes through untouched; the actions, not the view, finish the import.
void ProfileActionViews::finish_profile_import(bool switched) {
    m_actions.finish_profile_import(switched);
}

// The step is handed on by reference and not run here. When it runs, and whether the caller waits
// for it, is decided by the view's implementation.
void ProfileActionViews::run_on_ui_thread(const std::function<void()>& step) {
    m_view.run_on_ui_thread(step);
}

std::optional<std::filesystem::path> ProfileActionViews::choose_export_file(
    const std::string& proposed_name) {
    return m_view.choose_export_file(proposed_name);
}

}  // namespace vorlix
