#pragma once

#include "app/app_state.h"
#include "app/shell_port.h"

namespace vorlix::gui {

class KeepAliveTimer;
class LiveLogWindow;
class QtSoundPlayer;
class TransferSpeedLabel;
class StartScreenPort;
class ProfileWindowPort;
class SettingsWindowPort;
class BlockedWindowPort;
class ModEditorPort;
class TaskbarProgress;

// The program's windows, as the start-up and the other windows reach them. A window not built
// yet is null; every user of a field checks it. The program owns the windows.
struct Windows {
    LiveLogWindow* live_log = nullptr;
    StartScreenPort* start_screen = nullptr;
    ProfileWindowPort* profile_window = nullptr;
    SettingsWindowPort* settings_window = nullptr;
    BlockedWindowPort* blocked_window = nullptr;
    ModEditorPort* mod_editor = nullptr;
};

// What a window may use for the whole run; everything here outlives every window.
struct ProgramContext {
    AppState& state;
    Windows& windows;
    QtSoundPlayer& sounds;
    KeepAliveTimer& keep_alive;
    TransferSpeedLabel& transfer_speed;
    ShellPort& shell;
    // The progress on the program's taskbar entry; null for windows built without one.
    TaskbarProgress* taskbar = nullptr;
};

}  // namespace vorlix::gui
