/*
 * Turns clicks on the country, class, tank and skin lists into a skin list, a selected skin and
 * the state of its switch. A folder's list comes from the server over the main connection, a
 * tank's list from the catalog; both end in show_skins, which drops the old selection, and
 * skin_list_click sets a new one. The switch then removes the selected skin at once or hands an
 * install job to a worker, after which add_to_favourites finishes the install. Steps that use the
 * main connection stop the keep-alive timer first and expect to start in the base directory.
 */
#include "skins/skin_browser.h"

#include <algorithm>

#include "core/file_ops.h"
#include "core/paths.h"
#include "net/ftp_connection.h"
#include "net/keep_alive.h"
#include "platform/error.h"

namespace vorlix {
namespace {

constexpr std::size_t k_archive_extension_length = 4;  // ".zip"

bool is_listed_skin_entry(const std::string& name) {
    return name != "." && name != ".." && name != "IMG";
}

}  // namespace

SkinBrowser::SkinBrowser(const SkinContext& context, const TextList& catalog,
                         net::FtpConnection& main, net::KeepAlive& keep_alive, std::string base_dir,
                         SkinBrowserView& view)
    : m_context(context),
      m_catalog(catalog),
      m_main(main),
      m_keep_alive(keep_alive),
      m_base_dir(std::move(base_dir)),
      m_view(view) {}

// An index past the end of the table counts as no selection, so the indexes kept in m_country and
// m_class are valid or absent.
void SkinBrowser::country_click(std::optional<std::size_t> country) {
    m_country = country && *country < k_skin_countries.size() ? country : std::nullopt;
    list_click(m_country, m_class);
}

void SkinBrowser::class_click(std::optional<std::size_t> skin_class) {
    m_class = skin_class && *skin_class < k_skin_classes.size() ? skin_class : std::nullopt;
    list_click(m_class, m_country);
}

// The previews, hint and add button are reset even when one of the two lists has no selection; the
// folder is read only when both have one.
void SkinBrowser::list_click(std::optional<std::size_t> clicked,
                             const std::optional<std::size_t>& other) {
    m_view.clear_previews();
    m_view.set_switch_hint_visible(false);
    m_view.set_add_skin_visible(false);
    if (!clicked || !other) {
        return;
    }
    load_skin_list();
    m_view.set_add_skin_visible(true);
}

void SkinBrowser::load_skin_list() {
    if (!m_country || !m_class) {
        return;
    }
    m_view.enable_selection_panel(false);
    m_keep_alive.stop();
    set_info_labels({});

    // "ALL" takes position 0, so a filter index is also the position in m_tanks, which
    // tank_filter_change relies on.
    m_tanks = {std::string(k_all_tanks_item)};
    for (std::string& tank : tanks_of_folder(m_catalog, *m_country, *m_class)) {
        m_tanks.push_back(std::move(tank));
    }
    m_view.show_tank_filter(display_names(m_tanks));

    m_view.show_switch(SkinSwitch::cleared);
    // Clears the old list and selection before the transfer, so nothing from the previous folder
    // stays selected if listing fails.
    show_skins({});
    std::vector<std::string> names;
    try {
        m_main.change_dir(skin_folder_server_path(*m_country, *m_class));
        for (const std::string& entry : m_main.list()) {
            // The last four characters are cut without looking at them: "A.zip" becomes "A". An
            // entry of four characters or fewer would leave no name and is skipped.
            if (is_listed_skin_entry(entry) && entry.size() > k_archive_extension_length) {
                names.push_back(entry.substr(0, entry.size() - k_archive_extension_length));
            }
        }
        // The other steps expect the base directory. A failure in list() leaves `names` empty, but
        // one in this change back comes after the names are read, and they are still shown.
        m_main.change_dir(m_base_dir);
    } catch (const Error&) {
        m_view.clear_previews();
        try {
            m_main.change_dir(m_base_dir);
        } catch (const Error&) {
            // The keep-alive's reconnect enters the base directory again.
        }
    }
    // Set before the first skin is clicked, so that selected_job takes the folder from the country
    // and class.
    m_tank_list = false;
    show_skins(std::move(names));
    if (!m_skins.empty()) {
        m_view.select_skin(0);
        skin_list_click(0);
    }

    m_view.enable_tank_filter();
    m_keep_alive.start();
    m_view.select_tank_filter(0);
    m_view.enable_selection_panel(true);
}

void SkinBrowser::tank_filter_change(std::size_t index) {
    // An index beyond the filter's items ends here, with an empty list.
    show_skins({});
    if (index == 0) {
        load_skin_list();
        return;
    }
    if (index < m_tanks.size()) {
        m_tank_list = true;
        // Unlike a folder's list, a tank's list opens with no skin selected, so the switch does
        // nothing until one is clicked.
        show_skins(skins_of_tank(m_catalog, m_tanks[index]));
    }
}

// Sorting happens before the names are stored and shown, so a position in the view is the same
// position in m_skins. The selection is dropped because its index belonged to the old list.
void SkinBrowser::show_skins(std::vector<std::string> names) {
    // The list is sorted the way the Windows list box sorts, without regard to letter case.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return fold_path_case(a) < fold_path_case(b);
    });
    m_skins = std::move(names);
    m_selected_index.reset();
    m_selected_skin.clear();
    m_view.show_skin_list(display_names(m_skins));
}

// An invalid index leaves the earlier selection in place. While a media worker is busy the
// selection and switch still change, but no download starts for the new skin.
void SkinBrowser::skin_list_click(std::optional<std::size_t> index) {
    if (!index || *index >= m_skins.size()) {
        return;
    }
    if (m_context.skin_admin) {
        m_view.fill_admin_fields(m_skins[*index]);
    }
    m_selected_index = index;
    m_selected_skin = m_skins[*index];
    m_keep_alive.stop();
    if (!m_media_busy) {
        m_view.start_media_download(m_selected_skin);
    }
    show_switch_of_selected();
}

std::optional<bool> SkinBrowser::selected_skin_installed() const {
    try {
        // A file of 0 bytes counts as installed; a negative size does not.
        return local_file_size(m_context.installed_skin_path(m_selected_skin)) >= 0;
    } catch (const Error&) {
        return std::nullopt;  // a listed name that cannot name a file is never installed
    }
}

void SkinBrowser::show_switch_of_selected() {
    // Cleared first, so a name without an answer keeps the cleared picture.
    m_view.show_switch(SkinSwitch::cleared);
    if (const std::optional<bool> installed = selected_skin_installed()) {
        m_view.show_switch(*installed ? SkinSwitch::installed : SkinSwitch::not_installed);
    }
}

void SkinBrowser::switch_click() {
    if (m_selected_skin.empty()) {
        return;
    }
    // A name without an answer takes the install branch, where require_skin_name checks it.
    if (selected_skin_installed().value_or(false)) {
        remove_skin();
    } else {
        install_skin();
    }
}

std::optional<SkinInstallJob> SkinBrowser::selected_job() const {
    if (!m_tank_list) {
        if (!m_country || !m_class) {
            return std::nullopt;
        }
        return SkinInstallJob{*m_country, *m_class, m_selected_skin};
    }
    // A tank's list holds skins of every folder: the skin's own record says where it is.
    const std::vector<SkinRecord> records = records_of_skin(m_catalog, m_selected_skin);
    // Searches from the last record back and takes the first with both indexes: if the last of
    // three lacks a class, the second decides.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (record->country_index() && record->class_index()) {
            return SkinInstallJob{*record->country_index(), *record->class_index(),
                                  m_selected_skin};
        }
    }
    return std::nullopt;
}

void SkinBrowser::install_skin() {
    const std::optional<SkinInstallJob> job =
        m_selected_skin.empty() ? std::nullopt : selected_job();
    if (!job) {
        return;
    }
    m_view.enable_mod_editor(false);
    // The name is checked before the tank's other skins are removed, so a rejected name costs the
    // player no installed skin. On success the mod editor stays disabled until add_to_favourites.
    try {
        require_skin_name(job->skin);
        remove_skins_of_tank(m_context, m_catalog, job->skin);
    } catch (const Error&) {
        m_view.enable_mod_editor(true);
        throw;
    }
    m_view.reset_install_progress();
    m_keep_alive.stop();
    m_view.start_skin_install(*job);
}

void SkinBrowser::remove_skin() {
    if (m_selected_skin.empty()) {
        return;
    }
    // The qualifier is needed because the member of the same name hides the free function. The
    // counter changes only when a count comes back, while the switch is read from disk again
    // either way.
    if (const std::optional<std::size_t> count = vorlix::remove_skin(m_context, m_selected_skin)) {
        m_view.set_installed_skins_count(*count);
    }
    show_switch_of_selected();
}

void SkinBrowser::add_to_favourites(const std::string& skin) {
    m_view.set_installed_skins_count(add_favourite(m_context, skin));
    m_view.show_switch(SkinSwitch::cleared);
    // Refreshes whatever is selected now, which need not be `skin`. With no selection the click
    // does nothing and the switch stays cleared.
    skin_list_click(m_selected_index);
    m_view.enable_mod_editor(true);
}

// Keeps the link in step with the labels shown; load_skin_list passes empty labels to reset both.
void SkinBrowser::set_info_labels(const SkinInfoLabels& labels) {
    m_source_link = labels.source_link;
    m_view.show_info_labels(labels);
}

}  // namespace vorlix
