/*
 * Tests for fetching a skin's preview media, once for a skin picked in the view and once for a
 * queue worked through in the background. Each test builds archives in the server's Skins folder
 * and sometimes in the local ZIP folder, runs the fetch and then compares files, log lines and
 * recorded view events. The view tests go through fetch(), which uses the fixture's connected
 * m_main. The background tests fill a queue first and hand over a second connection, which the
 * fetch closes when it is done.
 */
#include "skins/skin_media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stop_token>
#include <string>
#include <vector>

#include "skin_server_test.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

using test::ZipTestEntry;

// Turns each view call into a short string, so that one vector comparison checks both the calls
// and their order. The label texts are kept apart, and only the last set shown survives.
struct RecordingMediaView : SkinMediaView {
    void begin_skin_media() override { events.push_back("begin"); }
    void clear_previews() override { events.push_back("clear"); }
    void show_big_preview(const std::optional<std::filesystem::path>& picture) override {
        events.push_back("big " + name(picture));
    }
    void show_thumbnail(int number, const std::optional<std::filesystem::path>& picture) override {
        events.push_back("thumb" + std::to_string(number) + " " + name(picture));
    }
    void show_info_labels(const SkinInfoLabels& shown) override {
        events.push_back("labels");
        labels = shown;
    }
    void end_skin_media() override { events.push_back("end"); }

    // Only the file name is recorded, so expectations need not know the temporary folder. No
    // picture becomes "-", as in "thumb2 -".
    static std::string name(const std::optional<std::filesystem::path>& picture) {
        return picture ? picture->filename().string() : "-";
    }

    // Nothing empties this list, so a test that fetches twice finds both runs in it, one after the
    // other.
    std::vector<std::string> events;
    SkinInfoLabels labels;
};

class SkinMediaTest : public test::SkinServerTest {
protected:
    // The context is built from members of the base fixture, which are complete by the time this
    // runs.
    SkinMediaTest() : m_context{m_data, m_game, "1.0", m_log} {
        std::filesystem::create_directories(m_data.path("ZIP"));
        std::filesystem::create_directories(server_path("Skins"));
    }

    std::filesystem::path server_media(const std::string& skin) const {
        return server_path("Skins/" + skin + "_media.zip");
    }
    // The cached copy has the same file name as the server's, in ZIP instead of Skins.
    std::filesystem::path local_media(const std::string& skin) const {
        return m_data.path("ZIP/" + skin + "_media.zip");
    }

    // A media archive with the first picture only, stored so that pictures of one length give
    // archives of one size.
    static void make_media(const std::filesystem::path& archive, const std::string& skin,
                           const std::string& picture) {
        // The entry name has a backslash while the tests look under MEDIA/, so unpacking has to
        // take it as a folder separator.
        test::make_zip(archive,
                       {{"MEDIA\\" + skin + "-1.jpg", picture, ZipTestEntry::Kind::file, true}});
    }

    void fetch(const std::string& skin) {
        const SkinInfoCaptions captions;
        fetch_skin_media(m_context, m_main, skin, captions, m_view);
    }

    SkinContext m_context;
    RecordingMediaView m_view;
};

TEST_F(SkinMediaTest, ADamagedCachedArchiveIsFetchedAgainEvenWithTheServersSize) {
    // A tiny archive of the server's: a cached file of its size counts as damaged all the same.
    make_media(server_media("S"), "S", "server picture");
    // The cached file gets exactly the server's size, so a comparison of sizes alone would take it
    // as up to date. Only its content, a run of 'x', shows that it is no archive.
    const auto size = std::filesystem::file_size(server_media("S"));
    ASSERT_LT(size, 200U);
    test::write_file(local_media("S"), std::string(size, 'x'));

    fetch("S");

    EXPECT_EQ(test::read_file(local_media("S")), test::read_file(server_media("S")));
    EXPECT_EQ(test::read_file(m_data.path("MEDIA/S-1.jpg")), "server picture");
    // Slots 2 and 3 are still reported, as "-", because the archive holds picture 1 only.
    EXPECT_EQ(m_view.events,
              (std::vector<std::string>{"begin", "clear", "big S-1.jpg", "thumb1 S-1.jpg",
                                        "thumb2 -", "thumb3 -", "labels", "end"}));
}

TEST_F(SkinMediaTest, AWholeArchiveOfTheServersSizeIsUnpackedAgainNotFetched) {
    // Both pictures are 300 bytes long but of different letters, so the archives match in size and
    // the unpacked picture tells which one it came from.
    const std::string picture(300, 'L');
    make_media(server_media("S"), "S", std::string(300, 'S'));
    make_media(local_media("S"), "S", picture);
    ASSERT_EQ(std::filesystem::file_size(local_media("S")),
              std::filesystem::file_size(server_media("S")));
    const std::string cached = test::read_file(local_media("S"));

    fetch("S");

    // MEDIA\S-1.jpg was missing, so the cached archive was unpacked once more.
    EXPECT_EQ(test::read_file(local_media("S")), cached);
    EXPECT_EQ(test::read_file(m_data.path("MEDIA/S-1.jpg")), picture);
    // With a usable archive in the cache the view is filled twice: first from MEDIA, which is
    // still empty, then again after unpacking. Thumbnails 2 and 3 are not sent on this path.
    EXPECT_EQ(m_view.events, (std::vector<std::string>{"begin", "big -", "thumb1 -", "big S-1.jpg",
                                                       "thumb1 S-1.jpg", "labels", "end"}));
}

TEST_F(SkinMediaTest, AMissingArchiveIsFetchedWhenTheServerHasIt) {
    // The gap at picture 2 shows that a thumbnail's slot follows the number in the file name:
    // picture 3 must not move up.
    test::make_zip(server_media("S"),
                   {{"MEDIA\\S-1.jpg", "one"},
                    {"MEDIA\\S-3.jpg", "three"},
                    {"MEDIA\\S.skininfo", "Bob\r\nAlice\r\nhttps://x.example\r\n"}});

    fetch("S");
    fetch("Absent");

    // The second "begin" starts the run for Absent, which clears the previews but still shows
    // labels and reaches "end".
    EXPECT_EQ(m_view.events, (std::vector<std::string>{"begin", "big S-1.jpg", "thumb1 S-1.jpg",
                                                       "thumb2 -", "thumb3 S-3.jpg", "labels",
                                                       "end", "begin", "clear", "labels", "end"}));
    EXPECT_FALSE(std::filesystem::exists(local_media("Absent")));
    // The run for Absent replaced the recorded labels, so S is fetched once more before they are
    // checked. The info file's lines are creator, uploader and link, in that order.
    fetch("S");
    EXPECT_EQ(m_view.labels.creator, "Skin creator: Bob");
    EXPECT_EQ(m_view.labels.uploader, "Skin uploaded by: Alice");
    EXPECT_EQ(m_view.labels.source_link, "https://x.example");
}

TEST_F(SkinMediaTest, ARefusedNameOrArchiveChangesNothingOutsideMedia) {
    // One good entry and one outside MEDIA: the archive is refused as a whole, so the good picture
    // must not appear either.
    test::make_zip(server_media("Evil"),
                   {{"MEDIA\\Evil-1.jpg", "one"}, {"settings_local.txt", "overwritten"}});
    test::write_file(m_data.path("settings_local.txt"), "mine");

    fetch("Evil");
    fetch("../Evil");

    EXPECT_EQ(test::read_file(m_data.path("settings_local.txt")), "mine");
    EXPECT_FALSE(std::filesystem::exists(m_data.path("MEDIA/Evil-1.jpg")));
    // The view is not left in the middle of a begin and end pair.
    EXPECT_EQ(m_view.events.back(), "end");
    // Only the bad name is logged; the refused archive adds no line here.
    EXPECT_EQ(m_log.lines(), (TextList{"ERROR: skin name is not a plain file name: \"../Evil\""}));
}

TEST_F(SkinMediaTest, TheBackgroundThreadReplacesOldMediaAndForgetsFailedArchives) {
    struct Case {
        // The flag changes two outcomes: an admin gets log lines and keeps the failed archive, a
        // player gets neither.
        bool admin;
        TextList log;
        bool failed_archive_kept;
    };
    const std::vector<Case> cases = {
        {false, {}, false},
        {true,
         {"ADMIN: ERROR Background Media SKIN Download: Bad ",
          "ADMIN: END Background Media SKIN Download: 2"},
         true},
    };
    test::make_zip(server_media("Good"), {{"MEDIA\\Good-1.jpg", "new one"}});
    test::make_zip(server_media("Bad"), {{"outside.txt", "x"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.admin ? "admin" : "player");
        // Without this the second round would start with the archives and pictures of the first.
        // ZIP is not made again here, yet Good's archive must end up in it.
        std::filesystem::remove_all(m_data.path("MEDIA"));
        std::filesystem::remove_all(m_data.path("ZIP"));
        test::write_file(m_data.path("MEDIA/Good-2.jpg"), "stale");
        test::write_file(m_data.path("MEDIA/Good.skininfo"), "kept until overwritten");
        // A log for each round, so the line count below covers this round alone.
        LiveLog log;
        const SkinContext context{m_data, m_game, "1.0", log, c.admin};
        net::FtpConnection second;
        test::connect_to_server(second, *m_server, m_base_dir);
        SkinMediaQueue queue;
        queue_skin_media_download(queue, "Good");
        queue_skin_media_download(queue, "Bad");

        fetch_skin_media_in_background(context, second, queue, "English");

        EXPECT_EQ(test::read_file(m_data.path("MEDIA/Good-1.jpg")), "new one");
        // Neither old file is in the new archive, so this shows that old pictures are deleted, not
        // just overwritten, while the info file is left alone.
        EXPECT_FALSE(std::filesystem::exists(m_data.path("MEDIA/Good-2.jpg")));
        EXPECT_TRUE(std::filesystem::exists(m_data.path("MEDIA/Good.skininfo")));
        EXPECT_TRUE(std::filesystem::exists(local_media("Good")));
        EXPECT_EQ(std::filesystem::exists(local_media("Bad")), c.failed_archive_kept);
        EXPECT_FALSE(std::filesystem::exists(m_data.path("outside.txt")));
        const TextList lines = log.lines();
        // Equal sizes are asserted first, because the loop indexes c.log by the position in lines.
        // rfind(text, 0) == 0 means "starts with", which leaves the rest of an error line open.
        ASSERT_EQ(lines.size(), c.log.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].rfind(c.log[i], 0), 0U) << lines[i];
        }
        EXPECT_FALSE(second.connected());
    }
}

// One listing of the server's skin folder decides which archives are asked for; a skin whose
// media the server lacks is passed over without a word, the others still arrive.
TEST_F(SkinMediaTest, TheBackgroundThreadFetchesWhatTheServersSkinFolderLists) {
    SkinMediaQueue queue;
    for (const char* skin : {"First", "Absent", "Last"}) {
        // Absent is queued between the other two, so the arrival of Last proves that a gap does
        // not end the run.
        if (std::string(skin) != "Absent") {
            make_media(server_media(skin), skin, std::string("picture of ") + skin);
        }
        queue_skin_media_download(queue, skin);
    }
    net::FtpConnection second;
    test::connect_to_server(second, *m_server, m_base_dir);
    const std::vector<std::string> listed = second.list("Skins");
    EXPECT_NE(std::find(listed.begin(), listed.end(), "First_media.zip"), listed.end())
        << "the folder lists bare names";

    fetch_skin_media_in_background(m_context, second, queue, "English");

    EXPECT_EQ(test::read_file(m_data.path("MEDIA/First-1.jpg")), "picture of First");
    EXPECT_EQ(test::read_file(m_data.path("MEDIA/Last-1.jpg")), "picture of Last");
    EXPECT_FALSE(std::filesystem::exists(local_media("Absent")));
    EXPECT_TRUE(m_log.lines().empty());
}

// Stands for the program closing while the thread transfers the first archive.
struct StopAtFirstTransfer : net::TransferObserver {
    // The stop is requested while the first archive is under way, so the test sees whether that
    // skin is still completed.
    void on_transfer_begin() override {
        ++transfers;
        stop.request_stop();
    }
    void on_transfer_progress(std::int64_t) override {}
    void on_transfer_end() override {}

    std::stop_source stop;
    int transfers = 0;
};

TEST_F(SkinMediaTest, AStopEndsTheBackgroundThreadAfterTheSkinInProgress) {
    SkinMediaQueue queue;
    for (const char* skin : {"One", "Two", "Three"}) {
        make_media(server_media(skin), skin, std::string("picture of ") + skin);
        queue_skin_media_download(queue, skin);
    }
    net::FtpConnection second;
    test::connect_to_server(second, *m_server, m_base_dir);
    StopAtFirstTransfer observer;
    second.set_observer(&observer);

    fetch_skin_media_in_background(m_context, second, queue, "English", observer.stop.get_token());

    // observer was declared after second and is destroyed before it, so it is detached while it
    // still exists.
    second.set_observer(nullptr);
    EXPECT_EQ(observer.transfers, 1);
    // The skin in progress is not only transferred but also unpacked.
    EXPECT_EQ(test::read_file(m_data.path("MEDIA/One-1.jpg")), "picture of One");
    for (const char* skin : {"Two", "Three"}) {
        EXPECT_FALSE(std::filesystem::exists(local_media(skin))) << skin;
        EXPECT_FALSE(std::filesystem::exists(m_data.path(std::string("MEDIA/") + skin + "-1.jpg")))
            << skin;
    }
    // A stop is no error and leaves no log line.
    EXPECT_TRUE(m_log.lines().empty());
    EXPECT_FALSE(second.connected());
}

}  // namespace
}  // namespace vorlix
