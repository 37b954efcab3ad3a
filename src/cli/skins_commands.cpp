#include "cli/skins_commands.h"

#include <algorithm>
#include <iostream>

#include "app/app_startup_hooks.h"
#include "cli/command_line.h"
#include "cli/console_skin_views.h"
#include "core/file_ops.h"
#include "net/keep_alive.h"
#include "platform/error.h"
#include "skins/skin_browser.h"
#include "skins/skin_collection.h"

namespace vorlix::cli {
namespace {

bool is_installed(const SkinContext& context, const std::string& skin) {
    try {
        return local_file_size(context.installed_skin_path(skin)) >= 0;
    } catch (const Error&) {
        return false;  // a name that cannot name a file is never installed
    }
}

int list_skins(CliSession& session) {
    const SkinContext context = skin_context(session.state());
    for (const SkinRecord& record : skin_records(session.state().skin_catalog)) {
        std::cout << record.country << '\t' << record.skin_class << '\t'
                  << display_name(record.tank_name) << '\t' << display_name(record.skin_name)
                  << '\t' << (is_installed(context, record.skin_name) ? "installed" : "-") << '\n';
    }
    std::cout.flush();
    return k_done;
}

enum class SkinSwitchAction { install, remove };

// The skin browser with the named skin selected: the country and class of its catalog record
// clicked (which lists that server folder), then the skin's item.
class SkinSelection {
public:
    SkinSelection(CliSession& session, const SkinContext& context)
        : m_session(session),
          m_keep_alive(session.state().connections.main,
                       session.state().data.path(local_files::k_keep_alive_probe), session.view()),
          m_view(context, session.state().connections.main, session.errors()),
          m_browser(context, session.state().skin_catalog, session.state().connections.main,
                    m_keep_alive, session.state().mode.base_dir, m_view) {
        m_view.attach(m_browser);
    }

    SkinBrowser& browser() { return m_browser; }

    bool select(const std::string& skin) {
        const std::vector<SkinRecord> records =
            records_of_skin(m_session.state().skin_catalog, skin);
        for (auto record = records.rbegin(); record != records.rend(); ++record) {
            if (record->country_index() && record->class_index()) {
                m_browser.country_click(record->country_index());
                m_browser.class_click(record->class_index());
                return select_listed(skin);
            }
        }
        m_session.show_message("No skin named " + skin + " in the skin catalog");
        return false;
    }

private:
    bool select_listed(const std::string& skin) {
        const std::vector<std::string>& listed = m_browser.skins();
        const auto found = std::find(listed.begin(), listed.end(), skin);
        if (found == listed.end()) {
            m_session.show_message("The server's skin folder has no skin " + skin);
            return false;
        }
        m_browser.skin_list_click(static_cast<std::size_t>(found - listed.begin()));
        return true;
    }

    CliSession& m_session;
    net::KeepAlive m_keep_alive;
    ConsoleSkinView m_view;
    SkinBrowser m_browser;
};

// The switch picture on each named skin: Install skin, or remove skin.
int switch_skins(CliSession& session, const std::vector<std::string>& names,
                 SkinSwitchAction action) {
    const SkinContext context = skin_context(session.state());
    bool done = true;
    for (const std::string& skin : names) {
        try {
            SkinSelection selection(session, context);
            if (!selection.select(skin)) {
                done = false;
                continue;
            }
            if (action == SkinSwitchAction::install) {
                selection.browser().install_skin();
            } else {
                selection.browser().remove_skin();
            }
            const bool wanted = action == SkinSwitchAction::install;
            done = is_installed(context, skin) == wanted && done;
        } catch (const Error& error) {
            session.show_message(error.what());
            done = false;
        }
    }
    return done ? k_done : k_failed;
}

// "Manage Skins", then "Delete ALL Skins from WoT" in the collection window.
int remove_all_skins(CliSession& session) {
    const SkinContext context = skin_context(session.state());
    ConsoleSkinView view(context, session.state().connections.main, session.errors());
    SkinCollection collection(context, view);
    try {
        collection.fill();
        collection.delete_all();
    } catch (const Error& error) {
        session.show_message(error.what());
        return k_failed;
    }
    return k_done;
}

}  // namespace

void check_skins_usage(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        throw UsageError("skins needs list, install, remove or remove-all");
    }
    const std::string& what = arguments.front();
    if ((what == "list" || what == "remove-all") && arguments.size() == 1) {
        return;
    }
    if ((what == "install" || what == "remove") && arguments.size() > 1) {
        return;
    }
    throw UsageError(what == "install" || what == "remove" ? "skins " + what + " needs skin names"
                                                           : "unknown skins command " + what);
}

int run_skins_command(CliSession& session, const std::vector<std::string>& arguments) {
    const std::string& what = arguments.front();
    const std::vector<std::string> names(arguments.begin() + 1, arguments.end());
    if (what == "list") {
        return list_skins(session);
    }
    if (what == "remove-all") {
        return remove_all_skins(session);
    }
    return switch_skins(session, names,
                        what == "install" ? SkinSwitchAction::install : SkinSwitchAction::remove);
}

}  // namespace vorlix::cli
