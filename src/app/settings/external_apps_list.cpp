/*
 * Keeps the user's external applications as two parallel lists, names and paths, in the program
 * state. Adding or removing changes the state first, then shows it in both places and writes the
 * file. Saving also decides whether the mod editor gets the list or an empty one, so it runs after
 * the general display.
 */
#include "app/settings/external_apps_list.h"

#include <string_view>

#include "app/app_state.h"
#include "platform/error.h"

namespace vorlix {
namespace {

// Returns an empty string for blank input. For "  a b " the first kept index is 2 and the last is
// 4, so 4 - 2 + 1 = 3 characters remain and the inner blank survives.
std::string trimmed(std::string_view text) {
    constexpr std::string_view k_blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(k_blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(k_blanks) - first + 1));
}

void show_everywhere(const ExternalApps& apps, ExternalAppsView& view) {
    view.show_settings_apps(apps);
    view.show_editor_apps(apps);
}

}  // namespace

void load_external_apps_list(AppState& state, ExternalAppsView& view) {
    try {
        // When loading throws, the assignment does not take place, so the previous list is what
        // gets shown below.
        state.external_apps = load_external_apps(state.data.path(local_files::k_external_apps));
    } catch (const Error& error) {
        state.log.add_log_line(std::string("ERROR: ") + error.what());
    }
    show_everywhere(state.external_apps, view);
}

bool add_external_app(AppState& state, const std::string& name, const std::string& path,
                      ExternalAppsView& view) {
    std::string app_name = trimmed(name);
    std::string app_path = trimmed(path);
    if (app_name.empty() || app_path.empty()) {
        return false;
    }
    // Pairs belong together by index. With 3 names and 2 paths, the resize adds an empty path, and
    // the new name and path both land at index 3; surplus paths would be cut off.
    ExternalApps& apps = state.external_apps;
    // A name left without a path by an odd file would otherwise take this path.
    apps.paths.resize(apps.names.size());
    apps.names.push_back(std::move(app_name));
    apps.paths.push_back(std::move(app_path));
    show_everywhere(apps, view);
    save_external_apps_list(state, view);
    return true;
}

void remove_external_app(AppState& state, std::size_t index, ExternalAppsView& view) {
    // Also covers an empty list, where every index is out of range.
    if (index >= state.external_apps.names.size()) {
        return;
    }
    state.external_apps.remove(index);
    show_everywhere(state.external_apps, view);
    save_external_apps_list(state, view);
}

void save_external_apps_list(AppState& state, ExternalAppsView& view) {
    try {
        const std::size_t lines =
            save_external_apps(state.data.path(local_files::k_external_apps), state.external_apps);
        // One application makes two lines, a name and a path, so an empty list gives fewer than 2
        // and the editor receives no names. This comes after the write, so a failed save leaves
        // the editor's display alone.
        view.show_editor_apps(lines < 2 ? ExternalApps{} : state.external_apps);
    } catch (const Error&) {
        // Saving the list ignores its failures; the lists keep what they show.
    }
}

}  // namespace vorlix
