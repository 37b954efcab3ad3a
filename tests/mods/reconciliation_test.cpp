/*
 * Runs the comparison made at program start between the catalog of the previous start,
 * local_list.txt, and the one just downloaded, server_list.txt, and checks what happens to
 * installed mods, caches and lists. A test installs mods, writes both catalogs, calls reconcile
 * and then looks at the game folder, the data folder, the media queue and the recorded view. Files
 * stay on disk between calls, so a second reconcile in a test plays the next start. The view's
 * lines pile up as well, which is why tests clear them before that second call.
 */
#include "mods/reconciliation.h"

#include "mods/catalog_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/text_list.h"
#include "mod_server_fixture.h"
#include "mods/apply_options.h"
#include "mods/install_engine.h"
#include "mods/kept_options.h"
#include "recording_reconciliation_view.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Holds the lists that reconcile_installed_mods fills and the view and queue it reports to. Mods
// 11, 12 and so on are made up per test and share nothing between tests.
class ReconciliationTest : public test::ModServerTest {
protected:
    // local_list.txt as the previous start left it, server_list.txt as just downloaded.
    void write_catalogs(const TextList& local, const TextList& server) {
        save_text_list(data() / "local_list.txt", local);
        save_text_list(data() / "server_list.txt", server);
    }

    // Installed in the profile Main from its cache, with the mod's media cached.
    void install(const std::string& id, const std::string& content,
                 std::optional<test::OptionKind> options = std::nullopt) {
        // The archive has to be cached first, since the install below takes its files from there.
        // The cached media keep the mod off the media queue.
        put_cached_archive(id, content);
        cache_media(id);
        if (options) {
            give_options(id, *options);
        }
        // Copies the mod's files but does not apply the player's choice: the option file still
        // says value=default until options are applied.
        install_mod_files(context(), id);
    }

    void cache_media(const std::string& id) {
        // A mod of the catalog without this file gets queued for a media download.
        test::write_file(data() / "ZIP" / (id + "_media.zip"), "media");
    }

    void reconcile(const std::string& profile = "Main", bool admin = false) {
        // Read from disk again on each call, as a real start would, because the previous call may
        // have changed m_catalog: a refused catalog is replaced there by the local one.
        m_catalog = load_text_list(data() / "server_list.txt");
        reconcile_installed_mods(context(profile, admin), *m_ftp, m_disabled,
                                 {m_catalog, m_local, m_missed, m_index}, m_queue, m_view);
    }

    ModCatalog m_catalog;
    // After a run this matches the local_list.txt that was saved.
    TextList m_local;
    // Ids of mods that should be installed but are not, in the order of Main_missedmods.txt.
    TextList m_missed;
    // Filled for the selected profile only: two installed mods give two entries, and an empty
    // profile name gives none.
    TextList m_index;
    // Input: ids the server has switched off. Tests change it between two starts.
    std::vector<std::string> m_disabled;
    // Collects ids only; the tests check what is queued, and no media are fetched.
    MediaQueue m_queue;
    test::RecordingReconciliationView m_view;
};

TEST_F(ReconciliationTest, AnUnchangedCatalogTransfersNothing) {
    install("11", "a");
    install("12", "a");
    put_cached_archive("13", "a");
    cache_media("14");
    // 11 and 12 are installed, 13 has just a cached archive, and 14 and 15 have just their media,
    // so each kind of mod meets an unchanged line.
    cache_media("15");
    // 13's media are missing: only they are queued.
    const TextList catalog{test::catalog_line("11", "1.1.", "1.1.", "1.1."),
                           test::catalog_line("12"), test::catalog_line("13"),
                           test::catalog_line("14"), test::catalog_line("15")};
    write_catalogs(catalog, catalog);
    // The server folder is empty: any download would fail and log.

    reconcile();

    // Neither the cached archive of 13 nor its missing media may cause a transfer here; media only
    // go to the queue.
    EXPECT_EQ(m_transfers.transfers, 0);
    // Five lines: steps of 2 at lines 4 and 2, then 1 at line 0 so as not to pass the maximum.
    EXPECT_THAT(m_view.lines, ElementsAre("INFO: Search for Mod Updates: 5/5"));
    EXPECT_EQ(m_view.maximum, 5u);
    EXPECT_EQ(m_view.position, 5u);
    EXPECT_THAT(m_queue.snapshot(), ElementsAre("13"));
    EXPECT_TRUE(installed("11"));
    EXPECT_TRUE(installed("12"));
    EXPECT_TRUE(cached("13"));
    EXPECT_EQ(m_index.size(), 2u);
    EXPECT_EQ(m_catalog.lines(), catalog);
    EXPECT_EQ(m_local, catalog);
    EXPECT_EQ(load_text_list(data() / "local_list.txt"), catalog);
}

TEST_F(ReconciliationTest, AMissingLocalListIsTheCatalogSoAFirstRunChangesNothing) {
    install("21", "a");
    const TextList catalog{test::catalog_line("21"), test::catalog_line("22")};
    // Only the server's list is written. If the absent local list were read as an empty one, 21
    // would look like a new mod.
    save_text_list(data() / "server_list.txt", catalog);

    reconcile();

    EXPECT_EQ(load_text_list(data() / "local_list.txt"), catalog);
    EXPECT_EQ(m_transfers.transfers, 0);
    EXPECT_THAT(m_view.lines, ElementsAre("INFO: Search for Mod Updates: 2/2"));
    // 21 has its media from install; 22 has none and is queued even at a first start.
    EXPECT_THAT(m_queue.snapshot(), ElementsAre("22"));
    EXPECT_TRUE(installed("21"));
}

TEST_F(ReconciliationTest, BlankCatalogLinesAreNoRecordsAtTheFirstStartOrLater) {
    install("23", "a");
    // A missed mod makes the second pass look at every line, the changed line at 23.
    test::write_file(data() / "Main_missedmods.txt", "24\r\n");
    put_server_archive("24", "back");
    // One line is empty and one holds only white space. Neither may be reported as a broken record
    // or stop the mods around it.
    const TextList catalog{test::catalog_line("23"), "", test::catalog_line("24"), " \t"};
    save_text_list(data() / "server_list.txt", catalog);

    reconcile();
    EXPECT_THAT(m_view.lines, Not(Contains(StartsWith("ERROR"))));
    EXPECT_TRUE(installed("24"));

    // A later start, with a changed line beside the blank ones.
    TextList changed = catalog;
    // Only the files stamp changes, so 23 must be downloaded again while the blank lines stay
    // where they are.
    changed[0] = test::catalog_line("23", "2.2.");
    put_server_archive("23", "new");
    save_text_list(data() / "server_list.txt", changed);
    m_view.lines.clear();
    reconcile();
    EXPECT_THAT(m_view.lines, Not(Contains(StartsWith("ERROR"))));
    EXPECT_EQ(installed_content("23"), "new");
    // The list is saved line for line, blank lines included, so the next comparison finds no
    // difference.
    EXPECT_EQ(load_text_list(data() / "local_list.txt"), changed);
}

// Which of the catalog line's first two stamps differ on the server: the one for the files, the
// one for the options, or both.
struct StampChange {
    bool files;
    bool options;
};

class StampChangeTest : public ReconciliationTest,
                        public ::testing::WithParamInterface<StampChange> {};

TEST_P(StampChangeTest, InstalledModFollowsItsChangedStamps) {
    const StampChange change = GetParam();
    // The installed option file still has its default, so value=plain further down can only come
    // from the reconciliation.
    install("31", "old", test::OptionKind::plain);
    // Put on the server in each case, so content that is still "old" proves that an options change
    // alone downloads nothing.
    put_server_archive("31", "new");
    write_catalogs({test::catalog_line("31", "1.1.", "1.1.")},
                   {test::catalog_line("31", change.files ? "2.2." : "1.1.",
                                       change.options ? "2.2." : "1.1.")});

    reconcile();

    // The order matters: the files are replaced before the options are applied, because the new
    // files would overwrite the applied options.
    std::vector<std::string> expected{"INFO: Search for Mod Updates: 1/1"};
    if (change.files) {
        expected.push_back("Update: Mod - Mod 31");
    }
    if (change.options) {
        expected.push_back("Update: Options - Mod 31");
    }
    EXPECT_THAT(m_view.lines, ElementsAreArray(expected));
    EXPECT_TRUE(installed("31"));
    EXPECT_EQ(installed_content("31"), change.files ? "new" : "old");
    // Fresh files get the player's choice again, whether the options changed or not.
    EXPECT_EQ(option_value("31"), "value=plain");
    EXPECT_EQ(m_transfers.transfers, change.files ? 1 : 0);
    // The download bar is set to the archive's size on the server, once for the one transfer.
    if (change.files) {
        EXPECT_THAT(m_view.download_maxima, ElementsAre(server_size("31")));
    }
    // The changed line widens the first bar by 10 and fills it by 10.
    EXPECT_EQ(m_view.maximum, 11u);
    EXPECT_EQ(m_view.position, 11u);
    // The third stamp is the same on both sides and the media are cached, so nothing is queued.
    EXPECT_THAT(m_queue.snapshot(), IsEmpty());
}

// The case with neither stamp changed is left out, because the bar then would not widen and the
// test's fixed 11 would not hold.
INSTANTIATE_TEST_SUITE_P(Stamps, StampChangeTest,
                         ::testing::Values(StampChange{true, false}, StampChange{false, true},
                                           StampChange{true, true}));

class KeptOptionsTest : public ReconciliationTest,
                        public ::testing::WithParamInterface<test::OptionKind> {};

TEST_P(KeptOptionsTest, NewFilesKeepTheChoicesTheCatalogStillOffersAndDropTheOthers) {
    const test::OptionKind kind = GetParam();
    // The two kinds write different values, so the check also shows that the right source of
    // options was applied.
    const std::string chosen = kind == test::OptionKind::plain ? "value=plain" : "value=xvm";
    install("81", "old", kind);
    // Item 3 of option 1, which the catalog does not have (any more).
    install("82", "old");
    give_options("82", kind, "3");
    // Puts the choice of 81 into its file before the update, as in a game that is already in use.
    // The assertion below confirms this starting point.
    apply_kept_options(context(), "81");
    put_server_archive("81", "new");
    put_server_archive("82", "new");
    ASSERT_EQ(option_value("81"), chosen);
    // Preparing the mods may log too; only lines after this mark are compared, and they must be
    // exactly one, about 82.
    const std::size_t logged_before = m_log.size();
    write_catalogs({test::catalog_line("81"), test::catalog_line("82")},
                   {test::catalog_line("81", "2.2."), test::catalog_line("82", "2.2.")});

    reconcile();

    EXPECT_EQ(installed_content("81"), "new");
    EXPECT_EQ(option_value("81"), chosen);
    EXPECT_EQ(installed_content("82"), "new");
    EXPECT_EQ(option_value("82"), "value=default");
    const std::string page = kind == test::OptionKind::xvm ? " (XVM page 1)" : "";
    const TextList logged = m_log.lines();
    EXPECT_THAT(TextList(logged.begin() + static_cast<std::ptrdiff_t>(logged_before), logged.end()),
                ElementsAre("INFO: Mod 82" + page +
                            ": the choice 3 of option 1 is no longer offered and "
                            "is dropped"));
    // Plain choices share one file per profile, while XVM choices have a file per mod and page.
    const fs::path choices =
        kind == test::OptionKind::plain ? data() / "OPT/Main.txt" : data() / "OPT/82_XVM_1.txt";
    const std::string kept = test::read_file(choices);
    // Only the dropped choice goes. The block of 82 stays behind with no options in it.
    EXPECT_THAT(kept, HasSubstr("//MOD_ID:82_BEGIN\r\n//MOD_ID:82_END\r\n"));
    if (kind == test::OptionKind::plain) {
        // In the shared file, the block of 81 must survive the change made to 82.
        EXPECT_THAT(kept, HasSubstr("//MOD_ID:81_BEGIN\r\n//Option_ID:1\r\n0\r\n"));
    }
    EXPECT_THAT(m_view.lines, Not(Contains(StartsWith("ERROR"))));
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeptOptionsTest,
                         ::testing::Values(test::OptionKind::plain, test::OptionKind::xvm));

class DisabledModTest : public ReconciliationTest, public ::testing::WithParamInterface<bool> {};

// The parameter says whether the third stamp of the mod's line changes too. Taking out a disabled
// mod must work the same with and without such a change.
TEST_P(DisabledModTest, IsTakenOutAndComesBackWithItsOptionsOnceEnabled) {
    const bool line_changed = GetParam();
    install("41", "a", test::OptionKind::plain);
    apply_mod_options(context(), "41");
    ASSERT_EQ(option_value("41"), "value=plain");
    const TextList server{test::catalog_line("41", "1.1.", "none", line_changed ? "2.2." : "none")};
    write_catalogs({test::catalog_line("41")}, server);
    m_disabled = {"41"};

    reconcile();

    EXPECT_FALSE(installed("41"));
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/41.wotmod"));
    // Being on the missed list is what brings the mod back later, so it is written to disk at once
    // for the next start.
    EXPECT_THAT(m_missed, ElementsAre("41"));
    EXPECT_EQ(test::read_file(data() / "Main_missedmods.txt"), "41\r\n");
    // The removal itself is not announced; only the search line appears.
    EXPECT_THAT(m_view.lines, ElementsAre("INFO: Search for Mod Updates: 1/1"));

    // The next start, with the mod enabled again.
    put_server_archive("41", "back");
    m_disabled.clear();
    // Resets the bars as well as the lines, so download_maxima below holds only the second start's
    // download.
    m_view = {};
    reconcile();

    EXPECT_THAT(m_view.lines,
                ElementsAre("INFO: Search for Mod Updates: 1/1",
                            "INFO: Mod is back ! Downloading Mod 41(Tools)",
                            "INFO: RE-INSTALL Mod: Mod 41(Tools)", "INFO: RE-INSTALL OK"));
    EXPECT_TRUE(installed("41"));
    EXPECT_EQ(installed_content("41"), "back");
    // The player's choice outlived the removal and is applied to the fresh files.
    EXPECT_EQ(option_value("41"), "value=plain");
    EXPECT_THAT(m_missed, IsEmpty());
    // The missed list is emptied, but its file stays.
    EXPECT_EQ(test::read_file(data() / "Main_missedmods.txt"), "");
    EXPECT_THAT(m_view.download_maxima, ElementsAre(server_size("41")));
}

INSTANTIATE_TEST_SUITE_P(LineChangedOrNot, DisabledModTest, ::testing::Bool());

TEST_F(ReconciliationTest, AModGoneFromTheCatalogLeavesGameAndCache) {
    install("51", "a");
    install("52", "a");
    // 51 is about to vanish from the catalog. 60 is in neither catalog and must stay on the list,
    // because only mods found to be removed are dropped from it.
    test::write_file(data() / "Main_missedmods.txt", "51\r\n60\r\n");
    // Losing one mod of two is applied at once; the next test loses three of four and is held
    // back.
    write_catalogs({test::catalog_line("51"), test::catalog_line("52")},
                   {test::catalog_line("52")});

    // Run as admin, which is where the line about the removal is shown.
    reconcile("Main", true);

    EXPECT_THAT(m_view.lines, ElementsAre("INFO: Search for Mod Updates: 2/2",
                                          "ADMIN: Delete because complete remove on server 51  "));
    EXPECT_FALSE(installed("51"));
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/51.wotmod"));
    EXPECT_FALSE(cached("51"));
    EXPECT_THAT(m_missed, ElementsAre("60"));
    EXPECT_EQ(test::read_file(data() / "Main_missedmods.txt"), "60\r\n");
    EXPECT_TRUE(installed("52"));
    EXPECT_TRUE(cached("52"));
    EXPECT_EQ(m_transfers.transfers, 0);
}

// A server that lost most of its catalog for a while must not uninstall the mods; one that
// removed them on purpose still has its way at the next start.
TEST_F(ReconciliationTest, ACatalogThatLostMostModsIsAppliedOnlyWhenTheNextStartFindsItAgain) {
    const TextList local{test::catalog_line("51"), test::catalog_line("52"),
                         test::catalog_line("53"), test::catalog_line("54")};
    for (const char* id : {"51", "52", "53", "54"}) {
        install(id, "a");
    }
    // Keeps one mod of four, few enough for the catalog to be refused at first.
    write_catalogs(local, {test::catalog_line("54")});

    reconcile();

    // This is the only line: the refusal comes before the search for updates, so no search line
    // appears.
    EXPECT_THAT(
        m_view.lines,
        ElementsAre(std::string(k_catalog_refused_log) +
                    "server_list.txt keeps 1 of the 4 mods of local_list.txt; it is applied "
                    "when the next start finds it unchanged"));
    EXPECT_TRUE(installed("51") && installed("52") && installed("53") && installed("54"));
    EXPECT_EQ(load_text_list(data() / "local_list.txt"), local);
    // The caller's catalog is set back to the local one, so what runs afterwards works with the
    // four known mods too.
    EXPECT_EQ(m_catalog.lines(), local);

    // The same catalog again: a real removal.
    m_view.lines.clear();
    reconcile();
    EXPECT_FALSE(installed("51") || installed("52") || installed("53"));
    EXPECT_TRUE(installed("54"));
    EXPECT_EQ(load_text_list(data() / "local_list.txt"), TextList{test::catalog_line("54")});
    // The copy kept for comparison is removed once the catalog is applied, so a later loss is
    // again held back first.
    EXPECT_FALSE(fs::exists(data() / std::string(k_held_catalog)));
}

TEST_F(ReconciliationTest, ACatalogWithoutAValidRecordChangesNothing) {
    install("51", "a");
    const TextList local{test::catalog_line("51")};
    // An empty list, a web page in place of the list, and lines with commas that still form no
    // valid record: one has too few fields, the other has "../" in its second field.
    for (const TextList& broken :
         {TextList{}, TextList{"<html>", "</html>"}, TextList{"a,b,c", "x,../y,c,d,e,f"}}) {
        // Cleared in each round, so the single expected line belongs to this broken catalog.
        m_view.lines.clear();
        write_catalogs(local, broken);

        reconcile();

        ASSERT_EQ(m_view.lines.size(), 1U);
        EXPECT_THAT(m_view.lines[0], ::testing::StartsWith(std::string(k_catalog_refused_log) +
                                                           "server_list.txt holds no valid mod"));
        EXPECT_TRUE(installed("51"));
        EXPECT_TRUE(cached("51"));
        EXPECT_EQ(load_text_list(data() / "local_list.txt"), local);
    }
}

TEST_F(ReconciliationTest, WithoutAProfileChangedModsOnlyLoseTheirCacheAndQueueMedia) {
    // Installed in Main, which is not selected now.
    install("61", "old", test::OptionKind::plain);
    install("63", "a");
    // Against the local list, 61 has changed in all three stamps, 63 is gone and 62 is new.
    write_catalogs({test::catalog_line("61"), test::catalog_line("63")},
                   {test::catalog_line("61", "2.2.", "2.2.", "2.2."), test::catalog_line("62")});

    reconcile("");

    EXPECT_THAT(m_view.lines, ElementsAre("INFO: Search for Mod Updates: 2/2"));
    // The outdated caches go, so a later install cannot use the old files, while the game files of
    // Main stay as they are.
    EXPECT_FALSE(cached("61"));
    EXPECT_FALSE(cached("63"));
    // The changed media of 61 in pass 1, the missing media of the new 62 in pass 2.
    EXPECT_THAT(m_queue.snapshot(), ElementsAre("61", "62"));
    EXPECT_EQ(m_transfers.transfers, 0);
    EXPECT_TRUE(installed("61"));
    EXPECT_TRUE(installed("63"));
    EXPECT_EQ(installed_content("61"), "old");
    // The options stamp changed too, but with no profile selected there is no choice to apply.
    EXPECT_EQ(option_value("61"), "value=default");
    EXPECT_THAT(m_missed, IsEmpty());
    EXPECT_THAT(m_index, IsEmpty());
    // Two lines, plus 10 for each of the two local lines that no longer match the server: 2 + 2 *
    // 10 = 22.
    EXPECT_EQ(m_view.maximum, 22u);
}

TEST_F(ReconciliationTest, AFailedDownloadIsLoggedAndTheOtherModsAreStillUpdated) {
    install("71", "old");
    install("72", "old", test::OptionKind::plain);
    test::write_file(data() / "Main_missedmods.txt", "73\r\n");
    // No archive of 71 or 73 on the server.
    const TextList server{test::catalog_line("72", "1.1.", "2.2."),
                          test::catalog_line("71", "2.2."), test::catalog_line("73")};
    write_catalogs({test::catalog_line("72", "1.1.", "1.1."), test::catalog_line("71"),
                    test::catalog_line("73")},
                   server);

    reconcile();

    // An assertion, since the checks below read the lines by index.
    ASSERT_EQ(m_view.lines.size(), 8u) << ::testing::PrintToString(m_view.lines);
    EXPECT_EQ(m_view.lines[1], "Update: Mod - Mod 71");
    EXPECT_THAT(m_view.lines[2], StartsWith("ERROR: Update of Mod Mod 71 (71): "));
    EXPECT_EQ(m_view.lines[3], "Update: Options - Mod 72");
    // 71 lost its old files: as a missed mod it is tried once more at once.
    EXPECT_EQ(m_view.lines[4], "INFO: Mod is back ! Downloading Mod 71(Tools)");
    EXPECT_THAT(m_view.lines[5], StartsWith("ERROR: RE-INSTALL of Mod Mod 71 (71): "));
    EXPECT_EQ(m_view.lines[6], "INFO: Mod is back ! Downloading Mod 73(Tools)");
    EXPECT_THAT(m_view.lines[7], StartsWith("ERROR: RE-INSTALL of Mod Mod 73 (73): "));
    EXPECT_EQ(option_value("72"), "value=plain");
    // Both stay missed, so the next start tries again.
    EXPECT_THAT(m_missed, ElementsAre("73", "71"));
    EXPECT_EQ(load_text_list(data() / "Main_missedmods.txt"), (TextList{"73", "71"}));
    // The new catalog is saved in spite of the failures. From here on the line of 71 no longer
    // differs, and only the missed list still calls for it.
    EXPECT_EQ(load_text_list(data() / "local_list.txt"), server);

    // The archive is back on the server: the next start installs the new files.
    put_server_archive("71", "new");
    // Both lists are the same, so no changed line can trigger the download; it has to come from
    // the missed list.
    write_catalogs(server, server);
    m_view.lines.clear();
    reconcile();
    EXPECT_TRUE(installed("71"));
    EXPECT_EQ(test::read_file(game() / "mods/1.0/71.wotmod"), "new");
    // 73 still has no archive, so it fails again and stays listed, while 71 is taken off.
    EXPECT_THAT(m_missed, ElementsAre("73"));
}

}  // namespace
}  // namespace vorlix
