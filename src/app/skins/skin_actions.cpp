/*
 * Installs, removes and lists skins without a user clicking through the skin window. switch_skins
 * drives a SkinBrowser through the same clicks a user would make: country, class, skin, then the
 * action. Afterwards it looks at the disk to see whether the action worked. Errors of a single
 * skin become messages, so the rest of the list is still processed. Removing everything goes
 * through SkinCollection and needs a confirmation.
 */
#include "app/skins/skin_actions.h"

#include <algorithm>

#include "app/app_state.h"
#include "core/file_ops.h"
#include "platform/error.h"

namespace vorlix {
namespace {

// Selects the skin in `browser`; false, after a message, when no catalog record or server
// folder has it.
bool select_skin(AppState& state, SkinBrowser& browser, const std::string& skin,
                 SkinActionView& view) {
    const std::vector<SkinRecord> records = records_of_skin(state.skin_catalog, skin);
    // Goes from the last record to the first, so the latest usable one wins. Records without a
    // known country or class are skipped. The first usable record decides: if the server's list
    // lacks the skin, earlier records are not tried.
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (!record->country_index() || !record->class_index()) {
            continue;
        }
        browser.country_click(record->country_index());
        browser.class_click(record->class_index());
        // Read after both clicks, since the list belongs to the chosen country and class.
        const std::vector<std::string>& listed = browser.skins();
        const auto found = std::find(listed.begin(), listed.end(), skin);
        if (found == listed.end()) {
            view.show_message("The server's skin folder has no skin " + skin);
            return false;
        }
        // The browser selects by position, so the iterator is turned into an index into the same
        // list.
        browser.skin_list_click(static_cast<std::size_t>(found - listed.begin()));
        return true;
    }
    view.show_message("No skin named " + skin + " in the skin catalog");
    return false;
}

}  // namespace

SkinContext skin_context(AppState& state) {
    return SkinContext{state.data, state.game_directory, state.game_version,
                       state.log,  state.mode.admin,     state.flags.skin_admin};
}

bool is_skin_installed(const SkinContext& context, const std::string& skin) {
    try {
        // Size 0 still counts as installed; a negative size means no file. An Error while finding
        // out counts as not installed.
        return local_file_size(context.installed_skin_path(skin)) >= 0;
    } catch (const Error&) {
        return false;
    }
}

void InlineSkinActionView::start_skin_install(const SkinInstallJob& job) {
    // The view passes itself on, so the installation reports back to this same object.
    install_skin_files(skin_context(m_state), m_state.connections.main, job, *this);
}

void InlineSkinActionView::add_to_favourites(const std::string& skin) {
    // Favourites are kept through a browser, so this needs one attached beforehand.
    if (m_browser == nullptr) {
        throw Error("no skin browser for the favourites of " + skin);
    }
    m_browser->add_to_favourites(skin);
}

std::vector<SkinOverviewRow> skin_overview(AppState& state) {
    const SkinContext context = skin_context(state);
    std::vector<SkinOverviewRow> rows;
    for (const SkinRecord& record : skin_records(state.skin_catalog)) {
        // One row per catalog record, so a skin recorded twice appears twice; the installed state
        // is looked up on disk by skin name.
        rows.push_back({record.country, record.skin_class, record.tank_name, record.skin_name,
                        is_skin_installed(context, record.skin_name)});
    }
    return rows;
}

bool switch_skins(AppState& state, net::KeepAlive& keep_alive,
                  const std::vector<std::string>& skins, SkinSwitchAction action,
                  SkinActionView& view) {
    const SkinContext context = skin_context(state);
    bool done = true;
    for (const std::string& skin : skins) {
        try {
            // Each skin gets a new browser, so no selection carries over from the one before.
            // Creating it inside the try block limits a failure to this skin.
            SkinBrowser browser(context, state.skin_catalog, state.connections.main, keep_alive,
                                state.mode.base_dir, view);
            // Must precede the action, which may call back for this browser. The browser ends with
            // this pass of the loop, so the view must not use it later.
            view.attach(browser);
            if (!select_skin(state, browser, skin, view)) {
                done = false;
                continue;
            }
            if (action == SkinSwitchAction::install) {
                browser.install_skin();
            } else {
                browser.remove_skin();
            }
            // Success means that the disk matches the request: installed after an install, absent
            // after a removal. The "&& done" keeps an earlier failure, so one failed skin makes
            // the whole result false, while an empty list gives true.
            done =
                is_skin_installed(context, skin) == (action == SkinSwitchAction::install) && done;
        } catch (const Error& error) {
            view.show_message(error.what());
            done = false;
        }
    }
    return done;
}

bool delete_all_skins(const AppState& state, SkinCollection& collection, ConfirmationView& view) {
    std::string names;
    for (const std::string& item : collection.items()) {
        // The items "a" and "b" give "a, b", and the question then reads "Delete all 2 installed
        // skins from World of Tanks (a, b)?". Without items the brackets are left out.
        names += (names.empty() ? "" : ", ") + item;
    }
    const std::string message =
        "Delete all " + std::to_string(collection.items().size()) +
        " installed skins from World of Tanks" + (names.empty() ? "" : " (" + names + ")") +
        "? The list of favourite skins goes too; the downloaded skins stay on this computer.";
    // A refusal returns before anything is deleted.
    if (!confirm_deletion(state, view, message, "Delete ALL Skins from WoT")) {
        return false;
    }
    collection.delete_all();
    return true;
}

bool remove_all_skins(AppState& state, SkinActionView& view) {
    const SkinContext context = skin_context(state);
    SkinCollection collection(context, view);
    try {
        // Has to run before the question, which counts and names the collection's items. False
        // covers both a refusal and an Error; the latter also shows a message.
        collection.fill();
        return delete_all_skins(state, collection, view);
    } catch (const Error& error) {
        view.show_message(error.what());
        return false;
    }
}

}  // namespace vorlix
