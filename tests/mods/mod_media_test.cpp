/*
 * Checks how the media of a mod travel from an archive on the FTP server through the ZIP cache
 * into the MEDIA folder and from there into a ModMedia for display. Each fixture test serves small
 * archives from a folder of its own and runs the foreground loader, a direct download or the
 * background fetch against it. The foreground loader keeps a cached archive, while a direct
 * download fetches it again and first deletes the old media that belong to the mod. The later
 * tests cover stopping the background fetch, letter case in file names and the queue shared
 * between threads.
 */
#include "mods/mod_media.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/codec.h"
#include "ftp_server.h"
#include "mods/background_media.h"
#include "mods/media_loader.h"
#include "mods/media_queue.h"
#include "platform/error.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using test::ZipTestEntry;

net::FtpSettings settings_for(const test::FtpServer& server) {
    net::FtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = server.port();
    settings.user = server.user();
    settings.password = server.password();
    // Puts a limit on a stalled read, so a test fails after five seconds instead of hanging.
    settings.read_timeout = std::chrono::milliseconds(5000);
    return settings;
}

// A local data folder and a connection to a folder of this test's own on the shared server.
class ModMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server = test::shared_ftp_server(test::FtpMode::plain);
        // The server is shared between tests, so the folder carries the test's name; archives with
        // the same id, such as 51, then do not meet.
        m_folder = std::string("mod_media_") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder must exist on the server before change_dir below can enter it.
        fs::create_directories(m_server->root() / m_folder);
        m_connection = std::make_unique<net::FtpConnection>(settings_for(*m_server));
        m_connection->connect();
        m_connection->change_dir(m_folder);
        m_data.create_folders();
    }

    // admin decides whether the background fetch writes its error and end lines to the log.
    ModContext context(bool admin = false) {
        return ModContext{m_data, m_dir / "game", "Main", m_log, admin};
    }

    // Serving an id again replaces its archive, which is how tests play a changed server.
    void serve_media(const std::string& id, const std::vector<ZipTestEntry>& entries) const {
        test::make_zip(m_server->root() / m_folder / (id + "_media.zip"), entries);
    }

    fs::path media(const std::string& name) const { return m_dir / "MEDIA" / name; }
    fs::path zip(const std::string& name) const { return m_dir / "ZIP" / name; }

    // The order of these members matters: m_data is built from m_dir, and the connection, declared
    // after the server, is closed before this fixture lets go of the server.
    test::TempDir m_dir;
    LocalData m_data{m_dir.path()};
    LiveLog m_log;
    std::shared_ptr<test::FtpServer> m_server;
    std::string m_folder;
    std::unique_ptr<net::FtpConnection> m_connection;
};

// Holds one of each kind of media file for mod 51. Picture 2 is left out on purpose, so that tests
// see an empty slot, and the German text has a byte outside ASCII to show the conversion to UTF-8.
const std::vector<ZipTestEntry> k_full_media = {
    {"MEDIA\\51-1.jpg", "picture 1"},
    // Archives made by hand spell the folder in any case and with either separator.
    {"media\\51-3.jpg", "picture 3"},
    {"MEDIA/51.mp3", "sound"},
    {"MEDIA\\51_info.txt", "General\r\n"},
    {"MEDIA\\51_info_German.txt", "Deutsch \xE4\r\nZeile 2\r\n"},
    {"MEDIA\\51_vxinfo.txt",
     "Uploaded: 02.01.2024 by qen\r\nMod Developer: Someone\r\nhttps://example.org/mod\r\n"},
    {"MEDIA\\51_IncompatibleWith.txt", "512\r\n77\r\n"},
    {"MEDIA\\51_OPT2_PIC1.jpg", "o1"},
    {"MEDIA\\51_OPT2_PIC3.jpg", "o3"},
    {"MEDIA\\51_1_OPT3_PIC2.jpg", "x2"},
};

TEST_F(ModMediaTest, SelectingAModFetchesItsMediaAndShowsThem) {
    serve_media("51", k_full_media);
    const ModMedia shown = run_media_loader(context(true), *m_connection, "51", "German");

    EXPECT_TRUE(fs::is_regular_file(zip("51_media.zip")));
    // The number in the file name picks the slot. A missing 51-2.jpg leaves the second slot empty
    // and does not move picture 3 forward.
    EXPECT_EQ(shown.pictures, (PictureSlots{media("51-1.jpg"), std::nullopt, media("51-3.jpg")}));
    EXPECT_EQ(shown.sound, media("51.mp3"));
    EXPECT_EQ(shown.description, "Deutsch \xC3\xA4\r\nZeile 2\r\n");
    // The box shows the description, one blank line and the first two lines of the information
    // file. The third line of that file becomes the link and is left out of the box.
    EXPECT_EQ(description_box_lines(shown),
              (TextList{"Deutsch \xC3\xA4", "Zeile 2", "", "Uploaded: 02.01.2024 by qen",
                        "Mod Developer: Someone"}));
    EXPECT_EQ(shown.link, "https://example.org/mod");
    // The line is prepared for the first picture found, in case showing it fails. Nothing has
    // failed here, so the log stays empty.
    EXPECT_EQ(shown.picture_error_line, "ERROR: Loading Picture: " + media("51-1.jpg").string());
    EXPECT_TRUE(m_log.lines().empty());

    EXPECT_EQ(load_incompatible_ids(m_data, "51"), (TextList{"512", "77"}));
    EXPECT_EQ(load_incompatible_ids(m_data, "512"), TextList{});
    // One number selects the files 51_OPT<n>_PIC<slot>. With two, the first goes before OPT, so 1
    // and 3 lead to 51_1_OPT3_PIC2.jpg, which fills the second slot only.
    EXPECT_EQ(option_picture_paths(m_data, "51", 2),
              (PictureSlots{media("51_OPT2_PIC1.jpg"), std::nullopt, media("51_OPT2_PIC3.jpg")}));
    EXPECT_EQ(option_picture_paths(m_data, "51", 1, 3),
              (PictureSlots{std::nullopt, media("51_1_OPT3_PIC2.jpg"), std::nullopt}));
    EXPECT_EQ(option_picture_paths(m_data, "51", 3), PictureSlots{});

    // A cached archive is never fetched again, even when the server's differs.
    const std::string cached = test::read_file(zip("51_media.zip"));
    serve_media("51", {{"MEDIA\\51-2.jpg", "other"}});
    // Fetching again would bring in picture 2 and drop pictures 1 and 3, so both the archive bytes
    // and the slots show that the cache was used.
    const ModMedia again = run_media_loader(context(true), *m_connection, "51", "German");
    EXPECT_EQ(test::read_file(zip("51_media.zip")), cached);
    EXPECT_EQ(again.pictures, shown.pictures);
}

TEST_F(ModMediaTest, AModWithoutMediaOnTheServerShowsNothingAndLeavesNoArchive) {
    // No archive was served for this id. Having no media is an ordinary case: nothing is thrown or
    // logged, even for an admin, and no empty archive stays in the cache.
    const ModMedia shown = run_media_loader(context(true), *m_connection, "404", "German");
    EXPECT_EQ(shown.pictures, PictureSlots{});
    EXPECT_FALSE(shown.sound || shown.description || shown.info_lines || shown.link);
    EXPECT_FALSE(fs::exists(zip("404_media.zip")));
    EXPECT_TRUE(m_log.lines().empty());
}

TEST_F(ModMediaTest, ANewArchiveReplacesTheMediaOfTheOldOne) {
    serve_media("51", k_full_media);
    download_mod_media(context(), *m_connection, "51", "German");
    serve_media("51", {{"MEDIA\\51-2.jpg", "new picture 2"}});
    // Unlike the foreground loader, this fetches although 51_media.zip is already cached. The old
    // media go first; otherwise pictures 1 and 3 would be shown next to the new picture 2.
    download_mod_media(context(), *m_connection, "51", "German");

    const ModMedia shown = load_mod_media(m_data, "51", "German");
    EXPECT_EQ(shown.pictures, (PictureSlots{std::nullopt, media("51-2.jpg"), std::nullopt}));
    EXPECT_FALSE(shown.sound || shown.description);
    EXPECT_EQ(load_incompatible_ids(m_data, "51"), TextList{});
    // The information file and the option pictures stay until an archive overwrites them.
    EXPECT_EQ(shown.link, "https://example.org/mod");
    EXPECT_TRUE(option_picture_paths(m_data, "51", 2)[0]);
}

TEST_F(ModMediaTest, DeletingTakesOnlyTheNamedFilesOfThatMod) {
    // These are the exact names deletion looks for: the sound, pictures 1 to 3, the general text,
    // the text of the given language and the incompatibility list. 51-2.JPG shows that letter case
    // does not matter.
    const std::vector<std::string> deleted = {"51.mp3",
                                              "51-1.jpg",
                                              "51-2.JPG",
                                              "51-3.jpg",
                                              "51_info.txt",
                                              "51_info_German.txt",
                                              "51_IncompatibleWith.txt"};
    // Each name comes close to a deleted one: another language, a longer or shorter id, something
    // before the id, or a fourth picture. A plain prefix match on "51" would take several of them.
    std::vector<std::string> kept = {"51_info_French.txt",
                                     "51_vxinfo.txt",
                                     "51_OPT1_PIC1.jpg",
                                     "51_1_OPT1_PIC1.jpg",
                                     "512.mp3",
                                     "512-1.jpg",
                                     "512_info.txt",
                                     "5-1.jpg",
                                     "x51-1.jpg",
                                     "51-4.jpg"};
    for (const std::string& name : deleted) {
        test::write_file(media(name), "x");
    }
    for (const std::string& name : kept) {
        test::write_file(media(name), "x");
    }

    delete_mod_media(context(), "51", "German");
    // The comparison is by position, so the expected names are put into sorted order first.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(test::tree_entries(m_dir / "MEDIA"), kept);
    // By now there is nothing left to delete, which must not count as an error.
    EXPECT_NO_THROW(delete_mod_media(context(), "51", "German"));
    // The id becomes part of file names, so one that leads out of the folder is refused.
    EXPECT_THROW(delete_mod_media(context(), "../51", "German"), Error);
}

TEST_F(ModMediaTest, AnArchiveWithAnEntryOutsideMediaIsRefusedAsAWhole) {
    struct Case {
        ZipTestEntry bad;
        std::string named;
    };
    // The entries fail in different ways: a file at the top, another data folder, a folder whose
    // name merely begins with MEDIA, an empty folder, and a path that starts in MEDIA but climbs
    // out. The message names the entry with backslashes, so "EMPTY/" is reported as "EMPTY\".
    const std::vector<Case> cases = {
        {{"settings_local.txt", "x"}, "settings_local.txt"},
        {{"OPT\\Main.txt", "x"}, "OPT\\Main.txt"},
        {{"MEDIAX\\51-1.jpg", "x"}, "MEDIAX\\51-1.jpg"},
        {{"EMPTY/", "", ZipTestEntry::Kind::folder}, "EMPTY\\"},
        {{"MEDIA\\..\\settings_local.txt", "x"}, "MEDIA\\..\\settings_local.txt"},
    };
    test::write_file(media("51-1.jpg"), "old picture");
    test::write_file(media("51_info.txt"), "old text");
    // Taken over the whole data folder, so a leftover archive in ZIP or a file written elsewhere
    // would show as well.
    const std::vector<std::string> before = test::tree_entries(m_dir.path());

    for (const Case& c : cases) {
        // The bad entry stands between two good ones. Unpacking entry by entry would already have
        // replaced 51-1.jpg before reaching it.
        serve_media("51", {{"MEDIA\\51-1.jpg", "new picture"}, c.bad, {"MEDIA\\51-2.jpg", "2"}});
        try {
            download_mod_media(context(), *m_connection, "51", "German");
            ADD_FAILURE() << c.bad.name << " was accepted";
        } catch (const Error& error) {
            const std::string quoted = "\"" + c.named + "\"";
            EXPECT_NE(std::string(error.what()).find(quoted), std::string::npos) << error.what();
        }
        // Equal names alone would not reveal an overwritten picture, hence the check of its
        // content after this one.
        EXPECT_EQ(test::tree_entries(m_dir.path()), before) << c.bad.name;
        EXPECT_EQ(test::read_file(media("51-1.jpg")), "old picture");
    }
}

TEST_F(ModMediaTest, LoaderPrefersTheLanguageDescriptionAndReadsTheInformationFile) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        std::string language;
        std::optional<std::string> description;
        std::optional<TextList> info_lines = std::nullopt;
        std::optional<std::string> link = std::nullopt;
    };
    // The description of the chosen language wins and the general one is the fallback. From the
    // information file come at most two lines for the box and a third as the link; an empty third
    // line gives no link and later lines are dropped. Absent files leave their field empty and not
    // an empty string.
    const std::vector<Case> cases = {
        {{{"7_info.txt", "General"}, {"7_info_German.txt", "Deutsch"}}, "German", "Deutsch"},
        {{{"7_info.txt", "General"}, {"7_info_German.txt", "Deutsch"}}, "French", "General"},
        {{{"7_info_German.txt", "Deutsch"}}, "German", "Deutsch"},
        // The texts are UTF-8 in memory: a byte-order mark names the file's encoding, else it is
        // in the game's code page.
        {{{"7_info.txt", "caf\xE9"}}, "German", "caf\xC3\xA9"},
        {{{"7_info.txt",
           "\xEF\xBB\xBF"
           "caf\xC3\xA9"}},
         "German",
         "caf\xC3\xA9"},
        {{{"7_info.txt", std::string("\xFF\xFEh\0i\0", 6)}}, "German", "hi"},
        {{{"7_vxinfo.txt", "J\xFCrgen\r\nD"}},
         "German",
         std::nullopt,
         TextList{"J\xC3\xBCrgen", "D"}},
        // A language name that is no plain file name has no description of its own.
        {{{"7_info.txt", "General"}, {"7_info_German.txt", "Deutsch"}},
         "../7_info_German",
         "General"},
        {{{"7_vxinfo.txt", "U\r\nD\r\n"}}, "German", std::nullopt, TextList{"U", "D"}},
        {{{"7_vxinfo.txt", "U\r\nD\r\n\r\n"}}, "German", std::nullopt, TextList{"U", "D"}},
        {{{"7_vxinfo.txt", "U"}}, "German", std::nullopt, TextList{"U"}},
        {{{"7_vxinfo.txt", "U\r\nD\r\nlink\r\nmore"}},
         "German",
         std::nullopt,
         TextList{"U", "D"},
         "link"},
    };
    for (const Case& c : cases) {
        // The files of the case before must go, or its general text could serve as fallback here.
        // No archive is involved, since load_mod_media reads only what lies in MEDIA.
        fs::remove_all(m_dir / "MEDIA");
        for (const auto& [name, content] : c.files) {
            test::write_file(media(name), content);
        }
        const ModMedia shown = load_mod_media(m_data, "7", c.language);
        const std::string label = c.files.front().first + " / " + c.language;
        EXPECT_EQ(shown.description, c.description) << label;
        EXPECT_EQ(shown.info_lines, c.info_lines) << label;
        EXPECT_EQ(shown.link, c.link) << label;
        // Files that are missing are no error, so even cases without a description report nothing.
        EXPECT_TRUE(shown.error_lines.empty()) << label;
    }
}

TEST(DescriptionBox, AddsTheInformationLinesBelowTheDescription) {
    struct Case {
        std::optional<std::string> description;
        std::optional<TextList> info_lines;
        TextList box;
    };
    // A blank line goes between the two parts unless the description already ends with one: "a",
    // break, break gives a, blank, U, D, with no second blank. Without a description there is no
    // blank line. An information list that exists but is empty still adds it, an absent one does
    // not.
    const std::vector<Case> cases = {
        {"a\r\nb\r\n", TextList{"U", "D"}, {"a", "b", "", "U", "D"}},
        {"a\r\n\r\n", TextList{"U", "D"}, {"a", "", "U", "D"}},
        {std::nullopt, TextList{"U", "D"}, {"U", "D"}},
        {"a", std::nullopt, {"a"}},
        {"a", TextList{}, {"a", ""}},
    };
    for (const Case& c : cases) {
        ModMedia media;
        media.description = c.description;
        media.info_lines = c.info_lines;
        EXPECT_EQ(description_box_lines(media), c.box) << c.description.value_or("(none)");
    }
}

TEST_F(ModMediaTest, BackgroundThreadFetchesTheQueueAndThenStartsTheSkinMedia) {
    serve_media("A1", {{"MEDIA\\A1-1.jpg", "a1"}});
    serve_media("A2", {{"MEDIA\\A2.mp3", "a2"}});
    MediaQueue queue;
    // The id in the middle has no archive on the server, so A2 arriving shows that one failure
    // does not end the run.
    for (const char* id : {"A1", "gone", "A2"}) {
        queue_media_download(queue, id);
    }

    // Both passes use the same queue, which is possible because the fetch leaves the ids in it.
    // The second pass differs only in what it may log.
    for (const bool admin : {false, true}) {
        const std::size_t first_line = m_log.size();
        for (const char* name : {"A1_media.zip", "A2_media.zip"}) {
            // The archives of the first pass would otherwise satisfy the checks of the second
            // without any download.
            fs::remove(zip(name));
        }
        // A cached archive of a mod whose media left the server.
        test::write_file(zip("gone_media.zip"), "stale");
        test::write_file(media("gone-1.jpg"), "old");

        int skin_media_starts = 0;
        // The last argument is called once, after the whole queue. At that moment the media of the
        // last mod must be unpacked and the connection still open, because the skin media start
        // from there.
        fetch_mod_media_in_background(context(admin), *m_connection, queue, {}, "German", [&] {
            ++skin_media_starts;
            EXPECT_TRUE(fs::is_regular_file(media("A2.mp3")));
            EXPECT_TRUE(m_connection->connected());
        });

        EXPECT_EQ(skin_media_starts, 1);
        EXPECT_EQ(test::read_file(media("A1-1.jpg")), "a1");
        EXPECT_TRUE(fs::is_regular_file(zip("A1_media.zip")));
        EXPECT_TRUE(fs::is_regular_file(zip("A2_media.zip")));
        // The failed download takes the stale archive with it, yet the pictures already unpacked
        // stay, since deleting old media comes after a successful fetch.
        EXPECT_FALSE(fs::exists(zip("gone_media.zip")));
        EXPECT_TRUE(fs::exists(media("gone-1.jpg")));
        EXPECT_TRUE(m_connection->connected());

        const TextList all_lines = m_log.lines();
        // The log is shared by both passes, so only the lines added by this one are looked at.
        const TextList lines(all_lines.begin() + static_cast<std::ptrdiff_t>(first_line),
                             all_lines.end());
        if (!admin) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 2U);
        // Only the beginning is fixed. The check after it asks for some reason behind the prefix
        // without tying the test to its wording.
        const std::string error_prefix = "ADMIN: ERROR Background Media Download: gone  ";
        EXPECT_EQ(lines[0].substr(0, error_prefix.size()), error_prefix);
        EXPECT_GT(lines[0].size(), error_prefix.size());
        // The number is the length of the queue, 3, and includes the mod that failed.
        EXPECT_EQ(lines[1], "ADMIN: END Background Media Download: 3");
    }
}

TEST_F(ModMediaTest, BackgroundThreadWithAnEmptyQueueOnlyStartsTheSkinMedia) {
    int skin_media_starts = 0;
    // Even for an admin there is no end line when nothing was queued.
    fetch_mod_media_in_background(context(true), *m_connection, MediaQueue(), {}, "German",
                                  [&] { ++skin_media_starts; });
    EXPECT_EQ(skin_media_starts, 1);
    EXPECT_TRUE(m_log.lines().empty());
}

// Stands for the program closing while the background thread transfers: asks for the stop as
// the first transfer begins.
struct StopAtFirstTransfer : net::TransferObserver {
    explicit StopAtFirstTransfer(std::stop_source& stop_) : stop(stop_) {}
    void on_transfer_begin() override {
        ++transfers;
        // This only raises the flag; the transfer itself goes on. Whether the current mod is
        // finished and the next one left alone is up to the fetching code, and that is what the
        // test looks at.
        stop.request_stop();
    }
    void on_transfer_progress(std::int64_t) override {}
    void on_transfer_end() override {}

    std::stop_source& stop;
    int transfers = 0;
};

std::vector<std::string> file_names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no fixed order, so sorting is needed for a comparison.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ModMediaTest, AStopEndsTheBackgroundThreadAfterTheModInProgress) {
    struct Case {
        const char* name;
        bool stop_before_start;
        // The server cuts the first transfer off, so the mod in progress fails.
        bool transfer_cut;
        std::vector<std::string> archives;
        std::vector<std::string> media;
    };
    // A stop before the start fetches nothing. A stop during the first transfer still lets S1 be
    // stored and unpacked, unless its transfer fails, and S2 and S3 are not begun in any case.
    const std::vector<Case> cases = {
        {"stop before the first mod", true, false, {}, {}},
        {"stop during the first transfer", false, false, {"S1_media.zip"}, {"S1-1.jpg"}},
        {"stop during a transfer that fails", false, true, {}, {}},
    };
    // Stored, so that the archive outgrows the cut-off.
    const std::string picture(200000, 'p');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir / "ZIP");
        fs::remove_all(m_dir / "MEDIA");
        m_data.create_folders();
        // Declared server first, so that the connection is destroyed before the server it talks
        // to.
        std::optional<test::FtpServer> cutting;
        std::optional<net::FtpConnection> cut_connection;
        fs::path served = m_server->root() / m_folder;
        net::FtpConnection* connection = m_connection.get();
        if (c.transfer_cut) {
            // This case needs a server of its own, because the fault would hit every test using
            // the shared one. It drops the transfer after 1000 bytes, long before the 200000 of
            // the picture are through.
            cutting.emplace(test::FtpMode::plain, test::FtpFaults{.drop_after = 1000});
            cut_connection.emplace(settings_for(*cutting));
            cut_connection->connect();
            served = cutting->root();
            connection = &*cut_connection;
        }
        MediaQueue queue;
        for (const std::string id : {"S1", "S2", "S3"}) {
            test::make_zip(served / (id + "_media.zip"),
                           {{"MEDIA\\" + id + "-1.jpg", picture, ZipTestEntry::Kind::file, true}});
            queue_media_download(queue, id);
        }
        std::stop_source stop;
        if (c.stop_before_start) {
            stop.request_stop();
        }
        StopAtFirstTransfer observer(stop);
        connection->set_observer(&observer);
        const std::size_t lines_before = m_log.size();
        int skin_media_starts = 0;

        fetch_mod_media_in_background(
            context(), *connection, queue, {}, "German", [&] { ++skin_media_starts; },
            stop.get_token());

        // The observer lives only for this round, while the shared connection goes on to the next,
        // so it has to be detached before the round ends.
        connection->set_observer(nullptr);
        // Exactly one transfer begins unless the stop came first; a second would mean that S2 was
        // started after the stop.
        EXPECT_EQ(observer.transfers, c.stop_before_start ? 0 : 1);
        // Neither a partial archive nor a temporary file of one stays behind.
        EXPECT_EQ(file_names(m_dir / "ZIP"), c.archives);
        EXPECT_EQ(file_names(m_dir / "MEDIA"), c.media);
        // The skin media are the next piece of work after the queue, so a stop has to hold them
        // back too.
        EXPECT_EQ(skin_media_starts, 0);
        EXPECT_EQ(m_log.size(), lines_before);
        // This also holds after the cut transfer: the failure must not leave the caller with a
        // closed connection.
        EXPECT_TRUE(connection->connected());
    }
}

// Every file below a folder with its bytes, to compare two data folders.
std::vector<std::pair<std::string, std::string>> tree_with_contents(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> tree;
    for (const std::string& entry : test::tree_entries(folder)) {
        const fs::path path = folder / entry;
        // The marker stands in for the content, as a folder has no bytes to read. It also keeps an
        // empty folder from looking like an empty file.
        tree.emplace_back(entry, fs::is_directory(path) ? "<folder>" : test::read_file(path));
    }
    return tree;
}

// Media of earlier archives spelled in other letter cases, including case twins, in a MEDIA
// folder that is itself spelled differently.
void write_old_media(const LocalData& data, const std::vector<std::string>& ids) {
    data.create_folders();
    // create_folders makes the folder as MEDIA, so it has to be renamed before any file goes in.
    fs::rename(data.path("MEDIA"), data.path("Media"));
    const fs::path media = data.path("Media");
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string& id = ids[i];
        test::write_file(media / (id + "-1.JPG"), "old 1");
        test::write_file(media / (id + ".MP3"), "old sound");
        test::write_file(media / (id + "_opt1_pic1.jpg"), "old option");
        // Every third mod gets two names that differ only in case. Where the file system tells
        // them apart, both are old media of the same mod and both have to go when a new archive
        // arrives.
        if (i % 3 == 0) {
            test::write_file(media / (id + "-2.jpg"), "old 2");
            test::write_file(media / (id + "-2.JPG"), "old 2 twin");
        }
    }
}

TEST_F(ModMediaTest, ABatchOfManyModsGivesTheSameFilesAsFetchingThemOneByOne) {
    // Enough for the batch to meet its own earlier names many times; the one-by-one reference
    // lists MEDIA again for every mod, so it grows with the square of the count.
    constexpr int k_mods = 120;
    std::vector<std::string> ids;
    MediaQueue queue;
    for (int i = 0; i < k_mods; ++i) {
        ids.push_back("B" + std::to_string(i));
        queue_media_download(queue, ids.back());
    }
    for (int i = 0; i < k_mods; ++i) {
        const std::string& id = ids[static_cast<std::size_t>(i)];
        // Mods 7, 57 and 107 get no archive, so their fetch fails and their old media have to
        // stay.
        if (i % 50 == 7) {
            continue;  // not on the server
        }
        std::vector<ZipTestEntry> entries = {
            {"MEDIA\\" + id + "-1.jpg", "new 1 " + id},
            {"media\\" + id + "-3.jpg", "new 3 " + id},
            {"Media\\" + id + "_OPT1_PIC1.JPG", "new option " + id},
            // One file that every archive brings, spelled differently by each: it must stay one.
            {"MEDIA\\" + std::string(i % 2 == 0 ? "Shared.jpg" : "SHARED.JPG"), "shared " + id},
        };
        // For some mods, such as B9, this new picture meets the case twins written above, since 9
        // % 4 is 1 and 9 % 3 is 0.
        if (i % 4 == 1) {
            entries.push_back({"MEDIA\\" + id + "-2.jpg", "new 2 " + id});
        }
        // Mods 13, 63 and 113 carry an entry outside MEDIA, so their archives are refused whole
        // and their old media stay as well.
        if (i % 50 == 13) {
            entries.push_back({"OPT\\Main.txt", "refused"});
        }
        serve_media(id, entries);
    }
    test::TempDir one_by_one_dir;
    const LocalData one_by_one_data(one_by_one_dir.path());
    // Both data folders start with the same old files; any difference at the end then comes from
    // the way of fetching.
    write_old_media(m_data, ids);
    write_old_media(one_by_one_data, ids);

    fetch_mod_media_in_background(context(), *m_connection, queue, {}, "German", {});
    const ModContext one_by_one{one_by_one_data, one_by_one_dir / "game", "Main", m_log};
    // The order has to be that of the queue. Every archive overwrites the shared file, so its
    // final content depends on which mod comes last.
    for (const std::string& id : ids) {
        try {
            download_mod_media(one_by_one, *m_connection, id, "German");
        } catch (const std::exception&) {
            // Skipped, as the background thread skips it.
        }
    }

    // The folder keeps its old spelling "Media", and the archives' MEDIA, media and Media entries
    // all end up in it.
    const auto batch = tree_with_contents(m_dir / "Media");
    EXPECT_EQ(batch, tree_with_contents(one_by_one_dir / "Media"));
    EXPECT_EQ(test::tree_entries(m_dir / "ZIP"), test::tree_entries(one_by_one_dir / "ZIP"));
    // The checks above compare like with like; these make sure there was something to compare.
    EXPECT_EQ(test::read_file(m_dir / "Media" / "B1-1.jpg"), "new 1 B1");
    // A picture is deleted before unpacking, so the new one takes the archive's spelling and
    // B1-1.JPG is gone.
    EXPECT_FALSE(fs::exists(m_dir / "Media" / "B1-1.JPG"));
    // Option pictures are not deleted beforehand. The new content goes into the existing file,
    // which therefore keeps its old lower-case name.
    EXPECT_EQ(test::read_file(m_dir / "Media" / "B1_opt1_pic1.jpg"), "new option B1");
    EXPECT_FALSE(fs::exists(m_dir / "Media" / "B1_OPT1_PIC1.JPG"));
    // The new archive brings no sound, so the old one is deleted without a successor. B7 was not
    // on the server and still has its own.
    EXPECT_FALSE(fs::exists(m_dir / "Media" / "B1.MP3"));
    EXPECT_EQ(test::read_file(m_dir / "Media" / "B7.MP3"), "old sound");
    // B0 came first and set the spelling Shared.jpg; the content is from the last mod, B119,
    // although that one spells it SHARED.JPG.
    EXPECT_EQ(test::read_file(m_dir / "Media" / "Shared.jpg"),
              "shared B" + std::to_string(k_mods - 1));
    EXPECT_FALSE(fs::exists(m_dir / "Media" / "SHARED.JPG"));
    EXPECT_FALSE(fs::exists(m_dir / "MEDIA"));
}

TEST(MediaQueue, FilledOnOneThreadAndReadOnAnother) {
    constexpr int k_count = 2000;
    MediaQueue queue;
    // Set after the last id is queued. It is atomic because the reading thread polls it while the
    // other one runs.
    std::atomic<bool> filled{false};
    std::thread start_up([&] {
        for (int i = 0; i < k_count; ++i) {
            queue_media_download(queue, std::to_string(i));
        }
        filled = true;
    });
    std::size_t seen = 0;
    bool in_order = true;
    while (!filled) {
        // Each snapshot is a list of its own, so the checks below work on ids that do not change
        // while the other thread goes on adding.
        const std::vector<std::string> ids = queue.snapshot();
        // A shorter list than last time would mean that ids were lost. Only the new part is
        // compared then, each id with its own position, and one mismatch keeps in_order false for
        // good.
        in_order = in_order && ids.size() >= seen;
        for (std::size_t i = seen; i < ids.size(); ++i) {
            in_order = in_order && ids[i] == std::to_string(i);
        }
        seen = ids.size();
    }
    // The loop may end without having seen the last ids, or may not run at all if the filling was
    // quick. The total is therefore checked after the join, when no more ids can arrive.
    start_up.join();
    EXPECT_TRUE(in_order);
    EXPECT_EQ(queue.size(), static_cast<std::size_t>(k_count));
    // The ids run from 0 to 1999, so the first must be found and 2000, one past the end, must not.
    EXPECT_TRUE(queue.contains("1999"));
    EXPECT_FALSE(queue.contains("2000"));
}

}  // namespace
}  // namespace vorlix
