#pragma once

#include <cstddef>
#include <string>

#include "core/external_apps.h"

namespace vorlix {

struct AppState;

// Where the external applications list is shown: the settings window's two lists, and the mod
// editor's drop-down with its "open" button (hidden while it has no names).
class ExternalAppsView {
public:
    virtual ~ExternalAppsView() = default;

    virtual void show_settings_apps(const ExternalApps& apps) = 0;
    virtual void show_editor_apps(const ExternalApps& apps) = 0;
};

// 3rdparty.txt into the state's list (a missing file is an empty list), shown in both places.
// A file that cannot be read logs "ERROR: " + the reason and shows the list as it was.
void load_external_apps_list(AppState& state, ExternalAppsView& view);

// "add": a name and an executable's path (both trimmed, neither empty, or nothing happens) become
// one more pair at the end of the list, which is shown and saved. True when it was added.
bool add_external_app(AppState& state, const std::string& name, const std::string& path,
                      ExternalAppsView& view);

// "delete selected": the name at `index` and its path leave the list, which is shown and saved;
// an index past the list does nothing.
void remove_external_app(AppState& state, std::size_t index, ExternalAppsView& view);

// Writes the list to 3rdparty.txt; fewer than a name and its path written hides the mod
// editor's drop-down and "open". Failures are ignored: the lists keep what they show.
void save_external_apps_list(AppState& state, ExternalAppsView& view);

}  // namespace vorlix
