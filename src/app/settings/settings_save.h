#pragma once

#include <string>

#include "app/settings/external_apps_list.h"
#include "core/local_settings.h"

namespace vorlix {

struct AppState;

// What saving the settings shows.
class SettingsSaveView : public ExternalAppsView {
public:
    virtual void show_message(const std::string& text) = 0;
    // The game directory was missing at start: the start screen and the settings window hide,
    // `message` is shown, and the program ends.
    virtual void end_program_for_restart(const std::string& message) = 0;
    // The news choice takes effect on save: the news loaded, or the news window closed.
    virtual void load_news() {}
    virtual void close_news() {}
};

// The settings window's "Save": the external applications list is saved (its failures ignored),
// then the settings. False when the game directory does not exist ("Not valid WoT Directory") or
// the settings could not be written (the failure's message): nothing more is done and the
// window stays open. Saved, the state takes the game directory, the news are loaded when "Enable
// news Windows by startup" is ticked (else their window closes), and a run that started without
// one ends ("vorlix restart is needed").
bool save_settings(AppState& state, const LocalSettingsValues& values, SettingsSaveView& view);

// The beta box's click: ticked writes BetaUpdate.txt ("BetaGen"), unticked deletes it. The next
// start acts on it. A failure is shown as a message.
void switch_beta_mode(AppState& state, bool on, SettingsSaveView& view);

// The game directory for a folder chosen in the browse dialog: every "res_mods", "mods",
// "win32" and "win64" that follows a separator is cut out of the text, in that order, so that
// picking the game's mods or win64 folder still yields the game itself. The cut works on the
// text alone: in ".../modsgames" the "/mods" goes too.
std::string game_directory_from_chosen_folder(std::string folder);

}  // namespace vorlix
