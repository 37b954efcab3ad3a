#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/text_list.h"
#include "skins/skin_catalog.h"
#include "skins/skin_install.h"

namespace vorlix {

namespace net {
class FtpConnection;
class KeepAlive;
}  // namespace net

inline constexpr std::string_view k_all_tanks_item = "ALL";

// The install switch picture.
enum class SkinSwitch { cleared, installed, not_installed };

// The SKINS section of the mod editor as the browser changes it. Every call is one step on the
// user-interface thread; list texts are UTF-8 ready to show, and the browser refers to items by
// their position in the list it last showed.
class SkinBrowserView {
public:
    virtual ~SkinBrowserView() = default;
    // The country and class lists.
    virtual void enable_selection_panel(bool enabled) = 0;
    // The big preview and the three thumbnails.
    virtual void clear_previews() = 0;
    // "Use this Switch to enable or disable a Skin".
    virtual void set_switch_hint_visible(bool visible) = 0;
    // "Add a new Skin", the player's own upload.
    virtual void set_add_skin_visible(bool visible) = 0;
    virtual void show_info_labels(const SkinInfoLabels& labels) = 0;
    // The tank filter's items, "ALL" first; the filter is disabled until enable_tank_filter.
    virtual void show_tank_filter(const std::vector<std::string>& items) = 0;
    virtual void enable_tank_filter() = 0;
    // A selection made here is no player's choice: it must not call tank_filter_change.
    virtual void select_tank_filter(std::size_t index) = 0;
    // The skin list's items in list order (the list is sorted); empty clears it.
    virtual void show_skin_list(const std::vector<std::string>& items) = 0;
    // Like select_tank_filter, no click: the browser runs skin_list_click itself.
    virtual void select_skin(std::size_t index) = 0;
    virtual void show_switch(SkinSwitch picture) = 0;
    // Skin admin mode: the administration fields for the selected skin.
    virtual void fill_admin_fields(const std::string& skin) = 0;
    // Starts the media worker fetch_skin_media for the selected skin.
    virtual void start_media_download(const std::string& skin) = 0;
    virtual void enable_mod_editor(bool enabled) = 0;
    // The mod editor's second progress bar goes to 0.
    virtual void reset_install_progress() = 0;
    // Starts the worker install_skin_files on the job (the mod editor is disabled and
    // the keep-alive timer stopped by then).
    virtual void start_skin_install(const SkinInstallJob& job) = 0;
    // The start screen's skin counter: the "//Skins:" caption + the count.
    virtual void set_installed_skins_count(std::size_t count) = 0;
};

// The skin browser's state and its user-interface steps; runs on the user-interface thread.
// The switch steps throw vorlix::Error for a file they cannot change (Fav.skin unreadable, a
// listed name that cannot name a file), with the mod editor enabled again; the front end shows
// the message.
// The skin list shows what the server folder holds, catalog or not; the catalog supplies the tank
// filter and the tank of a skin. Server transfers use the main connection, which is in the server
// base directory between steps.
class SkinBrowser {
public:
    SkinBrowser(const SkinContext& context, const TextList& catalog, net::FtpConnection& main,
                net::KeepAlive& keep_alive, std::string base_dir, SkinBrowserView& view);

    // A click on the country or class list; nothing means the list has no selection.
    void country_click(std::optional<std::size_t> country);
    void class_click(std::optional<std::size_t> skin_class);

    // Lists the selected country and class folder of the server (without ".", ".." and "IMG")
    // with the keep-alive timer stopped, rebuilds the tank filter and selects the first skin. A
    // folder that cannot be listed gives an empty list and cleared pictures, without a message.
    void load_skin_list();

    // Index 0 ("ALL") lists the folder again; any other shows the catalog's skins of that tank
    // from every folder.
    void tank_filter_change(std::size_t index);

    // A click on the skin list (nothing: no selection). Starts the media worker unless it is
    // busy and shows the switch picture.
    void skin_list_click(std::optional<std::size_t> index);

    // The switch picture: Install skin when the selected skin is not installed, else remove it.
    void switch_click();
    // Install skin: one skin per tank, then the install worker (start_skin_install). The server
    // folder is the selected country and class, or, in a tank's list, the skin's catalog record.
    void install_skin();
    // Remove skin: the game file and the Fav.skin line go, the caches stay.
    void remove_skin();
    // The install worker's last step: the skin into Fav.skin, the counter, the switch picture
    // and previews refreshed (skin list click again), the mod editor enabled.
    void add_to_favourites(const std::string& skin);

    // The info labels after the media of the selected skin are in place (the media worker).
    void set_info_labels(const SkinInfoLabels& labels);

    const std::optional<std::size_t>& selected_country() const { return m_country; }
    const std::optional<std::size_t>& selected_class() const { return m_class; }
    // The selected skin's name bytes; empty when none is selected.
    const std::string& selected_skin() const { return m_selected_skin; }
    // What the "Skin creator: " label opens; empty means nothing.
    const std::string& source_link() const { return m_source_link; }
    // The skin list's names (bytes) in list order.
    const std::vector<std::string>& skins() const { return m_skins; }
    const std::vector<std::string>& tank_filter() const { return m_tanks; }

    // Set by the media worker while it runs, so that a click does not start a second one.
    bool media_busy() const { return m_media_busy; }
    void set_media_busy(bool busy) { m_media_busy = busy; }

private:
    void list_click(std::optional<std::size_t> clicked, const std::optional<std::size_t>& other);
    void show_skins(std::vector<std::string> names);
    // Nothing when the selected name cannot name a file.
    std::optional<bool> selected_skin_installed() const;
    void show_switch_of_selected();
    std::optional<SkinInstallJob> selected_job() const;

    const SkinContext& m_context;
    const TextList& m_catalog;
    net::FtpConnection& m_main;
    net::KeepAlive& m_keep_alive;
    std::string m_base_dir;
    SkinBrowserView& m_view;

    std::optional<std::size_t> m_country;
    std::optional<std::size_t> m_class;
    std::vector<std::string> m_tanks;
    std::vector<std::string> m_skins;
    // Whether m_skins is a tank's list (skins of any folder) rather than the selected folder's.
    bool m_tank_list = false;
    std::optional<std::size_t> m_selected_index;
    std::string m_selected_skin;
    std::string m_source_link;
    bool m_media_busy = false;
};

}  // namespace vorlix
