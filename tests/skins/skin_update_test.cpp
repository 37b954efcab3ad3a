/*
 * Tests for the background skin update, which walks the catalog, fetches changed archives again,
 * removes withdrawn skins, puts missing favourites back, swaps in a new catalog and then fetches
 * waiting media. A test prepares the server, data and game folders, adds catalog records and calls
 * run(). The job shares the fixture's catalog and queues, so their new state can be read from the
 * fixture afterwards. The view records the update's steps and can request a stop through the same
 * source whose token run() passes on.
 */
#include "skins/skin_update.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/text_list.h"
#include "skin_server_test.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

using test::ZipTestEntry;

// Records the view's steps; asks for a stop at the step named in stop_at, as a program closing
// at that moment would.
struct RecordingUpdateView : SkinUpdateView {
    void set_progress_maximum(std::int64_t bytes) override {
        maxima.push_back(bytes);
        stop_if("progress");
    }
    // Runs the step at once on the calling thread, so no message loop is needed and its effects
    // are in place when the call returns.
    void run_on_ui_thread(const std::function<void()>& step) override {
        ++ui_steps;
        step();
    }
    void play_upgrade_complete_sound() override {
        ++sounds;
        stop_if("sound");
    }

    // A request only marks the shared stop state. The view call still returns normally, and the
    // update itself decides where to end.
    void stop_if(std::string_view step) {
        if (step == stop_at) {
            stop.request_stop();
        }
    }

    std::vector<std::int64_t> maxima;
    int ui_steps = 0;
    int sounds = 0;
    std::string stop_at;
    // A requested stop cannot be taken back, so a view that has asked for one serves a single run.
    std::stop_source stop;
};

// Keeps each rewritten version of a line with its index, because the log read afterwards shows
// only the last one. Added lines are ignored.
struct ReplacedLines : LogSink {
    void on_line_added(std::size_t, const std::string&) override {}
    void on_line_replaced(std::size_t index, const std::string& text) override {
        replaced.push_back(std::to_string(index) + " " + text);
    }
    std::vector<std::string> replaced;
};

TEST(SkinUpdateSearchLine, CountsEverySecondRecordAndEndsAtTheTotal) {
    struct Case {
        // Zero-based position of the record for which the line is written.
        std::size_t index;
        std::size_t total;
        const char* count;
    };
    // The count is index + 2, capped at the total: index 2 of 5 gives 4, while index 4 of 5 would
    // give 6 and stays at 5.
    for (const Case& c : {Case{0, 1, "1/1"}, Case{0, 2, "2/2"}, Case{0, 5, "2/5"},
                          Case{2, 5, "4/5"}, Case{4, 5, "5/5"}, Case{4, 6, "6/6"}}) {
        EXPECT_EQ(skin_update_search_line(c.index, c.total),
                  std::string("INFO: Search for Skin Updates: ") + c.count);
    }
}

TEST(SkinUpdateProfile, OnlyANamedProfileIsReal) {
    EXPECT_TRUE(is_real_profile("Main"));
    // No value, an empty name and two placeholder names all count as no profile. The test on
    // missing favourites shows the effect: without a real profile nothing is put back.
    for (const std::optional<std::string>& profile :
         {std::optional<std::string>{}, std::optional<std::string>{""},
          std::optional<std::string>{"none"}, std::optional<std::string>{"Profil_None"}}) {
        EXPECT_FALSE(is_real_profile(profile)) << profile.value_or("(nothing)");
    }
}

class SkinUpdateTest : public test::SkinServerTest {
protected:
    // The second connection gets the main one's settings but is not connected here. The update
    // does that itself, so a test can still change the settings beforehand.
    SkinUpdateTest() : m_context{m_data, m_game, "1.0", m_log} {
        m_second.settings() = m_main.settings();
        // The folder name matches the version given to the context; installed() looks for game
        // files there.
        std::filesystem::create_directories(m_game / "mods/1.0");
    }

    // The values are matched to the job's members by position, so their order here must follow
    // SkinUpdateJob.
    SkinUpdateJob job(std::optional<std::string> profile = "Main") {
        return {m_catalog,         std::move(profile), m_conflicts, m_mod_catalog,
                m_mod_media_queue, m_skin_media_queue, "English",   m_base_dir};
    }

    // Runs the update on the test's own thread and returns when it is over, so checks can follow
    // directly. Records, files and m_view.stop_at must be set before the call.
    void run(std::optional<std::string> profile = "Main") {
        update_skins_in_background(m_context, job(std::move(profile)), m_main, m_second, m_view,
                                   m_view.stop.get_token());
    }

    std::filesystem::path server_archive(const std::string& skin) const {
        return server_path("Skins/5/2/" + skin + ".zip");
    }

    // Skins/5/2/<skin>.zip with Skins\<skin>.wotmod, stored so that contents of one length give
    // archives of one size; and its catalog record.
    void put_skin(const std::string& skin, const std::string& content) {
        std::filesystem::create_directories(server_archive(skin).parent_path());
        test::make_zip(server_archive(skin),
                       {{"Skins\\" + skin + ".wotmod", content, ZipTestEntry::Kind::file, true}});
        add_record(skin);
    }

    // The first two fields name the server folder: the record "5,2,Tiger,Gone" belongs to
    // Skins/5/2/Gone.zip, the path server_archive() gives. A record added without an archive
    // therefore looks like a skin withdrawn from the server.
    void add_record(const std::string& skin) { m_catalog.push_back("5,2,Tiger," + skin); }

    // The skin as an earlier install left it: archive, cache, game file and favourite.
    void install_locally(const std::string& skin, const std::string& content) {
        // Some tests wipe the data folder between rounds, so ZIP is made again for each install.
        std::filesystem::create_directories(m_data.path("ZIP"));
        // The same layout as the server's archive, so that only the length of the content decides
        // whether the two sizes differ.
        test::make_zip(m_data.path("ZIP/" + skin + ".zip"),
                       {{"Skins\\" + skin + ".wotmod", content, ZipTestEntry::Kind::file, true}});
        test::write_file(m_data.path("Skins/" + skin + ".wotmod"), content);
        test::write_file(installed(skin), content);
        add_favourite(skin);
    }

    // Appends without looking for duplicates, and creates the list on the first call.
    void add_favourite(const std::string& skin) {
        TextList list = favourites();
        list.push_back(skin);
        save_text_list(m_data.path("Fav.skin"), list);
    }

    std::filesystem::path installed(const std::string& skin) const {
        return m_game / "mods/1.0" / (skin + ".wotmod");
    }

    // A missing file counts as an empty list, as before the first favourite.
    TextList favourites() const {
        const std::filesystem::path file = m_data.path("Fav.skin");
        return std::filesystem::exists(file) ? load_text_list(file) : TextList{};
    }

    // Matches whole lines only; part of a line is not enough.
    bool logged(const std::string& line) const {
        const TextList lines = m_log.lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    SkinContext m_context;
    net::FtpConnection m_second;
    TextList m_catalog;
    std::vector<std::string> m_conflicts;
    ModCatalog m_mod_catalog;
    MediaQueue m_mod_media_queue;
    SkinMediaQueue m_skin_media_queue;
    RecordingUpdateView m_view;
};

TEST_F(SkinUpdateTest, RewritesTheSearchLineOnEverySecondRecordAndEndsReady) {
    for (const char* skin : {"A", "B", "C", "D", "E"}) {
        add_record(skin);
    }
    auto sink = std::make_shared<ReplacedLines>();
    m_log.set_sink(sink);

    run();

    EXPECT_EQ(sink->replaced, (std::vector<std::string>{"0 INFO: Search for Skin Updates: 2/5",
                                                        "0 INFO: Search for Skin Updates: 4/5",
                                                        "0 INFO: Search for Skin Updates: 5/5"}));
    const TextList lines = m_log.lines();
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[1], "INFO: VX2 Ready ! ");
    EXPECT_EQ(lines[2], " ");
    EXPECT_EQ(m_view.sounds, 1);
    // No skin has cached media, so all are queued; the media threads ran and closed the second
    // connection.
    EXPECT_EQ(m_skin_media_queue.snapshot(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_FALSE(m_second.connected());
}

TEST_F(SkinUpdateTest, AnArchiveChangedOnTheServerIsFetchedAgainInTheBackground) {
    // The stored contents are 16 and 8 bytes long, so the archive sizes differ, and that is what
    // gives the change away. The two texts for Same are both 13 bytes.
    put_skin("Changed", "new skin, longer");
    install_locally("Changed", "old skin");
    put_skin("Same", "server's copy");
    install_locally("Same", "local  copy  ");  // archive of the server's size
    // This text matches neither archive, so a needless reinstall of Same would show.
    test::write_file(installed("Same"), "as installed");

    run();

    EXPECT_EQ(test::read_file(installed("Changed")), "new skin, longer");
    EXPECT_EQ(test::read_file(m_data.path("ZIP/Changed.zip")),
              test::read_file(server_archive("Changed")));
    EXPECT_TRUE(logged("INFO: Skin Update in background: Changed"));
    // A single maximum for two skins: only Changed was transferred, and the announced size is that
    // of the server's archive.
    EXPECT_EQ(m_view.maxima, (std::vector<std::int64_t>{static_cast<std::int64_t>(
                                 std::filesystem::file_size(server_archive("Changed")))}));
    // Same size: nothing is transferred or touched.
    EXPECT_EQ(test::read_file(installed("Same")), "as installed");
    EXPECT_FALSE(logged("INFO: Skin Update in background: Same"));
    // The order is unchanged too. Had Changed been removed and added again, it would stand after
    // Same.
    EXPECT_EQ(favourites(), (TextList{"Changed", "Same"}));
}

TEST_F(SkinUpdateTest, ASkinWithdrawnFromTheServerLeavesTheGameTheCachesAndFavourites) {
    add_record("Gone");
    install_locally("Gone", "gone skin");
    // Identical on both sides, so it must outlast the removal of Gone.
    put_skin("Kept", "kept skin");
    install_locally("Kept", "kept skin");

    run();

    EXPECT_FALSE(std::filesystem::exists(installed("Gone")));
    EXPECT_FALSE(std::filesystem::exists(m_data.path("ZIP/Gone.zip")));
    EXPECT_FALSE(std::filesystem::exists(m_data.path("Skins/Gone.wotmod")));
    EXPECT_TRUE(std::filesystem::exists(installed("Kept")));
    EXPECT_EQ(favourites(), (TextList{"Kept"}));
}

TEST_F(SkinUpdateTest, MissingFavouritesComeBackOnlyForARealProfile) {
    struct Case {
        std::optional<std::string> profile;
        bool put_back;
    };
    for (const Case& c : {Case{"Main", true}, Case{"none", false}, Case{"Profil_None", false},
                          Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.profile.value_or("(new-profile entry)"));
        // The rounds reuse the same skin names, so game files, local data, server archives and
        // catalog records of the round before all have to go.
        std::filesystem::remove_all(m_game / "mods");
        std::filesystem::remove_all(m_data.folder());
        std::filesystem::remove_all(server_path("Skins"));
        m_catalog.clear();
        // Cached: comes back from ZIP\ without a transfer.
        put_skin("Cached", "cached skin");
        install_locally("Cached", "cached skin");
        // Only the game file and the copy in Skins are taken away; the archive in ZIP stays as the
        // source to restore from.
        std::filesystem::remove(installed("Cached"));
        std::filesystem::remove(m_data.path("Skins/Cached.wotmod"));
        // Not cached: fetched from the server.
        put_skin("Fetched", "fetched skin");
        add_favourite("Fetched");
        // Neither cached nor on the server: forgotten.
        add_record("Lost");
        add_favourite("Lost");
        // Cached, but no favourite.
        put_skin("Other", "other skin");
        install_locally("Other", "other skin");
        std::filesystem::remove(installed("Other"));
        // Replaces the list built up by the calls above, mainly to drop Other, which
        // install_locally() had made a favourite.
        save_text_list(m_data.path("Fav.skin"), {"Cached", "Fetched", "Lost"});

        run(c.profile);

        EXPECT_EQ(std::filesystem::exists(installed("Cached")), c.put_back);
        EXPECT_EQ(std::filesystem::exists(installed("Fetched")), c.put_back);
        EXPECT_FALSE(std::filesystem::exists(installed("Other")));
        // Without a real profile the list is not pruned either, so Lost stays in it.
        const TextList expected =
            c.put_back ? TextList{"Cached", "Fetched"} : TextList{"Cached", "Fetched", "Lost"};
        EXPECT_EQ(favourites(), expected);
        if (c.put_back) {
            EXPECT_EQ(test::read_file(installed("Cached")), "cached skin");
            EXPECT_EQ(test::read_file(installed("Fetched")), "fetched skin");
        }
    }
}

TEST_F(SkinUpdateTest, TheNewCatalogReplacesTheOldOneAtTheEnd) {
    add_record("Old");
    save_text_list(m_data.path("skincatalog.txt"), m_catalog);
    // The second record holds UTF-8 bytes beyond ASCII, which have to come through the swap
    // unchanged.
    const TextList fresh = {"5,2,Tiger,Old", "3,1,B1,B1 \xC3\xA9t\xC3\xA9"};
    save_text_list(m_data.path("skincatalogNEW.txt"), fresh);

    run();

    // The swap covers the catalog in memory as well as the file, and the waiting file is gone
    // afterwards.
    EXPECT_EQ(m_catalog, fresh);
    EXPECT_EQ(test::read_file(m_data.path("skincatalog.txt")),
              "5,2,Tiger,Old\r\n3,1,B1,B1 \xC3\xA9t\xC3\xA9\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_data.path("skincatalogNEW.txt")));
}

TEST_F(SkinUpdateTest, AFailedConnectEndsTheUpdateBeforeTheSwapAndTheMedia) {
    add_record("Old");
    save_text_list(m_data.path("skincatalog.txt"), m_catalog);
    save_text_list(m_data.path("skincatalogNEW.txt"), {"1,1,New,New"});
    // Only the second connection is affected; the main one has been connected since the fixture
    // was built.
    m_second.settings().password = "wrong";

    run();

    EXPECT_EQ(m_catalog, (TextList{"5,2,Tiger,Old"}));
    EXPECT_EQ(test::read_file(m_data.path("skincatalog.txt")), "5,2,Tiger,Old\r\n");
    EXPECT_TRUE(std::filesystem::exists(m_data.path("skincatalogNEW.txt")));
    const TextList lines = m_log.lines();
    // The error is the only line, so neither a search line nor the ready line was logged.
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].rfind("ERROR: Skin Update: ", 0), 0U) << lines[0];
    // The error text must not contain the password that was tried.
    EXPECT_EQ(lines[0].find("wrong"), std::string::npos) << lines[0];
    EXPECT_TRUE(m_skin_media_queue.snapshot().empty());
    EXPECT_FALSE(m_second.connected());
}

TEST_F(SkinUpdateTest, ModsThatConflictWithSkinsLeaveTheProfileWhenASkinIsAFavourite) {
    for (const bool has_favourite : {true, false}) {
        SCOPED_TRACE(has_favourite ? "with a favourite" : "without favourites");
        // Removes the favourites of the first round. The record for Kept stays in m_catalog, so
        // the second round differs in having no favourite.
        std::filesystem::remove_all(m_data.folder());
        const std::filesystem::path mod_file = m_game / "mods/1.0/conflict.wotmod";
        test::write_file(mod_file, "mod");
        // The list is named after the mod's id and gives its game file relative to the game
        // folder, here the path of mod_file.
        test::write_file(m_data.path("inf_active/Main/77.txt"), "\\mods\\1.0\\conflict.wotmod\r\n");
        m_mod_catalog = TextList{"Conflict Mod,77,cat,none,none,none"};
        // 88 has no record and no installed file and comes first, so it must be passed over for 77
        // to be reached. The last entry is not a plain id.
        m_conflicts = {"88", "77", "../escape"};
        if (has_favourite) {
            put_skin("Kept", "kept skin");
            install_locally("Kept", "kept skin");
        }
        // The log runs on through both rounds. Searching only from this index keeps the first
        // round's removal line from counting in the second.
        const std::size_t lines_before = m_log.size();

        run();

        EXPECT_EQ(std::filesystem::exists(mod_file), !has_favourite);
        EXPECT_EQ(std::filesystem::exists(m_data.path("inf_active/Main/77.txt")), !has_favourite);
        const TextList lines = m_log.lines();
        const bool removal_logged =
            std::find(lines.begin() + static_cast<std::ptrdiff_t>(lines_before), lines.end(),
                      "INFO: Deleted Conflict Mod because not compatible with SKINS") !=
            lines.end();
        EXPECT_EQ(removal_logged, has_favourite);
    }
}

// The two outcomes are separate because a stop can come after the records are finished and still
// keep the media from being fetched.
struct StopCase {
    // The view step at which the stop is asked for; empty for none.
    const char* stop_at;
    // Whether the update went past every record: the catalog is swapped and the ready line logged.
    bool completed;
    // Whether the waiting media of both the mod and the skin was transferred and unpacked.
    bool media_fetched;
};

class SkinUpdateStopTest : public SkinUpdateTest, public ::testing::WithParamInterface<StopCase> {};

// Two installed skins changed on the server, the first of which announces its size; media for a
// mod and a skin waiting on the server.
TEST_P(SkinUpdateStopTest, FinishesTheRecordInProgressAndStartsNothingAfterTheStop) {
    const StopCase& c = GetParam();
    put_skin("First", "first skin, new");
    install_locally("First", "first old");
    put_skin("Second", "second skin, new");
    install_locally("Second", "second old");
    // Copied before the run, because the update changes m_catalog itself.
    const TextList old_catalog = m_catalog;
    save_text_list(m_data.path("skincatalog.txt"), old_catalog);
    const TextList fresh = {"5,2,Tiger,First", "5,2,Tiger,Second", "1,1,New,New"};
    save_text_list(m_data.path("skincatalogNEW.txt"), fresh);
    test::make_zip(server_path("M1_media.zip"), {{"MEDIA\\M1-1.jpg", "m"}});
    // The mod has to be queued by hand; the update queues First on its own, since its media is not
    // cached.
    queue_media_download(m_mod_media_queue, "M1");
    test::make_zip(server_path("Skins/First_media.zip"), {{"MEDIA\\First-1.jpg", "f"}});
    m_view.stop_at = c.stop_at;

    run();

    // This holds in each case: a stop requested during First's transfer does not cut that record
    // short.
    EXPECT_EQ(test::read_file(installed("First")), "first skin, new");
    EXPECT_EQ(test::read_file(installed("Second")),
              c.completed ? "second skin, new" : "second old");
    // The catalog swap is whole or not at all.
    EXPECT_EQ(m_catalog, c.completed ? fresh : old_catalog);
    EXPECT_EQ(load_text_list(m_data.path("skincatalog.txt")), c.completed ? fresh : old_catalog);
    EXPECT_EQ(std::filesystem::exists(m_data.path("skincatalogNEW.txt")), !c.completed);
    EXPECT_EQ(logged("INFO: VX2 Ready ! "), c.completed);
    EXPECT_EQ(m_view.sounds, c.completed ? 1 : 0);
    // Stopping is not reported as an error.
    for (const std::string& line : m_log.lines()) {
        EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    }
    for (const char* file :
         {"ZIP/M1_media.zip", "MEDIA/M1-1.jpg", "ZIP/First_media.zip", "MEDIA/First-1.jpg"}) {
        EXPECT_EQ(std::filesystem::exists(m_data.path(file)), c.media_fetched) << file;
    }
    EXPECT_FALSE(m_second.connected());
}

// A stop at "progress" falls in the first record, so the second record, the swap and the media are
// all dropped. At "sound" the records are done and the swap still takes place, and only the media
// is dropped.
INSTANTIATE_TEST_SUITE_P(SkinUpdate, SkinUpdateStopTest,
                         ::testing::Values(StopCase{"", true, true},
                                           StopCase{"progress", false, false},
                                           StopCase{"sound", true, false}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             // GoogleTest does not accept an empty test name suffix, so the case
                             // without a stop is called "never".
                             return std::string(*info.param.stop_at ? info.param.stop_at : "never");
                         });

}  // namespace
}  // namespace vorlix
