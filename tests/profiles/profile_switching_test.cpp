/*
 * Runs whole profile switches against real game, cache and server folders. A switch has two
 * halves: select_profile checks for a running game, prepares the game folder and returns the name
 * of a real profile, then profile_switching installs that profile's mods and favourite skins and
 * runs the end steps. The tests check the resulting files, the installed-files lists, the log, the
 * number of transfers and the order of the view calls. Further groups compare one worker with
 * several, and cover failures, interrupted switches and the flags for what happens after a switch.
 */
#include "profiles/profile_switching.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../mods/option_catalog_builder.h"
#include "profile_fixture.h"
#include "server_settings_builder.h"

namespace vorlix {
namespace {

using test::read_file;
using test::tree_entries;
using test::write_file;
using test::ZipTestEntry;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace fs = std::filesystem;

// Base of the switching tests: connected to the test server, with a helper that spells out the
// game files expected for a set of mods.
class ProfileSwitching : public test::ProfileTest {
protected:
    // A switch compares cached archives with the server and downloads from it, so the connection
    // has to be there before the first one.
    void SetUp() override { connect(); }

    // A test mod consists of two files, one under mods and one under res_mods. For a and b this
    // gives mods/1.0/a.wotmod, mods/1.0/b.wotmod, res_mods/1.0/a.xml, res_mods/1.0/b.xml.
    std::vector<std::string> mod_files(const std::vector<std::string>& ids) const {
        std::vector<std::string> files;
        for (const std::string& id : ids) {
            files.push_back("mods/1.0/" + id + ".wotmod");
        }
        // A loop of its own keeps all mods paths ahead of the res_mods paths. With sorted ids the
        // result is then sorted and can be compared with game_files() directly.
        for (const std::string& id : ids) {
            files.push_back("res_mods/1.0/" + id + ".xml");
        }
        return files;
    }
};

TEST_F(ProfileSwitching, EachProfileLeavesExactlyItsOwnFilesInTheGame) {
    for (const char* id : {"a", "b", "c"}) {
        put_server_mod(id, std::string("content of ") + id);
    }
    give_profile("Alpha", {"a", "b"});
    give_profile("Beta", {"c"});
    write_file(game() / "WorldOfTanks.exe", "game");
    // In no list of either profile, so it must be gone after the first switch.
    write_file(game() / "mods/1.0/left_over.wotmod", "from before");

    std::vector<std::string> alpha = mod_files({"a", "b"});
    alpha.push_back("WorldOfTanks.exe");
    // The capital W of WorldOfTanks.exe sorts before the lower-case folder names, so the appended
    // entry has to be moved to the front.
    std::sort(alpha.begin(), alpha.end());
    std::vector<std::string> beta = mod_files({"c"});
    beta.push_back("WorldOfTanks.exe");
    std::sort(beta.begin(), beta.end());

    switch_to("Alpha");
    EXPECT_EQ(game_files(), alpha);
    EXPECT_EQ(read_file(game() / "mods/1.0/a.wotmod"), "content of a");
    EXPECT_EQ(local_settings[1], "Alpha");
    // The first number counts the profile's mods, the second its favourite skins; no skins are set
    // up here.
    EXPECT_TRUE(views.saw("finish_switch 2 0"));
    // Alpha needs a and b, which makes two downloads. Beta adds c as the third, and the return to
    // Alpha adds none.
    EXPECT_EQ(m_transfers.transfers, 2);

    switch_to("Beta");
    EXPECT_EQ(game_files(), beta);
    // The switch rewrites the list with the files it really installed. Later removals rely on
    // these lines.
    EXPECT_EQ(read_file(data() / "inf_active/Beta/c.txt"),
              "\\mods\\1.0\\c.wotmod\r\n\\res_mods\\1.0\\c.xml\r\n");

    switch_to("Alpha");
    EXPECT_EQ(game_files(), alpha);
    // Every archive was in the cache with the server's size by then.
    EXPECT_EQ(m_transfers.transfers, 3);
    EXPECT_TRUE(m_keep_alive.enabled());
    EXPECT_TRUE(logged("Installing: Mod a"));
    EXPECT_TRUE(logged("INFO: Delete mods and res_mods directory"));
}

// Three states of the cache: fresh matches the server, stale has an archive of another size, and
// absent has none. Only the last two cost a download, hence two transfers.
TEST_F(ProfileSwitching, CachedArchivesOfTheServersSizeAreInstalledOthersDownloadedFirst) {
    put_server_mod("fresh", "fresh on server");
    put_cached_mod("fresh", "fresh on server");
    put_server_mod("stale", "newer on server");
    // The content is shorter than the server's, so the archive sizes differ. Size is what the
    // switch compares, so equal lengths could hide the change.
    put_cached_mod("stale", "old");
    put_server_mod("absent", "only on server");
    give_profile("Main", {"absent", "fresh", "stale"});

    switch_to("Main");

    EXPECT_EQ(m_transfers.transfers, 2);
    EXPECT_EQ(read_file(game() / "mods/1.0/fresh.wotmod"), "fresh on server");
    EXPECT_EQ(read_file(game() / "mods/1.0/stale.wotmod"), "newer on server");
    EXPECT_EQ(read_file(game() / "mods/1.0/absent.wotmod"), "only on server");
    const TextList lines = m_log.lines();
    const auto from =
        std::find(lines.begin(), lines.end(), "INFO: Delete mods and res_mods directory");
    ASSERT_NE(from, lines.end());
    std::vector<std::string> mod_lines;
    // Drops the INFO lines, so the rest shows only downloads and installations. A mod's download
    // has to come directly before its own installation, and mods follow the order of their names.
    for (auto line = from + 1; line != lines.end(); ++line) {
        if (!line->starts_with("INFO:")) {
            mod_lines.push_back(*line);
        }
    }
    EXPECT_THAT(mod_lines, ElementsAre("Downloading: Mod absent (0 Mb)", "Installing: Mod absent",
                                       "Installing: Mod fresh", "Downloading: Mod stale (0 Mb)",
                                       "Installing: Mod stale"));
}

TEST_F(ProfileSwitching, EachProfileGetsItsOwnOptionsAndXvmPagesWinOverPlainOptions) {
    using test::catalog_text;
    using test::choices_text;
    // Builds option 1 of a mod: in the mod's installed xml file the line value=default is replaced
    // by the given value. The file therefore shows which option was applied.
    const auto value_option = [](const std::string& id, const std::string& value) {
        return test::OptionDefinition{
            1,
            "SR",
            {{"Value", {"\\res_mods\\1.0\\" + id + ".xml", "value=default", "value=" + value}}}};
    };
    put_server_mod("plain", "p");
    put_server_mod("xvm", "x");
    write_file(data() / "optionenkatalog.txt",
               catalog_text("plain", {value_option("plain", "chosen")}) +
                   catalog_text("xvm", {value_option("xvm", "plain")}));
    write_file(data() / "OPT/Chosen.txt",
               choices_text("plain", {{1, "0"}}) + choices_text("xvm", {{1, "0"}}));
    // This page has its own options for the mod xvm and targets the same line as the plain
    // catalogue. The page gives value=xvm and the plain option value=plain, so only one of them
    // can win.
    write_file(data() / "xvm_XVM_1.txt",
               "Page\r\n" + catalog_text("xvm", {value_option("xvm", "xvm")}));
    // Choices for a page are stored under the name of the page, not under the name of the profile.
    write_file(data() / "OPT/xvm_XVM_1.txt", choices_text("xvm", {{1, "0"}}));
    give_profile("Chosen", {"plain", "xvm"});
    give_profile("Default", {"plain"});

    switch_to("Chosen");
    EXPECT_EQ(read_file(game() / "res_mods/1.0/plain.xml"), "value=chosen\r\n");
    EXPECT_EQ(read_file(game() / "res_mods/1.0/xvm.xml"), "value=xvm\r\n");

    switch_to("Default");
    // Default has no file of choices, so the mod's own text must be back. A leftover value=chosen
    // would mean that options of one profile leak into the next.
    EXPECT_EQ(read_file(game() / "res_mods/1.0/plain.xml"), "value=default\r\n");
}

TEST_F(ProfileSwitching, BackupConfigFoldersSurviveTheSwitchAndRefusedEntriesAreLogged) {
    // The entries cover one case each: a plain match, a folder in another letter case, a folder
    // that does not exist, a path out of the game folder, and the statistics folder with its own
    // rule.
    server_settings =
        test::ServerSettingsBuilder()
            .line(1, "1.0")
            .section("BACKUP-CONFIG", {"mods\\configs\\xvm", "res_mods\\configs", "not\\there",
                                       "..\\outside", "mods\\configs\\yk-stats"})
            .lines();
    put_server_mod("a", "a");
    give_profile("Main", {"a"});
    write_file(game() / "mods/configs/xvm/user.xml", "mine");
    // The entry says res_mods while the folder is spelled Res_Mods. It must be found regardless,
    // and it is put back under the lower-case name.
    write_file(game() / "Res_Mods/configs/deep/settings.json", "also mine");
    // Its parent folder is not among the entries, so it goes with the other mod files.
    write_file(game() / "mods/configs/other/cache.json", "goes");
    // Exists on purpose: if the entry ..\outside were followed, a real file would be moved, and
    // the check below would notice.
    write_file(m_root / "outside/keep.txt", "outside");
    // Statistics made for another profile go, the rest of that configuration stays.
    write_file(game() / "mods/configs/yk-stats/data/xte.json", "stale");
    write_file(game() / "mods/configs/yk-stats/data/wn8exp.json", "stale");
    write_file(game() / "mods/configs/yk-stats/data/settings.json", "kept");

    switch_to("Main");

    EXPECT_EQ(tree_entries(game() / "mods/configs/yk-stats/data"),
              (std::vector<std::string>{"settings.json"}));

    EXPECT_EQ(read_file(game() / "mods/configs/xvm/user.xml"), "mine");
    EXPECT_EQ(read_file(game() / "res_mods/configs/deep/settings.json"), "also mine");
    EXPECT_FALSE(fs::exists(game() / "mods/configs/other"));
    // Kept folders wait in vx_backup while the mod folders are emptied. After the switch it has to
    // be gone, or the next switch would take it for an unfinished one.
    EXPECT_FALSE(fs::exists(game() / "vx_backup"));
    EXPECT_TRUE(fs::exists(game() / "mods/1.0/a.wotmod"));
    EXPECT_EQ(read_file(m_root / "outside/keep.txt"), "outside");
    EXPECT_TRUE(logged("ERROR: Backup folder refused, outside the game directory: ..\\outside"));
    // A folder that is listed but absent is normal and is skipped without a log line; only the
    // refused path is reported.
    for (const std::string& line : m_log.lines()) {
        EXPECT_EQ(line.find("not\\there"), std::string::npos) << line;
    }
}

TEST_F(ProfileSwitching, BackupLeftByAnInterruptedSwitchIsPutBackNotThrownAway) {
    server_settings = test::ServerSettingsBuilder()
                          .line(1, "1.0")
                          .section("BACKUP-CONFIG", {"mods\\configs\\xvm"})
                          .lines();
    put_server_mod("a", "a");
    give_profile("Main", {"a"});
    // The switch that moved the folder aside never finished.
    write_file(game() / "vx_backup/mods/configs/xvm/user.xml", "saved before the crash");

    switch_to("Main");

    EXPECT_EQ(read_file(game() / "mods/configs/xvm/user.xml"), "saved before the crash");
    EXPECT_FALSE(fs::exists(game() / "vx_backup"));
}

// Choosing the new-profile entry is complete after select_profile: the mod folders are reset, kept
// folders are put back and the settings say none. It returns no profile, so there is nothing for
// profile_switching to do.
TEST_F(ProfileSwitching, NewProfileEntryLeavesTheVanillaGameWithoutWorker) {
    server_settings = test::ServerSettingsBuilder()
                          .line(1, "1.0")
                          .line(90, "1.0.1")
                          .section("BACKUP-CONFIG", {"mods\\configs\\xvm"})
                          .lines();
    put_server_mod("a", "a");
    give_profile("Main", {"a"});
    switch_to("Main");
    write_file(game() / "mods/configs/xvm/user.xml", "mine");
    // A favourite skin is on file, yet the counters below stay 0 0: the game without a profile
    // gets no skins.
    write_file(data() / "Fav.skin", "skin\r\n");
    flags.play_after = true;
    views.calls.clear();

    const ProfileSwitchSetup setup = switch_setup();
    EXPECT_FALSE(select_profile(setup, profiles.size() - 1, views));

    // Mod a is gone and both version folders are there, while the user's configuration was put
    // back before the call returned.
    EXPECT_EQ(tree_entries(game() / "mods"),
              (std::vector<std::string>{"1.0", "1.0.1", "configs", "configs/xvm",
                                        "configs/xvm/user.xml"}));
    EXPECT_EQ(tree_entries(game() / "res_mods"), (std::vector<std::string>{"1.0", "1.0.1"}));
    EXPECT_EQ(local_settings[1], "none");
    EXPECT_THAT(views.calls,
                ElementsAre("sound switchProfile.wav", "begin_switch", "profile_name neues profil",
                            "counters 0 0", "end_selection_progress", "enable_start_screen"));
    // No worker ran, so the flag waits for the next switch of a real profile.
    EXPECT_TRUE(flags.play_after);
}

TEST_F(ProfileSwitching, ModTheServerDisabledIsListedAsMissedAndNotInstalled) {
    server_settings =
        test::ServerSettingsBuilder().line(1, "1.0").section("DISABLED-MODS", {"off"}).lines();
    put_server_mod("on", "on");
    put_server_mod("off", "off");
    give_profile("Main", {"off", "on"});
    // An older entry shows that the disabled mod is added behind what the file already holds
    // instead of replacing it.
    write_file(data() / "Main_missedmods.txt", "earlier\r\n");

    switch_to("Main");

    EXPECT_EQ(game_files(), mod_files({"on"}));
    EXPECT_EQ(missed_mods, (TextList{"earlier", "off"}));
    EXPECT_EQ(read_file(data() / "Main_missedmods.txt"), "earlier\r\noff\r\n");
    // The disabled mod leaves the profile's lists; the file of missed mods is the only place that
    // still remembers it.
    EXPECT_FALSE(fs::exists(data() / "inf_active/Main/off.txt"));

    // A second switch finds it listed already.
    switch_to("Main");
    EXPECT_EQ(missed_mods, (TextList{"earlier", "off"}));
}

TEST_F(ProfileSwitching, FailedInstallationIsLoggedTheRestGoesOnAndTheModStaysInTheProfile) {
    put_server_mod("good", "good");
    // The catalogue knows this mod, but no archive was put on the server, so its download brings
    // nothing.
    add_to_catalog("Mod gone,gone,Tools,01.01.2026,none,none");
    give_profile("Main", {"gone", "good"});

    switch_to("Main");

    EXPECT_EQ(game_files(), mod_files({"good"}));
    EXPECT_TRUE(logged("Downloading: Mod gone (0 Mb)"));
    EXPECT_TRUE(
        logged("ERROR: the mod cache " + (data() / "FILES/gone").string() + " is missing gone"));
    // The list file is what makes the mod part of the profile. Keeping it after a failure lets a
    // later switch try the mod again.
    EXPECT_TRUE(fs::exists(data() / "inf_active/Main/gone.txt"));
    // The count covers the mods of the profile, including the one that failed.
    EXPECT_TRUE(views.saw("finish_switch 2 0"));
}

// What a row of switches leaves: per switch the game's files with their bytes, the profile's
// installed-files lists and the log lines it added (without their dates).
class ParallelProfileSwitching : public ProfileSwitching {
protected:
    // Puts the same content on the server and into the cache, so sizes match and nothing is
    // downloaded. The extra files go straight into the unpacked cache folder, which lets several
    // mods supply the same path.
    void give_cached_mod(const std::string& id, const std::vector<ZipTestEntry>& extra_files) {
        put_server_mod(id, "content of " + id);
        put_cached_mod(id, "content of " + id);
        for (const ZipTestEntry& file : extra_files) {
            write_file(data() / "FILES" / id / file.name, file.content);
        }
    }

    // Starts from the same state for each worker count, makes the switches in the given order and
    // returns everything they left as lines of text. Two runs can then be compared with one
    // equality check, and a difference shows the file or log line concerned.
    std::vector<std::string> record_switches(std::size_t workers,
                                             const std::vector<std::string>& order) {
        switch_workers = workers;
        // The game folder left by an earlier run must not influence this one.
        fs::remove_all(game());
        fs::create_directories(game());
        for (const auto& [profile, ids] : m_profiles) {
            // An earlier run filled these lists and may have removed one, as happens to a disabled
            // mod. Each is created again as an empty file, which is enough to put the mod into the
            // profile.
            fs::remove_all(data() / "inf_active" / profile);
            for (const std::string& id : ids) {
                write_file(data() / "inf_active" / profile / (id + ".txt"), "");
            }
        }
        std::vector<std::string> record;
        for (const std::string& profile : order) {
            // The log keeps growing over all switches, so only the lines from here on belong to
            // this one.
            const std::size_t first_line = m_log.size();
            switch_to(profile);
            record.push_back("switch " + profile);
            for (const std::string& entry : tree_entries(game())) {
                const fs::path path = game() / entry;
                // A folder is marked with a slash and a file carries its bytes, so a wrong winner
                // among files of the same path shows up as well.
                record.push_back(entry + (fs::is_directory(path) ? "/" : " = " + read_file(path)));
            }
            for (const std::string& list : tree_entries(data() / "inf_active" / profile)) {
                record.push_back(list + " = " + read_file(data() / "inf_active" / profile / list));
            }
            const TextList lines = m_log.lines();
            for (std::size_t line = first_line; line < lines.size(); ++line) {
                const bool dated = lines[line].starts_with(k_loading_profile_line) ||
                                   lines[line].starts_with(k_profile_loaded_line);
                // Cuts off date and time, which differ between runs. In a line ending in
                // \"01.01.2026 12:34:56\" the last space is nine characters from the end; starting
                // the search at ten skips it and finds the space before the date.
                record.push_back(
                    dated ? lines[line].substr(0, lines[line].rfind(' ', lines[line].size() - 10))
                          : lines[line]);
            }
        }
        return record;
    }

    // Remembers the ids besides creating the profile, because record_switches has to rebuild the
    // lists from them before each run.
    void give_switch_profile(const std::string& name, const std::vector<std::string>& ids) {
        give_profile(name, ids);
        m_profiles.emplace_back(name, ids);
    }

    std::vector<std::pair<std::string, std::vector<std::string>>> m_profiles;
};

TEST_F(ParallelProfileSwitching, OverlappingProfilesEndTheSameWithManyWorkersAsWithOne) {
    using test::catalog_text;
    using test::choices_text;
    server_settings =
        test::ServerSettingsBuilder().line(1, "1.0").section("DISABLED-MODS", {"off"}).lines();
    // Each of these mods brings the same shared.xml, so the last one copied wins. The file under
    // common differs per mod and tests several workers creating files in one folder.
    const auto shared = [](const std::string& id) {
        return std::vector<ZipTestEntry>{{"res_mods/1.0/shared.xml", "shared from " + id},
                                         {"mods/1.0/common/" + id + ".txt", id}};
    };
    for (const char* id : {"a", "b", "c", "d", "e", "off"}) {
        give_cached_mod(id, shared(id));
    }
    give_cached_mod("chosen", shared("chosen"));
    // Its options write into the game, so later mods' copies have to come after them.
    write_file(data() / "optionenkatalog.txt",
               catalog_text("chosen", {{1,
                                        "SR",
                                        {{"Value",
                                          {"\\res_mods\\1.0\\shared.xml", "shared from chosen",
                                           "rewritten by chosen"}}}}}));
    write_file(data() / "OPT/Alpha.txt", choices_text("chosen", {{1, "0"}}));
    // Not on the server: the cache is used as it is.
    put_cached_mod("local", "local only");
    add_to_catalog("Mod local,local,Tools,01.01.2026,none,none");
    give_switch_profile("Alpha", {"a", "b", "chosen", "c", "off", "d", "local"});
    give_switch_profile("Beta", {"c", "d", "e", "local"});
    const std::vector<std::string> order{"Alpha", "Beta", "Alpha"};

    // The run with one worker is the reference; four workers may change the timing, but neither a
    // byte, a list nor the order of the log lines.
    const std::vector<std::string> one = record_switches(1, order);
    const std::vector<std::string> many = record_switches(4, order);

    EXPECT_EQ(many, one);
    // Guards against two runs that agree on a wrong result. By name the mods of Alpha are a, b, c,
    // chosen, d, local and off; off is disabled and local has no shared.xml, so d is the last to
    // write it.
    EXPECT_NE(std::find(one.begin(), one.end(), "res_mods/1.0/shared.xml = shared from d"),
              one.end());
    EXPECT_EQ(m_transfers.transfers, 0);
}

TEST_F(ParallelProfileSwitching, DamagedCacheInTheMiddleIsTakenOutAndTheOthersGoIn) {
    for (const char* id : {"a", "b", "c"}) {
        give_cached_mod(id, {{"res_mods/1.0/shared.xml", std::string("shared from ") + id}});
    }
    give_switch_profile("Main", {"a", "b", "c"});
    std::vector<std::vector<std::string>> records;
    for (const std::size_t workers : {1, 4}) {
        SCOPED_TRACE(workers);
        // A file of the cache that cannot be read: the copy fails half-way through the mod.
        put_cached_mod("b", "content of b");
        // The link points to a file that does not exist, so opening it for the copy fails.
        fs::create_symlink(data() / "nowhere", data() / "FILES/b/res_mods/1.0/broken.xml");
        records.push_back(record_switches(workers, {"Main"}));

        // Nothing of b remains, although some of its files may have been copied before the
        // failure. The shared file is back in place because c, which comes later, brings its own
        // copy.
        EXPECT_EQ(game_files(), (std::vector<std::string>{
                                    "mods/1.0/a.wotmod", "mods/1.0/c.wotmod", "res_mods/1.0/a.xml",
                                    "res_mods/1.0/c.xml", "res_mods/1.0/shared.xml"}));
        EXPECT_EQ(read_file(game() / "res_mods/1.0/shared.xml"), "shared from c");
        // The list is empty but still exists: the mod has no files in the game and stays in the
        // profile.
        EXPECT_EQ(read_file(data() / "inf_active/Main/b.txt"), "");
        // Folder and archive both go, since an archive of the right size would otherwise count as
        // good again at the next switch.
        EXPECT_FALSE(fs::exists(data() / "FILES/b"));
        EXPECT_FALSE(fs::exists(data() / "ZIP/b.zip"));
        EXPECT_TRUE(views.saw("finish_switch 3 0"));
        EXPECT_TRUE(logged("Installing: Mod c"));
    }
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[1], records[0]);
    // The error line has to end in the mod's id, so that the log tells which mod was taken out.
    EXPECT_NE(std::find_if(records[0].begin(), records[0].end(),
                           [](const std::string& line) {
                               return line.starts_with("ERROR: cannot copy ") &&
                                      line.ends_with(" b");
                           }),
              records[0].end());
}

// The user-interface thread as the worker meets it: the run's skin catalog holds its records only
// while a hand-over step runs (the background skin update may swap it between steps), and a data
// transfer during a step would stop the windows repainting until it ends.
class HandOverViews : public test::RecordingViews, public net::TransferObserver {
public:
    // Keeps a reference to the catalogue the switch setup uses and its own copy of the records, so
    // it can fill and empty the shared one around each step.
    HandOverViews(TextList& catalog, TextList records)
        : m_catalog(catalog), m_records(std::move(records)) {}

    // Code that reads the catalogue outside a step finds it empty, so a worker that does not take
    // what it needs during the step cannot find its skins and the test fails.
    void run_on_ui_thread(const std::function<void()>& step) override {
        m_catalog = m_records;
        m_in_step = true;
        step();
        m_in_step = false;
        m_catalog.clear();
    }

    // Sorts each transfer by whether a step is running at that moment; the test demands none
    // inside a step.
    void on_transfer_begin() override { ++(m_in_step ? transfers_in_step : transfers_on_worker); }
    void on_transfer_progress(std::int64_t) override {}
    void on_transfer_end() override {}

    int transfers_in_step = 0;
    int transfers_on_worker = 0;

private:
    TextList& m_catalog;
    const TextList m_records;
    bool m_in_step = false;
};

TEST_F(ProfileSwitching, FavouriteSkinsComeBackFromTheCacheOrAreFetchedOnTheWorker) {
    admin = true;
    // One favourite per case: cached lies in the Skins folder, served has to be fetched, and
    // nowhere has a catalogue record but no archive on the server.
    write_file(data() / "Fav.skin", "cached\r\nserved\r\nnowhere\r\n");
    write_file(data() / "Skins/cached.wotmod", "from cache");
    // The two zeros match the first two fields of the catalogue records \"0,0,...\" below, from
    // which the server folder is built.
    fs::create_directories(server_file("Skins/0/0"));
    test::make_zip(server_file("Skins/0/0/served.zip"), {{"Skins\\served.wotmod", "from server"}});
    give_profile("Main", {});
    HandOverViews ui(skin_catalog, {"0,0,Tank A,served", "0,0,Tank B,nowhere"});
    m_ftp.set_observer(&ui);

    const ProfileSwitchSetup setup = switch_setup();
    // The two halves are called directly here, so that both get the special views instead of those
    // of the fixture.
    const std::optional<std::string> profile = select_profile(setup, index_of("Main"), ui);
    ASSERT_EQ(profile, "Main");
    profile_switching(setup, *profile, ui);

    EXPECT_EQ(read_file(game() / "mods/1.0/cached.wotmod"), "from cache");
    EXPECT_EQ(read_file(game() / "mods/1.0/served.wotmod"), "from server");
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/nowhere.wotmod"));
    // A favourite the server no longer offers is forgotten.
    EXPECT_EQ(read_file(data() / "Fav.skin"), "cached\r\nserved\r\n");
    EXPECT_EQ(ui.transfers_in_step, 0);
    EXPECT_GE(ui.transfers_on_worker, 1);
    const TextList lines = m_log.lines();
    const auto first = std::find(lines.begin(), lines.end(), "ADMIN: Install Skins from Fav.skin");
    // Marks the end of the range to compare. The search starts at the skin line, so the range
    // holds only what was logged between the two.
    const auto last = std::find_if(first, lines.end(), [](const std::string& line) {
        return line.starts_with("INFO: Profile loading finished: ");
    });
    EXPECT_THAT(TextList(first, last),
                ElementsAre("ADMIN: Install Skins from Fav.skin", "Downloading: served.wotmod",
                            "Downloading: nowhere.wotmod", "222"));
    EXPECT_TRUE(ui.saw("begin_worker_progress 3"));
    // No mods and three favourites: the one that could not be fetched is counted too, although it
    // has just been dropped from Fav.skin.
    EXPECT_TRUE(ui.saw("finish_switch 0 3"));
}

TEST_F(ProfileSwitching, RunningGameRefusesTheSwitchAndChangesNothing) {
    put_server_mod("a", "a");
    give_profile("Main", {"a"});
    write_file(game() / "mods/1.0/playing.wotmod", "in use");
    game_running = true;

    switch_to("Main");

    EXPECT_THAT(views.calls, ElementsAre("message Close World of Tanks first (WorldOfTanks.exe)"));
    EXPECT_EQ(game_files(), (std::vector<std::string>{"mods/1.0/playing.wotmod"}));
    // Still the value from before the call: a refused switch must not record the profile as
    // current.
    EXPECT_EQ(local_settings[1], "x");
}

// An error in the worker must not leave the program stuck: the keep-alive is on again, the windows
// get their finishing call, the flags are cleared, and the log and a message name the failed step.
TEST_F(ProfileSwitching, WorkerThatFailsStillGivesTheWindowsBackAndRunsTheEndSteps) {
    put_server_mod("a", "a");
    give_profile("Main", {"a"});
    flags = {true, true, true};

    const ProfileSwitchSetup setup = switch_setup();
    const std::optional<std::string> profile = select_profile(setup, index_of("Main"), views);
    ASSERT_EQ(profile, "Main");
    // Removes the calls of the selection, so the list below starts with the worker.
    views.calls.clear();
    // The start step fails before any mod is installed.
    views.fail_at = "begin_worker_progress";
    profile_switching(setup, *profile, views);

    EXPECT_TRUE(m_keep_alive.enabled());
    // The end steps run, without a success for the import and without a game on the failed
    // profile; then the player is told.
    EXPECT_THAT(views.calls,
                ElementsAre("begin_worker_progress 1", "finish_switch 1 0",
                            "finish_unswitched_profile_import", "rearm", "edit_profile",
                            "message The switch to the profile \"Main\" did not complete: "
                            "step failed: begin_worker_progress 1"));
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/a.wotmod"));
    // A flag left set would carry over and act after some later switch.
    EXPECT_FALSE(flags.play_after || flags.edit_after || flags.import_pending);
    const TextList lines = m_log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line == "ERROR: Switch Profile (step failed: begin_worker_progress 1)";
    }));
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("INFO: Profile loading finished: ");
    }));
}

// The order is fixed: the import ends first, then comes the rearm, then the game or the editor.
// The last case shows what a failed switch changes: another call for the import, and no game
// despite play_after.
TEST_F(ProfileSwitching, EndStepsRunInOrderAndClearTheirFlags) {
    struct Case {
        SwitchFlags flags;
        bool switched;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {{false, false, false}, true, {"rearm"}},
        {{true, false, false}, true, {"rearm", "start_game"}},
        {{false, true, true}, true, {"finish_profile_import", "rearm", "edit_profile"}},
        // A switch that ended on an error: no success reported, no game on a half-built profile.
        {{true, false, true}, false, {"finish_unswitched_profile_import", "rearm"}},
    };
    for (const Case& c : cases) {
        // A copy, because end_profile_switch clears the flags it is given and the cases are
        // constant.
        SwitchFlags flags = c.flags;
        views.calls.clear();
        end_profile_switch(flags, views, c.switched);
        EXPECT_EQ(views.calls, c.calls);
        EXPECT_FALSE(flags.play_after || flags.edit_after || flags.import_pending);
    }
}

}  // namespace
}  // namespace vorlix
