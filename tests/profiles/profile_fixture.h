/*
 * Provides the surroundings in which tests switch and store profiles: local data and game folders,
 * an FTP folder, and views that write down what they are told. A test fills the members and
 * folders, usually through the put_ and give_ helpers, then calls switch_to or passes switch_setup
 * or store_environment to the code itself. Afterwards it looks at the recorded calls, the transfer
 * count, the game files and the log. Anything on the server needs connect() first, because
 * m_server is null until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/server_settings.h"
#include "core/text_list.h"
#include "ftp_server.h"
#include "net/ftp_connection.h"
#include "net/keep_alive.h"
#include "net/session_view.h"
#include "platform/error.h"
#include "profiles/profile_store.h"
#include "profiles/profile_switching.h"
#include "quiet_session_view.h"
#include "server_settings_builder.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix::test {

// Every call of the switch's and the store's views, as a line ("finish_switch 2 1").
class RecordingViews : public ProfileSwitchView, public ProfileStoreView {
public:
    void show_message(const std::string& text) override { record("message " + text); }
    // Keeps the file name alone, so expected lines do not depend on the temporary folder.
    void play_sound(const std::filesystem::path& sound) override {
        record("sound " + sound.filename().string());
    }
    void begin_switch() override { record("begin_switch"); }
    void set_profile_name(const std::string& name) override { record("profile_name " + name); }
    void show_profile_counters(std::size_t mods, std::size_t skins) override {
        record("counters " + std::to_string(mods) + " " + std::to_string(skins));
    }
    void end_selection_progress() override { record("end_selection_progress"); }
    void enable_start_screen() override { record("enable_start_screen"); }
    void begin_worker_progress(std::size_t maximum) override {
        record("begin_worker_progress " + std::to_string(maximum));
    }
    // Summed up instead of recorded, so calls holds no progress steps and fail_at cannot hit one.
    void advance_progress(std::size_t step) override { progress += step; }
    void finish_switch(std::size_t mods, std::size_t skins) override {
        record("finish_switch " + std::to_string(mods) + " " + std::to_string(skins));
    }
    // The flag becomes a call name of its own, so a test tells the two outcomes apart without
    // parsing an argument.
    void finish_profile_import(bool switched) override {
        record(switched ? "finish_profile_import" : "finish_unswitched_profile_import");
    }
    void rearm_profile_choice_refresh() override { record("rearm"); }
    void start_game() override { record("start_game"); }
    void edit_profile() override { record("edit_profile"); }
    // Runs the step at once on the calling thread, so whatever it records is in calls before this
    // returns. An exception from the step reaches the caller.
    void run_on_ui_thread(const std::function<void()>& step) override { step(); }
    void set_progress_maximum(std::int64_t) override {}

    void hide_start_screen() override { record("hide_start_screen"); }
    // An empty index is written as "select none", which differs from "select 0" for the first
    // entry.
    void select_entry(std::optional<std::size_t> index) override {
        record("select " + (index ? std::to_string(*index) : std::string("none")));
    }
    void edit_new_profile() override { record("edit_new_profile"); }
    void switch_to_selected() override { record("switch_to_selected"); }
    void clear_profile_choice_selection() override { record("clear_profile_choice"); }

    // Compares the whole line with its arguments: "counters 2 1" is found, "counters" alone is
    // not. It says nothing about order or repetition; for those a test reads calls.
    bool saw(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::vector<std::string> calls;
    std::size_t progress = 0;
    // A call starting with this text throws after it is recorded, as a failing step would.
    std::string fail_at = "-";

private:
    // The line is stored before the check, so a failing call still shows up in calls. The default
    // "-" starts none of the recorded lines, while an empty fail_at would match every one of them.
    void record(std::string call) {
        calls.push_back(std::move(call));
        if (calls.back().starts_with(fail_at)) {
            throw Error("step failed: " + calls.back());
        }
    }
};

// Counts the data transfers (Get and Put) of a connection.
struct TransferCount : net::TransferObserver {
    // Counted at the beginning, so a transfer that breaks off halfway is included.
    void on_transfer_begin() override { ++transfers; }
    void on_transfer_progress(std::int64_t) override {}
    void on_transfer_end() override {}
    int transfers = 0;
};

// A local data folder and a game folder (siblings in one temporary folder), a folder of the
// test's own on the shared plain FTP server with the main connection in it, and what the run
// holds: profile list, settings, catalogs. Mod `<id>` brings mods\1.0\<id>.wotmod and
// res_mods\1.0\<id>.xml.
class ProfileTest : public ::testing::Test {
protected:
    // Sets up the local side alone, so a test that needs no server never starts one. The "1.0" in
    // the server settings matches the version folders that mod_entries packs.
    ProfileTest() {
        m_data.create_folders();
        std::filesystem::create_directories(game());
        write_file(data() / "optionenkatalog.txt", "");
        server_settings = ServerSettingsBuilder().line(1, "1.0").lines();
    }

    // Must come before server_file and put_server_mod, which go through m_server.
    void connect() {
        m_server = shared_ftp_server(FtpMode::plain);
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A test Name in suite Suite gets the folder "profiles.Suite.Name". A '/' from a
        // parameterized test becomes '_', so it stays a single folder.
        m_folder = std::string("profiles.") + info->test_suite_name() + "." + info->name();
        std::replace(m_folder.begin(), m_folder.end(), '/', '_');
        // Clears what an earlier run of the same test left on the shared server. The folder must
        // exist again before change_dir enters it.
        std::filesystem::remove_all(m_server->root() / m_folder);
        std::filesystem::create_directories(m_server->root() / m_folder);
        // Fills in the settings of the existing m_ftp instead of making a new connection, because
        // m_keep_alive was built with this object.
        net::FtpSettings& settings = m_ftp.settings();
        settings.host = "127.0.0.1";
        settings.port = m_server->port();
        settings.user = m_server->user();
        settings.password = m_server->password();
        m_ftp.connect();
        m_ftp.change_dir(m_folder);
        // Attached last, so the count starts after the connection is set up.
        m_ftp.set_observer(&m_transfers);
    }

    std::filesystem::path data() const { return m_root / "data"; }
    std::filesystem::path game() const { return m_root / "game"; }
    std::filesystem::path server_file(const std::string& name) const {
        return m_server->root() / m_folder / name;
    }

    // Entry names use backslashes: id 514 gives FILES\514\mods\1.0\514.wotmod and
    // FILES\514\res_mods\1.0\514.xml. `content` goes into the .wotmod file, and the .xml file has
    // the same text for every mod.
    static std::vector<ZipTestEntry> mod_entries(const std::string& id,
                                                 const std::string& content) {
        return {{"FILES\\" + id + "\\mods\\1.0\\" + id + ".wotmod", content},
                {"FILES\\" + id + "\\res_mods\\1.0\\" + id + ".xml", "value=default\r\n"}};
    }

    // Puts the archive on the server and lists it in the local catalog, but leaves the local ZIP
    // and FILES folders alone, so a switch has to fetch it.
    void put_server_mod(const std::string& id, const std::string& content) {
        make_zip(server_file(id + ".zip"), mod_entries(id, content));
        add_to_catalog("Mod " + id + "," + id + ",Tools,01.01.2026,none,none");
    }

    // Appends to a copy of the lines and assigns the whole list back, so the catalog is made anew
    // from its lines.
    void add_to_catalog(const std::string& line) {
        TextList lines = mod_catalog.lines();
        lines.push_back(line);
        mod_catalog = std::move(lines);
    }

    // What a download leaves: ZIP\<id>.zip and its extracted cache FILES\<id>\.
    void put_cached_mod(const std::string& id, const std::string& content) {
        // The archive and the extracted files must hold the same bytes, so both use `content` and
        // the same .xml text as mod_entries. No catalog line is added here; a test that needs one
        // calls add_to_catalog.
        make_zip(data() / "ZIP" / (id + ".zip"), mod_entries(id, content));
        write_file(data() / "FILES" / id / "mods/1.0" / (id + ".wotmod"), content);
        write_file(data() / "FILES" / id / "res_mods/1.0" / (id + ".xml"), "value=default\r\n");
    }

    // A listed profile with an installed-files list per mod; the lists' contents are rewritten by
    // the switch.
    void give_profile(const std::string& name, const std::vector<std::string>& ids) {
        // "neues profil" is the closing entry of the list, and real profiles go in before it:
        // giving A and then B leaves A, B, "neues profil". Adding it to an empty list first also
        // keeps end() - 1 valid.
        if (profiles.empty()) {
            profiles.push_back("neues profil");
        }
        profiles.insert(profiles.end() - 1, name);
        std::filesystem::create_directories(data() / "inf_active" / name);
        for (const std::string& id : ids) {
            write_file(data() / "inf_active" / name / (id + ".txt"), "");
        }
    }

    // A name that is not listed gives profiles.size(), one past the last valid index.
    std::size_t index_of(const std::string& name) const {
        return static_cast<std::size_t>(std::find(profiles.begin(), profiles.end(), name) -
                                        profiles.begin());
    }

    // Parses the sections again on each call, so changes to server_settings made before it take
    // effect. The result is stored in a member, not a local, so it outlasts this function. The
    // initializer is positional and has to follow the order of the struct's members.
    ProfileSwitchSetup switch_setup() {
        sections = parse_server_sections(server_settings);
        ProfileSwitchSetup setup{
            m_data,       game(),      m_log,          admin,        false,
            true,         profiles,    local_settings, missed_mods,  server_settings,
            sections,     mod_catalog, category_items, skin_catalog, m_ftp,
            m_keep_alive, flags,       process_check()};
        setup.workers = switch_workers;
        return setup;
    }

    ProfileStoreEnvironment store_environment() {
        return {m_data,   game(),         m_log,           admin,
                profiles, local_settings, server_settings, process_check()};
    }

    // Captures the fixture and not the value, so a test can change game_running after the setup
    // has been built. Other process names are reported as not running.
    ProcessCheck process_check() {
        return [this](std::string_view name) { return game_running && name == "WorldOfTanks.exe"; };
    }

    // The selection handler and, for a real profile, the worker, as the GUI runs them.
    void switch_to(const std::string& name) {
        // Both steps share one setup. An empty result from select_profile means there is nothing
        // for the worker to do, as for an entry that is no real profile. The worker step runs on
        // the test's own thread, so its effects are complete on return.
        const ProfileSwitchSetup setup = switch_setup();
        if (const std::optional<std::string> profile =
                select_profile(setup, index_of(name), views)) {
            profile_switching(setup, *profile, views);
        }
    }

    // The files below the game folder, relative, with '/'.
    std::vector<std::string> game_files() const {
        std::vector<std::string> files;
        // tree_entries also returns folders, which are dropped here, so an empty folder left
        // behind does not show in the result.
        for (const std::string& entry : tree_entries(game())) {
            if (!std::filesystem::is_directory(game() / entry)) {
                files.push_back(entry);
            }
        }
        return files;
    }

    // Looks for an exact line; a part of a line is not found.
    bool logged(const std::string& line) const {
        const TextList lines = m_log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Declared first because the initializers of m_data and m_keep_alive derive their paths from
    // it. Members are built in the order of declaration, so moving it down would hand them a path
    // from an unbuilt object.
    TempDir m_root;
    LocalData m_data{data()};
    LiveLog m_log;
    std::shared_ptr<FtpServer> m_server;
    std::string m_folder;
    net::FtpConnection m_ftp;
    TransferCount m_transfers;
    QuietSession m_session;
    // Built with m_ftp and m_session, so both have to stay above it.
    net::KeepAlive m_keep_alive{m_ftp, m_root / "NOOP.txt", m_session};
    RecordingViews views;

    bool admin = false;
    bool game_running = false;
    // Handed to the setup by switch_setup, so a test that wants a fixed number of workers sets it
    // before switching.
    std::size_t switch_workers = machine_workers();
    TextList profiles;
    // Twelve filler lines, so that code which reads or replaces a setting by its position finds a
    // line there.
    TextList local_settings = TextList(12, "x");
    TextList missed_mods;
    TextList server_settings;
    ServerSections sections;
    ModCatalog mod_catalog;
    std::vector<CategoryItem> category_items;
    TextList skin_catalog;
    SwitchFlags flags;
};

}  // namespace vorlix::test
