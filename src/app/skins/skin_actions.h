#pragma once

#include <string>
#include <vector>

#include "skins/skin_browser.h"
#include "skins/skin_catalog.h"
#include "skins/skin_collection.h"
#include "skins/skin_install.h"

namespace vorlix {

namespace net {
class KeepAlive;
}

struct AppState;

// The skin work of a run, made from what the start-up left in the state. Every skin action
// makes its context here.
SkinContext skin_context(AppState& state);

// Whether the skin is installed (its installed-files list exists); a name that cannot name a
// file is never installed.
bool is_skin_installed(const SkinContext& context, const std::string& skin);

// What the skin actions show: the browser's, the install worker's and the collection window's
// steps. start_skin_install runs install_skin_files with this view as its SkinInstallView, in
// place or on a worker; add_to_favourites goes to the browser attached last.
class SkinActionView : public SkinBrowserView, public SkinInstallView, public SkinCollectionView {
public:
    virtual void attach(SkinBrowser& browser) = 0;
};

// One catalog skin as a list of all skins shows it.
struct SkinOverviewRow {
    std::string country;
    std::string skin_class;
    std::string tank_name;
    std::string skin_name;
    bool installed = false;
};

std::vector<SkinOverviewRow> skin_overview(AppState& state);

enum class SkinSwitchAction { install, remove };

// The switch picture on each named skin, in a fresh skin browser: the country and class of its
// last catalog record with both clicked (which lists that server folder), its item, then
// "Install skin" or "remove skin". True when every skin ended as wanted; a skin the catalog or
// the server folder lacks, and a failure, is shown as a message and the next one goes on.
bool switch_skins(AppState& state, net::KeepAlive& keep_alive,
                  const std::vector<std::string>& skins, SkinSwitchAction action,
                  SkinActionView& view);

// "Manage Skins", then "Delete ALL Skins from WoT" in the collection window. False, after the
// failure's message, when a step failed.
bool remove_all_skins(AppState& state, SkinActionView& view);

}  // namespace vorlix
