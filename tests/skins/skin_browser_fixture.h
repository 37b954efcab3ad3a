/*
 * A test bench for the skin browser and the install worker, with recording views in place of the
 * windows. SkinServerTest supplies the server, folders and log; SkinBrowserTest adds a catalog, a
 * keep-alive, the browser and both views. A test puts archives on the server, fills m_catalog and
 * calls switch_skin. That clicks through the browser, which leaves jobs in RecordingBrowserView,
 * and then runs install_skin_files on them. The worker reports to RecordingInstallView, which
 * hands a new favourite back to the browser. Assertions then read the views' fields, the files on
 * disk and the log.
 */
#pragma once

#include "core/text_list.h"
#include "net/keep_alive.h"
#include "net/session_view.h"
#include "skins/skin_browser.h"
#include "skins/skin_catalog.h"
#include "skins/skin_install.h"

#include <gtest/gtest.h>

#include "skin_server_test.h"
#include "zip_builder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorlix::test {

// KeepAlive needs a session view to be built; the tests ask nothing of it, so its calls vanish
// here.
struct SilentSessionView : net::SessionView {
    void log(const std::string&) override {}
    void show_log() override {}
    void show_message(const std::string&) override {}
    void close_start_screen() override {}
};

// Records what the browser shows; start_skin_install runs the worker at once, on this thread,
// with the install view below, so a test sees the whole switch in one call.
struct RecordingBrowserView : SkinBrowserView {
    void enable_selection_panel(bool enabled) override { panel_enabled = enabled; }
    void clear_previews() override { ++previews_cleared; }
    void set_switch_hint_visible(bool) override {}
    void set_add_skin_visible(bool visible) override { add_skin_visible = visible; }
    void show_info_labels(const SkinInfoLabels& shown) override { labels = shown; }
    void show_tank_filter(const std::vector<std::string>& items) override { tanks = items; }
    void enable_tank_filter() override { tank_filter_enabled = true; }
    void select_tank_filter(std::size_t index) override { selected_tank = index; }
    // A new list drops the recorded selection, so a selected_skin seen afterwards was set after
    // this list was shown. A listing that selects nothing leaves it empty.
    void show_skin_list(const std::vector<std::string>& items) override {
        skins = items;
        selected_skin.reset();
        // The flag can go from true to false but not back: one listing shown while the keep-alive
        // is enabled fails the test, even if later listings are in order. A null keep_alive counts
        // as a failure too.
        keep_alive_stopped_while_listing =
            keep_alive_stopped_while_listing && keep_alive && !keep_alive->enabled();
    }
    void select_skin(std::size_t index) override { selected_skin = index; }
    void show_switch(SkinSwitch picture) override { switch_picture = picture; }
    void fill_admin_fields(const std::string&) override {}
    void start_media_download(const std::string& skin) override { media_downloads.push_back(skin); }
    void enable_mod_editor(bool enabled) override { editor_enabled = enabled; }
    void reset_install_progress() override {}
    // Queues the job without running it; switch_skin runs the queue after switch_click has
    // returned. A test that calls switch_click itself therefore sees the job but no installed
    // file.
    void start_skin_install(const SkinInstallJob& job) override { jobs.push_back(job); }
    void set_installed_skins_count(std::size_t shown) override { count = shown; }

    // Not owned. Null until the fixture's constructor body points it at its own KeepAlive.
    const net::KeepAlive* keep_alive = nullptr;
    bool keep_alive_stopped_while_listing = true;
    bool panel_enabled = true;
    bool tank_filter_enabled = false;
    bool add_skin_visible = false;
    bool editor_enabled = true;
    int previews_cleared = 0;
    // "unset" tells labels that were never shown from labels shown as empty text, which several
    // tests expect.
    SkinInfoLabels labels{"unset", "unset", "unset"};
    std::vector<std::string> tanks;
    std::optional<std::size_t> selected_tank;
    std::vector<std::string> skins;
    std::optional<std::size_t> selected_skin;
    SkinSwitch switch_picture = SkinSwitch::cleared;
    std::vector<std::string> media_downloads;
    std::vector<SkinInstallJob> jobs;
    std::optional<std::size_t> count;
};

// The worker's side of an install. Message texts, progress maxima and the number of finishes are
// kept over the whole test, so a test with three switches expects finished to be 3.
struct RecordingInstallView : SkinInstallView {
    explicit RecordingInstallView(SkinBrowser& owner) : browser(owner) {}

    void set_progress_maximum(std::int64_t bytes) override { maxima.push_back(bytes); }
    void show_message(const std::string& text) override { messages.push_back(text); }
    // Goes through the browser rather than straight to the favourites file, so the browser can
    // bring the count and the switch picture in its own view up to date.
    void add_to_favourites(const std::string& skin) override { browser.add_to_favourites(skin); }
    void finish_skin_install() override { ++finished; }

    SkinBrowser& browser;
    std::vector<std::int64_t> maxima;
    std::vector<std::string> messages;
    int finished = 0;
};

inline constexpr std::string_view k_test_game_version = "1.0";

// The shared server with a browser over it: skins are archives in the server's folders, the game
// a folder tree with mods\1.0\, and a switch of the browser runs the install worker at once.
class SkinBrowserTest : public SkinServerTest {
protected:
    // The base class is complete before this runs, so its folders, log and server connection can
    // be passed on here. m_catalog is still empty; tests fill it later and the browser works with
    // what they put in.
    SkinBrowserTest()
        : m_context{m_data, m_game, std::string(k_test_game_version), m_log},
          m_keep_alive(m_main, m_temp / "probe.txt", m_session_view),
          m_browser(m_context, m_catalog, m_main, m_keep_alive, m_base_dir, m_view),
          m_install_view(m_browser) {
        std::filesystem::create_directories(m_game / "mods" / k_test_game_version);
        m_view.keep_alive = &m_keep_alive;
    }

    // Skins/<country>/<class>/<skin>.zip holding Skins\<skin>.wotmod. Stored, so that two
    // contents of one length give archives of one size.
    void put_skin(std::size_t country, std::size_t skin_class, const std::string& skin,
                  const std::string& content) const {
        const std::filesystem::path archive =
            server_path("Skins/" + std::to_string(country) + "/" + std::to_string(skin_class) +
                        "/" + skin + ".zip");
        // Creates the country and class folders as well. A folder for which no test puts a skin
        // does not exist on the server, which is how the failing listing is provoked.
        std::filesystem::create_directories(archive.parent_path());
        make_zip(archive,
                 {{"Skins\\" + skin + ".wotmod", content, ZipTestEntry::Kind::file, true}});
    }

    std::filesystem::path installed(const std::string& skin) const {
        return m_game / "mods" / k_test_game_version / (skin + ".wotmod");
    }

    // A missing Fav.skin reads as an empty list, so a test that must tell a missing file from an
    // empty one has to check the file itself.
    TextList favourites() const {
        const std::filesystem::path file = m_data.folder() / "Fav.skin";
        return std::filesystem::exists(file) ? load_text_list(file) : TextList{};
    }

    // Selects the folder and the skin and clicks the switch; the worker runs to its end.
    void switch_skin(std::size_t country, std::size_t skin_class, const std::string& skin) {
        // The order matters: the country and class clicks fill the list, and select can find the
        // name only in a filled list.
        m_browser.country_click(country);
        m_browser.class_click(skin_class);
        select(skin);
        // Drops jobs of earlier switches, which would otherwise be installed a second time by the
        // loop below. Switching a skin off is expected to add no job, and then the loop does
        // nothing.
        m_view.jobs.clear();
        m_browser.switch_click();
        for (const SkinInstallJob& job : m_view.jobs) {
            install_skin_files(m_context, m_main, job, m_install_view);
        }
    }

    void select(const std::string& skin) {
        const std::vector<std::string>& skins = m_browser.skins();
        // The browser takes a row number, so the name is looked up in the list it shows now. The
        // return after the click keeps a found name away from the FAIL below. FAIL leaves just
        // this function: the test goes on, but is marked as failed.
        for (std::size_t i = 0; i < skins.size(); ++i) {
            if (skins[i] == skin) {
                m_browser.skin_list_click(i);
                return;
            }
        }
        FAIL() << "not listed: " << skin;
    }

    // Counts lines equal to the whole text; a line that merely contains it does not count.
    std::size_t log_count(const std::string& line) const {
        const TextList lines = m_log.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    // Members are built in this order, whatever the initializer list says. m_browser is given the
    // context, catalog, keep-alive and view, and m_install_view refers to m_browser, so each must
    // stay below what it uses.
    SkinContext m_context;
    TextList m_catalog;
    SilentSessionView m_session_view;
    net::KeepAlive m_keep_alive;
    RecordingBrowserView m_view;
    SkinBrowser m_browser;
    RecordingInstallView m_install_view;
};

}  // namespace vorlix::test
