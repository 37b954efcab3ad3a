/*
 * Runs profile export and import against real files in temporary folders and checks files, lists,
 * flags, log and messages afterwards. An Installation holds a data folder, a game directory and
 * the state that import and switch share, while the recording views stand in for the user
 * interface. The usual path is export_to on one Installation, then import_archive, save and
 * end_profile_switch on another. A successful save leaves the import pending until
 * end_profile_switch, which comes back through the view's finish_profile_import to the final
 * cleanup. Failure tests compare the data folder's tree before and after to show that a refusal
 * wrote nothing.
 */
#include "profiles/profile_transfer.h"

#include "core/codec.h"
#include "core/local_settings.h"
#include "core/server_settings.h"
#include "core/zip_archive.h"
#include "net/ftp_connection.h"
#include "net/keep_alive.h"
#include "platform/error.h"
#include "profiles/profile_archive.h"
#include "profiles/profile_name.h"
#include "server_settings_builder.h"
#include "temp_dir.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// The list entry that imports must keep last: new profiles are inserted before it. It is also
// refused as a profile name, which the refused-names test checks with the same text.
constexpr std::string_view k_new_entry = "neues profil";

// Discards what the keep-alive object would report; it exists because KeepAlive needs a session to
// be built, and no test looks at its output.
class NoSession : public net::SessionView {
public:
    void log(const std::string&) override {}
    void show_log() override {}
    void show_message(const std::string&) override {}
    void close_start_screen() override {}
};

// Records the steps of the import and of the switch that it starts, in one list.
class RecordingViews : public ProfileImportView, public ProfileSwitchView {
public:
    std::optional<fs::path> import_file;
    // Must be set before finish_profile_import is called, since calling an empty std::function
    // throws. Installation's constructor sets it.
    std::function<void(bool)> on_finish_profile_import;
    std::vector<std::string> steps;
    // Kept apart from steps so that a test can compare the complete message list, and can tell "no
    // message" from "no such step".
    std::vector<std::string> messages;

    // Matches the whole text of a step, argument included: after "select_entry 1" was recorded,
    // has("select_entry") is false and has("select_entry 1") is true.
    bool has(std::string_view step) const {
        return std::find(steps.begin(), steps.end(), step) != steps.end();
    }

    std::optional<fs::path> choose_import_file() override {
        steps.emplace_back("choose_import_file");
        return import_file;
    }
    void show_import_dialog(const ProfileImportDialog& dialog) override {
        // The visibility of the skins box is written into the step, because the dialog may have
        // changed by the time the test looks.
        steps.push_back(std::string("show_import_dialog skins box ") +
                        (dialog.use_archive_skins_visible ? "shown" : "hidden"));
    }
    void close_import_dialog() override { steps.emplace_back("close_import_dialog"); }
    void show_rename_mode() override { steps.emplace_back("show_rename_mode"); }
    void enable_profile_window() override { steps.emplace_back("enable_profile_window"); }
    void show_message(const std::string& text) override { messages.push_back(text); }
    void select_entry(std::optional<std::size_t> index) override {
        steps.push_back("select_entry " + (index ? std::to_string(*index) : "none"));
    }
    void set_profile_name(const std::string& name) override {
        steps.push_back("set_profile_name " + name);
    }
    void reset_progress() override { steps.emplace_back("reset_progress"); }
    void start_game() override { steps.emplace_back("start_game"); }

    // These calls of the switch leave no step, so progress and sound cannot disturb checks such as
    // steps.back().
    void set_progress_maximum(std::int64_t) override {}
    void play_sound(const fs::path&) override {}
    void begin_switch() override {}
    void show_profile_counters(std::size_t, std::size_t) override {}
    void end_selection_progress() override {}
    void enable_start_screen() override {}
    void begin_worker_progress(std::size_t) override {}
    void advance_progress(std::size_t) override {}
    void finish_switch(std::size_t, std::size_t) override {}
    // Hands the outcome back to the Installation, which owns the setup that the finishing
    // functions need; the view itself has no access to it.
    void finish_profile_import(bool switched) override { on_finish_profile_import(switched); }
    void rearm_profile_choice_refresh() override {}
    void edit_profile() override {}
    // Runs the step at once on the calling thread, so whatever it records is in the lists before
    // this call returns.
    void run_on_ui_thread(const std::function<void()>& step) override { step(); }
};

// A local data folder, a game directory and everything held for the run that an import and the
// switch it starts work with.
class Installation {
public:
    // By default the list holds just the new-profile entry, so the first imported profile lands at
    // index 0. m_dir is declared first because data, the game path and the keep-alive file are
    // built from it; it is also destroyed last, after the members that use the folder.
    explicit Installation(TextList profiles_ = {std::string(k_new_entry)})
        : data(m_dir / "data"), profiles(std::move(profiles_)) {
        data.create_folders();
        fs::create_directories(m_dir / "game");
        // The profile is the second element, here "none". After an import of Beta, index 1 of
        // settings_local.txt is expected to read "Beta".
        local_settings = {"English", "none", (m_dir / "game").string()};
        // Picks the finishing function by whether the switch took place. The lambda holds this, so
        // an Installation must stay where it was built: a copy's callback would still work on the
        // original.
        views.on_finish_profile_import = [this](bool switched) {
            if (switched) {
                finish_profile_import(setup, views);
            } else {
                finish_unswitched_profile_import(setup, views);
            }
        };
    }

    // Resolves against the data folder, not the temporary root. The game directory and test
    // archives are siblings of that folder, so they do not appear in tree().
    fs::path file(std::string_view relative) const { return data.path(relative); }
    const fs::path& folder() const { return data.folder(); }

    // The data folder's tree, minus what every start creates.
    std::vector<std::string> tree() const { return test::tree_entries(data.folder()); }

    test::TempDir m_dir;
    LocalData data;
    LiveLog log;
    TextList profiles;
    TextList local_settings;
    TextList missed_mods;
    TextList server_settings = test::ServerSettingsBuilder().line(1, "1.0").lines();
    ServerSections sections;
    // Mods 512 and 7 are the ones whose lists survive an import. A list named after another
    // number, such as 999.txt, counts as unknown.
    ModCatalog mod_catalog{
        TextList{"Mod 512,512,Tools,01.01.2026,none,none", "Mod 7,7,Tools,01.01.2026,none,none"}};
    std::vector<CategoryItem> category_items;
    // Names are UTF-8 here, while Fav.skin holds Windows-1252 bytes: "Gr\xC3\xBCn Tarn" in the
    // catalog has to match "Gr\xFCn Tarn" in the file.
    TextList skin_catalog = {"0,1,T-34,Red Star", "2,3,Tiger,Gr\xC3\xBCn Tarn"};
    net::FtpConnection connection;
    NoSession session;
    net::KeepAlive keep_alive{connection, m_dir / "noop.txt", session};
    SwitchFlags flags;
    bool game_running = false;
    // Counts calls of is_process_running, so that a test can let the game appear between two
    // particular checks.
    int process_checks = 0;
    // The game starts after this many checks (never when negative).
    int game_starts_after_checks = -1;
    // Reads the members when it is called, so a test can change game_running after the setups were
    // built. The count is raised before the comparison: with a limit of 1 the first check gives 1
    // > 1, false, and the second gives 2 > 1, true. It has to be declared above store and
    // switching, which are initialized from it in declaration order.
    ProcessCheck is_process_running = [this](std::string_view) {
        ++process_checks;
        return game_running ||
               (game_starts_after_checks >= 0 && process_checks > game_starts_after_checks);
    };
    ProfileStoreEnvironment store{data,
                                  m_dir / "game",
                                  log,
                                  false,
                                  profiles,
                                  local_settings,
                                  server_settings,
                                  is_process_running};
    // Built from the same profiles and settings members as store, so the save and the switch it
    // starts work on one state.
    ProfileSwitchSetup switching{
        data,           m_dir / "game", log,         false,           false,    false,
        profiles,       local_settings, missed_mods, server_settings, sections, mod_catalog,
        category_items, skin_catalog,   connection,  keep_alive,      flags,    is_process_running};
    ProfileImportDialog dialog;
    ProfileImportSetup setup{store, switching, dialog};
    RecordingViews views;

    // Extracts the archive and opens the import dialog; save() comes after this. A failed
    // ASSERT_TRUE leaves just this helper, not the calling test, which then carries on with its
    // own checks.
    void import_archive(const fs::path& archive) {
        views.import_file = archive;
        ASSERT_TRUE(start_profile_import(setup, views));
    }

    // Passes the one recorder both as import view and as switch view, so the steps of both end up
    // in a single ordered list.
    ProfileImportSave save(const std::string& name) {
        return save_profile_import(setup, name, views, views);
    }
};

// Answers the save dialog with a fixed file, where nullopt stands for a cancelled dialog, and
// keeps the names the export proposed.
class ChooseFile : public ProfileExportView {
public:
    explicit ChooseFile(std::optional<fs::path> file) : m_file(std::move(file)) {}
    std::optional<fs::path> choose_export_file(const std::string& proposed_name) override {
        proposed_names.push_back(proposed_name);
        return m_file;
    }
    std::vector<std::string> proposed_names;

private:
    std::optional<fs::path> m_file;
};

const std::string k_choices = "512,1\r\n512,2\r\n";
// Paths start with a backslash and lie under mods or res_mods, the two roots from which an import
// accepts lines. k_list_7 covers the other root.
const std::string k_list_512 = "\\mods\\1.0\\a.wotmod\r\n";
const std::string k_list_7 = "\\res_mods\\1.0\\gui\\b.xml\r\n";

// Writes a profile as the data folder stores it: choices in OPT, one list per mod under
// inf_active. The deep subfolder makes export and import prove that they keep nested folders.
void add_profile_files(const Installation& installation, const std::string& profile) {
    test::write_file(installation.file("OPT/" + profile + ".txt"), k_choices);
    test::write_file(installation.file("inf_active/" + profile + "/512.txt"), k_list_512);
    test::write_file(installation.file("inf_active/" + profile + "/deep/7.txt"), k_list_7);
}

// Exports and returns the archive's path for the import. The proposed name must come from the
// profile, not the chosen file: Alpha proposes "Alpha.VX2C" even when the answer is a.VX2C. A log
// of its own keeps the comparison with exactly one line valid when an Installation exports several
// times.
fs::path export_to(const Installation& installation, const std::string& profile,
                   const fs::path& archive) {
    ChooseFile chooser(archive);
    LiveLog log;
    EXPECT_TRUE(export_profile(installation.data, profile, log, chooser));
    EXPECT_EQ(chooser.proposed_names, std::vector<std::string>{profile + ".VX2C"});
    EXPECT_EQ(log.lines(), TextList{"INFO: Profile Export OK: " + archive.string()});
    return archive;
}

// Compares with the constants byte for byte, so it fits profiles from add_profile_files and
// archives built from the same three texts.
void expect_imported(const Installation& installation, const std::string& profile) {
    EXPECT_EQ(test::read_file(installation.file("OPT/" + profile + ".txt")), k_choices);
    EXPECT_EQ(test::read_file(installation.file("inf_active/" + profile + "/512.txt")), k_list_512);
    EXPECT_EQ(test::read_file(installation.file("inf_active/" + profile + "/deep/7.txt")),
              k_list_7);
}

// True when either folder is left. EXPECT_FALSE on it therefore proves that both are gone, while
// EXPECT_TRUE proves just one of them.
bool extracted_folders_exist(const Installation& installation) {
    return fs::exists(installation.file("TEMPimpOPT")) ||
           fs::exists(installation.file("TEMPimpINF"));
}

TEST(ProfileExport, WritesTheLayoutWithBackslashesAndRemovesTheWorkFolder) {
    Installation installation({"Alpha", std::string(k_new_entry)});
    add_profile_files(installation, "Alpha");
    // Favourites lie in the data folder itself, not in a profile's folder, yet they travel with
    // Alpha's export.
    test::write_file(installation.file("Fav.skin"), "Red Star\r\n");
    const fs::path archive = export_to(installation, "Alpha", installation.m_dir / "a.VX2C");
    // The comparison includes the order: the choices folder comes before the lists, and the
    // subfolder deep before the file beside it.
    EXPECT_EQ(test::zip_entry_names(archive),
              (std::vector<std::string>{"TEMPimpOPT\\Fav.skin", "TEMPimpOPT\\options.txt",
                                        "TEMPimpINF\\deep\\7.txt", "TEMPimpINF\\512.txt"}));
    EXPECT_EQ(test::zip_entry_data(archive, "TEMPimpOPT\\options.txt"), k_choices);
    EXPECT_FALSE(fs::exists(installation.file("tempexport")));

    // Without choices file and favourites only the lists travel; an empty profile folder gives
    // an archive without entries.
    test::write_file(installation.file("inf_active/Bare/1.txt"), "x");
    fs::create_directories(installation.file("inf_active/Empty"));
    fs::remove(installation.file("Fav.skin"));
    EXPECT_EQ(test::zip_entry_names(export_to(installation, "Bare", installation.m_dir / "b.VX2C")),
              std::vector<std::string>{"TEMPimpINF\\1.txt"});
    EXPECT_TRUE(
        test::zip_entry_names(export_to(installation, "Empty", installation.m_dir / "e.VX2C"))
            .empty());

    // A cancelled save dialog leaves the work folder for the next export; a profile without a
    // folder cannot be exported.
    ChooseFile cancel(std::nullopt);
    EXPECT_FALSE(export_profile(installation.data, "Alpha", installation.log, cancel));
    // The folder holds Alpha's files although the dialog was cancelled, which shows that it is
    // filled before the file is asked for.
    EXPECT_EQ(test::read_file(installation.file("tempexport/TEMPimpINF/512.txt")), k_list_512);
    EXPECT_THROW(export_profile(installation.data, "Missing", installation.log, cancel), Error);
    EXPECT_THROW(export_profile(installation.data, "../Alpha", installation.log, cancel), Error);
}

TEST(ProfileImport, UnderANewNameAddsTheProfileBeforeTheNewProfileEntry) {
    Installation source({"Alpha", std::string(k_new_entry)});
    add_profile_files(source, "Alpha");
    // "Gone Skin" is not in the target's catalog and the third name has a non-ASCII byte, so one
    // file tests both the filter and the encoding.
    test::write_file(source.file("Fav.skin"), "Red Star\r\nGone Skin\r\nGr\xFCn Tarn\r\n");
    const fs::path archive = export_to(source, "Alpha", source.m_dir / "alpha.VX2C");

    // A second Installation has its own temporary folder, so the archive is the only way Alpha's
    // files can reach it.
    Installation target({"Old", std::string(k_new_entry)});
    test::write_file(target.file("Fav.skin"), "Mine\r\n");
    // Both flags are set beforehand to show that starting an import clears them. Otherwise a wish
    // left from an earlier switch would be carried out when this import ends.
    target.flags.play_after = true;
    target.flags.edit_after = true;
    target.import_archive(archive);
    EXPECT_FALSE(target.flags.play_after);
    EXPECT_FALSE(target.flags.edit_after);
    EXPECT_TRUE(target.dialog.import_mode);
    EXPECT_TRUE(target.views.has("show_import_dialog skins box shown"));
    // Stands for the user ticking the box, so the archive's favourites replace "Mine". Without it
    // the target's own file stays, as the merge test shows.
    target.dialog.use_archive_skins = true;

    const ProfileImportSave result = target.save("Beta");
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(result.switch_profile, "Beta");
    // Beta goes to index 1, between the old profile and the last entry, and the "select_entry 1"
    // step below must name that same position.
    EXPECT_EQ(target.profiles, (TextList{"Old", "Beta", std::string(k_new_entry)}));
    EXPECT_EQ(load_text_list(target.file("user_profiles.txt")), target.profiles);
    EXPECT_TRUE(target.views.has("select_entry 1"));
    EXPECT_TRUE(target.views.has("set_profile_name Beta"));
    expect_imported(target, "Beta");
    // Only the skins the catalog still offers are kept.
    EXPECT_EQ(test::read_file(target.file("Fav.skin")), "Red Star\r\nGr\xFCn Tarn\r\n");
    EXPECT_EQ(target.local_settings[local_settings_line::k_profile], "Beta");
    EXPECT_EQ(load_text_list(target.file("settings_local.txt"))[1], "Beta");
    EXPECT_EQ(target.log.lines().back(), "INFO: Profile Import OK: Beta");

    // Pending until the switch ends; closing the dialog meanwhile changes nothing.
    EXPECT_TRUE(target.flags.import_pending);
    EXPECT_TRUE(extracted_folders_exist(target));
    // Returns false because the switch still needs the pending import. The extracted folders stay
    // until end_profile_switch.
    EXPECT_FALSE(cancel_profile_import(target.setup, target.views));
    EXPECT_TRUE(target.views.messages.empty());

    // Plays the end of a successful switch. The call gets flags and views but no setup, so the
    // dialog's return to rename mode has to come through the view's callback.
    end_profile_switch(target.flags, target.views, true);
    EXPECT_FALSE(target.flags.import_pending);
    EXPECT_FALSE(extracted_folders_exist(target));
    EXPECT_FALSE(target.dialog.import_mode);
    EXPECT_EQ(target.views.messages, std::vector<std::string>{"Import OK"});
    EXPECT_TRUE(target.views.has("show_rename_mode"));
    EXPECT_EQ(target.views.steps.back(), "enable_profile_window");
    // play_after was cleared when the import started and not set again, so the import ends with a
    // message instead of the game.
    EXPECT_FALSE(target.views.has("start_game"));
}

// A shared profile file must not bring in a list that deletes the game's own files, nor report
// success for mods it could not bring.
TEST(ProfileImport, ListsOfUnknownModsAndLinesOutsideTheModFoldersAreLeftOutAndReported) {
    // Delta is already in the list, so the import goes into an existing entry and the test is
    // about the lists alone.
    Installation installation({"Delta", std::string(k_new_entry)});
    const fs::path archive = installation.m_dir / "shared.VX2C";
    // Of the four lines for mod 512 one is kept. The last begins with \res_mods but its ".." leads
    // to \win32, so looking at the first folder alone would let it through. Mod 999 is not in the
    // catalog and loses its whole list.
    test::make_zip(archive,
                   {{"TEMPimpINF\\512.txt",
                     "\\win64\\WorldOfTanks.exe\r\n\\mods\\1.0\\a.wotmod\r\n"
                     "\\replays\\x.wotreplay\r\n\\res_mods\\..\\win32\\WorldOfTanks.exe\r\n"},
                    {"TEMPimpINF\\999.txt", "\\mods\\1.0\\z.wotmod\r\n"},
                    {"TEMPimpINF\\deep\\7.txt", k_list_7}});
    installation.import_archive(archive);

    installation.save("Delta");
    end_profile_switch(installation.flags, installation.views, true);

    EXPECT_EQ(test::read_file(installation.file("inf_active/Delta/512.txt")),
              "\\mods\\1.0\\a.wotmod\r\n");
    EXPECT_EQ(test::read_file(installation.file("inf_active/Delta/deep/7.txt")), k_list_7);
    EXPECT_FALSE(fs::exists(installation.file("inf_active/Delta/999.txt")));
    const TextList log = installation.log.lines();
    for (const std::string& line :
         {std::string(k_import_refused_line_log) + "512.txt: \\win64\\WorldOfTanks.exe",
          std::string(k_import_refused_line_log) + "512.txt: \\replays\\x.wotreplay",
          std::string(k_import_refused_line_log) +
              "512.txt: \\res_mods\\..\\win32\\WorldOfTanks.exe",
          std::string(k_import_unknown_mod_log) + "999"}) {
        // Looks for each line anywhere in the log, since neither the order nor other log lines
        // matter here.
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    }
    ASSERT_EQ(installation.views.messages.size(), 1U);
    // This text takes the place of "Import OK". The counts match the archive: one unknown mod,
    // 999, and three refused lines from 512.txt.
    EXPECT_EQ(installation.views.messages[0],
              "Import finished, but the archive held what this profile cannot use:\n"
              "1 mod(s) the catalog does not know, left out: 999\n"
              "3 installed-files line(s) naming no file in mods\\ or res_mods\\, left out\n"
              "See the live log.");
}

TEST(ProfileImport, UnderAnExistingNameMergesTheListsAndReplacesTheChoices) {
    Installation installation({"Gamma", std::string(k_new_entry)});
    test::write_file(installation.file("OPT/Gamma.txt"), "old choices");
    test::write_file(installation.file("inf_active/Gamma/512.txt"), "old list");
    // Mod 99 is not in the catalog either, but its list was there before the import. Just lists
    // from the archive are filtered, so this one must survive.
    test::write_file(installation.file("inf_active/Gamma/99.txt"), "kept");
    test::write_file(installation.file("Fav.skin"), "Mine\r\n");
    const fs::path archive = installation.m_dir / "windows.VX2C";
    // As the Windows program names them, with a folder written in another case.
    test::make_zip(archive, {{"TEMPimpOPT\\options.txt", k_choices},
                             {"TEMPimpOPT\\Fav.skin", "Red Star\r\n"},
                             {"TEMPimpINF\\512.txt", k_list_512},
                             {"tempimpinf/deep/7.txt", k_list_7}});
    installation.import_archive(archive);
    // Set after import_archive, because starting an import clears the flag.
    installation.flags.play_after = true;

    const ProfileImportSave result = installation.save("Gamma");
    EXPECT_EQ(result.switch_profile, "Gamma");
    EXPECT_EQ(installation.profiles, (TextList{"Gamma", std::string(k_new_entry)}));
    EXPECT_TRUE(installation.views.has("select_entry 0"));
    // 512.txt now holds the archive's text instead of "old list" and deep/7.txt has been added, so
    // merging works by file: same names are replaced, others stay.
    expect_imported(installation, "Gamma");
    EXPECT_EQ(test::read_file(installation.file("inf_active/Gamma/99.txt")), "kept");
    // The box was not ticked.
    EXPECT_EQ(test::read_file(installation.file("Fav.skin")), "Mine\r\n");

    end_profile_switch(installation.flags, installation.views, true);
    // Counts instead of asking has(), so a second start would be noticed. With play_after set,
    // starting the game replaces the "Import OK" message.
    EXPECT_EQ(
        std::count(installation.views.steps.begin(), installation.views.steps.end(), "start_game"),
        1);
    EXPECT_TRUE(installation.views.messages.empty());
    EXPECT_FALSE(extracted_folders_exist(installation));
}

TEST(ProfileImport, RefusesAnArchiveWithAnEntryOutsideTheTwoFoldersBeforeWriting) {
    struct Case {
        test::ZipTestEntry entry;
        // The text the error must contain. It is written with forward slashes even where the entry
        // has backslashes: "OPT\\Alpha.txt" is reported as "OPT/Alpha.txt".
        const char* named_as;
    };
    // Covers a file beside the two folders, ".." inside and in front, a folder name used for a
    // file, a longer name with the same beginning, an absolute path, a folder of the data layout
    // itself and a symbolic link.
    const Case cases[] = {
        {{"settings_local.txt", "overwritten"}, "settings_local.txt"},
        {{"TEMPimpOPT\\..\\x", "x"}, "TEMPimpOPT/../x"},
        {{"../x", "x"}, "../x"},
        {{"TEMPimpOPT", "a file, not the folder"}, "TEMPimpOPT"},
        {{"TEMPimpOPTx/a.txt", "x"}, "TEMPimpOPTx/a.txt"},
        {{"/TEMPimpINF/a.txt", "x"}, "/TEMPimpINF/a.txt"},
        {{"OPT\\Alpha.txt", "x"}, "OPT/Alpha.txt"},
        {{"TEMPimpINF/link", "/etc/passwd", test::ZipTestEntry::Kind::symlink}, "link"},
    };
    for (const Case& c : cases) {
        Installation installation;
        const fs::path archive = installation.m_dir / "bad.VX2C";
        // The bad entry stands between two good ones. Extracting entry by entry would have written
        // options.txt before the refusal, and the tree comparison would show it.
        test::make_zip(archive,
                       {{"TEMPimpOPT\\options.txt", "o"}, c.entry, {"TEMPimpINF\\1.txt", "1"}});
        const std::vector<std::string> before = installation.tree();
        installation.views.import_file = archive;
        try {
            // Called directly rather than through import_archive, because an exception is the
            // expected result here.
            start_profile_import(installation.setup, installation.views);
            ADD_FAILURE() << c.named_as << " accepted";
        } catch (const Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named_as), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(installation.tree(), before) << c.named_as;
        EXPECT_FALSE(installation.dialog.import_mode) << c.named_as;
        // "hidden" is the text this archive would produce, as it holds no Fav.skin.
        EXPECT_FALSE(installation.views.has("show_import_dialog skins box hidden"));
    }

    Installation installation;
    test::write_file(installation.m_dir / "no.VX2C", "this is no archive");
    const std::vector<std::string> before = installation.tree();
    installation.views.import_file = installation.m_dir / "no.VX2C";
    EXPECT_THROW(start_profile_import(installation.setup, installation.views), Error);
    EXPECT_EQ(installation.tree(), before);
}

TEST(ProfileImport, ClosingTheDialogWithoutSaveRemovesTheExtractedFolders) {
    Installation installation;
    const fs::path archive = installation.m_dir / "a.VX2C";
    test::make_zip(archive, {{"TEMPimpOPT\\options.txt", k_choices}, {"TEMPimpINF\\1.txt", "1"}});
    // A leftover of an interrupted import does not join the new archive's files.
    test::write_file(installation.file("TEMPimpINF/stale.txt"), "stale");

    // A cancelled file dialog makes the start return false, and no import begins.
    installation.views.import_file = std::nullopt;
    EXPECT_FALSE(start_profile_import(installation.setup, installation.views));
    installation.import_archive(archive);
    EXPECT_TRUE(installation.views.has("show_import_dialog skins box hidden"));
    EXPECT_FALSE(fs::exists(installation.file("TEMPimpINF/stale.txt")));
    EXPECT_EQ(test::read_file(installation.file("TEMPimpINF/1.txt")), "1");

    EXPECT_TRUE(cancel_profile_import(installation.setup, installation.views));
    EXPECT_FALSE(extracted_folders_exist(installation));
    EXPECT_FALSE(installation.dialog.import_mode);
    EXPECT_EQ(installation.views.steps.back(), "enable_profile_window");
    EXPECT_TRUE(installation.views.has("show_rename_mode"));
    EXPECT_EQ(installation.profiles, TextList{std::string(k_new_entry)});
    // In rename mode a close is an ordinary one.
    EXPECT_FALSE(cancel_profile_import(installation.setup, installation.views));
}

TEST(ProfileImport, RefusedNamesChangeNothingAndKeepTheDialogOpen) {
    struct Case {
        const char* name;
        bool game_running;
        // A part of the expected message, searched for as a substring, so the rest of the wording
        // may change.
        const char* message_part;
    };
    const Case cases[] = {
        {"a/b", false, "path separator"},
        {"CON", false, "reserved"},
        {"name.", false, "dot"},
        {"neues profil", false, "stands for the game without mods"},
        {"Delta", true, "Close World of Tanks first"},
    };
    for (const Case& c : cases) {
        Installation installation;
        const fs::path archive = installation.m_dir / "a.VX2C";
        test::make_zip(archive, {{"TEMPimpINF\\1.txt", "1"}});
        installation.import_archive(archive);
        // Set after the archive was opened, so that the refusal comes from the save and not from
        // the start of the import.
        installation.game_running = c.game_running;
        // Taken after extraction, so an equal tree also means that the extracted folders are still
        // there and the user can save again under another name.
        const std::vector<std::string> before = installation.tree();
        EXPECT_FALSE(installation.save(c.name).saved) << c.name;
        ASSERT_EQ(installation.views.messages.size(), 1u) << c.name;
        EXPECT_NE(installation.views.messages[0].find(c.message_part), std::string::npos)
            << installation.views.messages[0];
        EXPECT_EQ(installation.tree(), before) << c.name;
        EXPECT_EQ(installation.profiles, TextList{std::string(k_new_entry)});
        EXPECT_FALSE(installation.flags.import_pending);
        EXPECT_TRUE(installation.dialog.import_mode);
    }
    Installation installation;
    // An empty name is refused as well, but without a message, unlike the names above.
    EXPECT_FALSE(installation.save("").saved);
    EXPECT_TRUE(installation.views.messages.empty());
}

// The import's files are in place, but the game does not hold the profile: the import ends at
// once, without "Import OK" and without starting the game.
TEST(ProfileImport, AnImportWhoseSwitchDoesNotRunOrFailsIsFinishedWithoutSuccess) {
    struct Case {
        const char* name;
        bool game_starts;
        std::vector<std::string> messages;
        bool switch_error_logged;
    };
    const Case cases[] = {
        {"the game starts between the save's check and the switch's",
         true,
         {"Close World of Tanks first (WorldOfTanks.exe)"},
         false},
        {"the switch fails on a game directory that is gone",
         false,
         {"The switch to the profile \"Epsilon\" did not complete: the game directory is not a "
          "folder: "},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Installation installation;
        const fs::path archive = installation.m_dir / "a.VX2C";
        test::make_zip(archive,
                       {{"TEMPimpOPT\\options.txt", k_choices}, {"TEMPimpINF\\512.txt", "1"}});
        installation.import_archive(archive);
        installation.flags.play_after = true;
        if (c.game_starts) {
            // If the import's start made n checks, the limit is n + 1. The save's check is number
            // n + 1 and finds no game; the switch's is n + 2, which exceeds the limit and finds it
            // running.
            installation.game_starts_after_checks = installation.process_checks + 1;
        } else {
            // Removed after the archive was opened, so the save still puts the profile's files in
            // place and the failure comes in the switch.
            fs::remove_all(installation.m_dir / "game");
        }

        const ProfileImportSave result = installation.save("Epsilon");
        EXPECT_TRUE(result.saved);
        // No profile to switch to is reported, although saved is true: the files are in place, and
        // the caller has no switch to wait for.
        EXPECT_FALSE(result.switch_profile);
        EXPECT_EQ(installation.profiles, (TextList{"Epsilon", std::string(k_new_entry)}));
        EXPECT_EQ(test::read_file(installation.file("OPT/Epsilon.txt")), k_choices);
        EXPECT_FALSE(installation.flags.import_pending);
        EXPECT_FALSE(installation.flags.play_after);
        // The test does not call end_profile_switch, so the save itself must have cleaned up and
        // put the dialog back.
        EXPECT_FALSE(extracted_folders_exist(installation));
        EXPECT_FALSE(installation.dialog.import_mode);
        EXPECT_TRUE(installation.views.has("show_rename_mode"));
        EXPECT_TRUE(installation.views.has("enable_profile_window"));
        EXPECT_FALSE(installation.views.has("start_game"));
        // An ASSERT, because the loop below indexes the recorded messages by the expected count
        // and would read past the end of a shorter list.
        ASSERT_EQ(installation.views.messages.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            // The folder's path follows.
            EXPECT_TRUE(installation.views.messages[i].starts_with(c.messages[i]))
                << installation.views.messages[i];
        }
        const TextList lines = installation.log.lines();
        // Tells the cases apart: a running game is just a message to the user, while the failed
        // switch is also logged as an error.
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                              [](const std::string& line) {
                                  return line.starts_with("ERROR: Switch Profile (");
                              }),
                  c.switch_error_logged);
    }
}

TEST(ProfileImport, AProfileNameWithNonAsciiLettersMakesTheRoundTrip) {
    // Stra\u00DFe M\u00FCller caf\u00E9 and U+0081, which Windows-1252 keeps as byte 0x81.
    const std::string name =
        "Stra\xC3\x9F"
        "e M\xC3\xBCller caf\xC3\xA9 \xC2\x81";
    Installation source({name, std::string(k_new_entry)});
    add_profile_files(source, name);
    const fs::path archive = export_to(source, name, source.m_dir / (name + ".VX2C"));

    Installation target;
    target.import_archive(archive);
    EXPECT_EQ(target.save(name).switch_profile, name);
    EXPECT_EQ(target.profiles, (TextList{name, std::string(k_new_entry)}));
    // The list is UTF-8 in memory and Windows-1252 on disk: the bytes C3 9F become DF, and C2 81
    // becomes the single byte 81.
    EXPECT_EQ(test::read_file(target.file("user_profiles.txt")),
              "Stra\xDF"
              "e M\xFCller caf\xE9 \x81\r\n" +
                  std::string(k_new_entry) + "\r\n");
    expect_imported(target, name);
}

TEST(ProfileImport, ANameTheCodePageCannotHoldIsRefusedBeforeAnythingChanges) {
    // Cyrillic letters have no place in Windows-1252, so user_profiles.txt could not hold this
    // name.
    const std::string name = "Panzer \xD0\x96\xD1\x83\xD0\xBA";  // Panzer \u0416\u0443\u043A
    Installation source({"Alpha", std::string(k_new_entry)});
    add_profile_files(source, "Alpha");
    const fs::path archive = export_to(source, "Alpha", source.m_dir / "alpha.VX2C");

    Installation target;
    target.import_archive(archive);
    EXPECT_FALSE(target.save(name).saved);
    EXPECT_EQ(target.profiles, (TextList{std::string(k_new_entry)}));
    // The list file has not been created at all, so the refusal came before the first write of the
    // profile list.
    EXPECT_FALSE(fs::exists(target.file("user_profiles.txt")));
    // The expected text comes from the name check itself, so the test does not repeat its wording.
    // If the check found no problem, value() would throw and the test would fail.
    EXPECT_EQ(
        target.views.messages,
        (std::vector<std::string>{profile_name_problem(name, CodePage::windows_1252()).value()}));
}

}  // namespace
}  // namespace vorlix
