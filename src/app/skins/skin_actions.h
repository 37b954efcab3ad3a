#pragma once

#include <string>
#include <vector>

#include "app/confirmation.h"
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
class SkinActionView : public SkinBrowserView,
                       public SkinInstallView,
                       public SkinCollectionView,
                       public ConfirmationView {
public:
    virtual void attach(SkinBrowser& browser) = 0;
};

// The skin actions for a front end without widgets: pictures, panels and counters show nothing,
// the install worker runs at once on the calling thread (so an action returns once it has
// ended), and a skin it installed joins the favourites through the browser attached last.
class InlineSkinActionView : public SkinActionView {
public:
    explicit InlineSkinActionView(AppState& state) : m_state(state) {}

    void attach(SkinBrowser& browser) override { m_browser = &browser; }

    void clear_previews() override {}
    void set_installed_skins_count(std::size_t) override {}
    void skin_deleted() override {}
    void enable_selection_panel(bool) override {}
    void set_switch_hint_visible(bool) override {}
    void set_add_skin_visible(bool) override {}
    void show_info_labels(const SkinInfoLabels&) override {}
    void show_tank_filter(const std::vector<std::string>&) override {}
    void enable_tank_filter() override {}
    void select_tank_filter(std::size_t) override {}
    void show_skin_list(const std::vector<std::string>&) override {}
    void select_skin(std::size_t) override {}
    void show_switch(SkinSwitch) override {}
    void fill_admin_fields(const std::string&) override {}
    // The previews are not fetched: nothing shows them.
    void start_media_download(const std::string&) override {}
    void enable_mod_editor(bool) override {}
    void reset_install_progress() override {}
    void start_skin_install(const SkinInstallJob& job) override;
    void set_progress_maximum(std::int64_t) override {}
    void add_to_favourites(const std::string& skin) override;
    void finish_skin_install() override {}
    void show_collection(const std::vector<std::string>&) override {}
    void show_preview(const std::filesystem::path&) override {}

private:
    AppState& m_state;
    SkinBrowser* m_browser = nullptr;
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

// "Delete ALL Skins from WoT" in a filled collection window: asked first, naming the skins that
// go; "No" changes nothing. True when they went. Throws vorlix::Error when a step fails.
bool delete_all_skins(const AppState& state, SkinCollection& collection, ConfirmationView& view);

// "Manage Skins", then "Delete ALL Skins from WoT" in the collection window. False when the
// question was not answered "Yes", or, after the failure's message, when a step failed.
bool remove_all_skins(AppState& state, SkinActionView& view);

}  // namespace vorlix
