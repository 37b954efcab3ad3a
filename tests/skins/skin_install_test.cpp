/*
 * Tests a skin's way from the server archive to the game folder and out again. The worker fetches
 * an archive into ZIP, unpacks it into Skins as the cache, copies it to the game's mods folder and
 * records it in Fav.skin. The tests check these places after switches, changed or missing archives
 * and refused names. Further tests cover fetching a favourite, removal and its log lines.
 * SkinCollectionTest starts from two skins already in place and tests listing and deleting them.
 */
#include "skins/skin_install.h"

#include "platform/error.h"
#include "skins/skin_collection.h"

#include <gtest/gtest.h>

#include "skin_browser_fixture.h"
#include "temp_dir.h"
#include "zip_builder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::write_file;

// Split so that the escape \xBC does not take the hex digits b and e that follow it.
const std::string k_uber =
    "Tiger \xC3\xBC"
    "ber";

// Stands in for the install view where a favourite is fetched without the browser. One entry in
// maxima means one download was announced.
struct RecordingProgress : SkinProgressView {
    void set_progress_maximum(std::int64_t bytes) override { maxima.push_back(bytes); }
    std::vector<std::int64_t> maxima;
};

// Keeps the last list and count, but collects previews and deletions, so repeated calls show up.
struct RecordingCollectionView : SkinCollectionView {
    void show_collection(const std::vector<std::string>& shown) override { items = shown; }
    void clear_previews() override {}
    void show_preview(const fs::path& picture) override { previews.push_back(picture); }
    void set_installed_skins_count(std::size_t shown) override { count = shown; }
    void skin_deleted() override { ++deletions; }
    std::vector<std::string> items;
    int deletions = 0;
    std::vector<fs::path> previews;
    std::optional<std::size_t> count;
};

class SkinInstallTest : public test::SkinBrowserTest {};

// A tank wears one skin at a time, so installing Tiger Snow must take Tiger Desert out of the game
// and out of Fav.skin. Panther Jungle goes in first to show that a skin of another tank is left
// alone.
TEST_F(SkinInstallTest, ASecondSkinOfTheTankReplacesTheFirst) {
    put_skin(5, 2, "Tiger Desert", "desert");
    put_skin(5, 2, "Tiger Snow", "snow");
    put_skin(5, 2, "Panther Jungle", "jungle");
    m_catalog = {"5,2,Tiger I,Tiger Desert", "5,2,Tiger I,Tiger Snow",
                 "5,2,Panther,Panther Jungle"};

    switch_skin(5, 2, "Panther Jungle");
    switch_skin(5, 2, "Tiger Desert");
    EXPECT_EQ(read_file(installed("Tiger Desert")), "desert");
    EXPECT_EQ(log_count("INFO: Download Skin: Tiger Desert"), 1u);
    EXPECT_EQ(log_count("INFO: Extract Skin: Tiger Desert"), 1u);
    EXPECT_EQ(m_view.switch_picture, SkinSwitch::installed);
    // The progress maximum is the size of the archive in bytes, not of the skin inside it.
    EXPECT_EQ(m_install_view.maxima.back(),
              static_cast<std::int64_t>(fs::file_size(server_path("Skins/5/2/Tiger Desert.zip"))));

    switch_skin(5, 2, "Tiger Snow");
    EXPECT_FALSE(fs::exists(installed("Tiger Desert")));
    EXPECT_EQ(read_file(installed("Tiger Snow")), "snow");
    EXPECT_TRUE(fs::exists(installed("Panther Jungle")));
    // A new favourite goes to the end: Panther Jungle, Tiger Desert becomes Panther Jungle, Tiger
    // Snow.
    EXPECT_EQ(favourites(), (TextList{"Panther Jungle", "Tiger Snow"}));
    EXPECT_EQ(m_view.count, 2u);
    EXPECT_EQ(m_install_view.finished, 3);
    EXPECT_TRUE(m_view.editor_enabled);
    // The first skin's cache stays, so switching back needs no download.
    EXPECT_TRUE(fs::exists(m_data.folder() / "Skins" / "Tiger Desert.wotmod"));
}

// switch_skin toggles: the first call installs, the second removes, the third installs again. The
// cached archive is compared with the server's by size, not by content.
TEST_F(SkinInstallTest, OffAndOnAgainCopiesFromTheCacheWhenTheSizeMatches) {
    put_skin(5, 2, "Tiger Desert", "AAAA");
    m_catalog = {"5,2,Tiger I,Tiger Desert"};
    switch_skin(5, 2, "Tiger Desert");

    switch_skin(5, 2, "Tiger Desert");  // off
    EXPECT_FALSE(fs::exists(installed("Tiger Desert")));
    EXPECT_TRUE(favourites().empty());
    EXPECT_EQ(m_view.count, 0u);
    EXPECT_EQ(m_view.switch_picture, SkinSwitch::not_installed);
    EXPECT_TRUE(fs::exists(m_data.folder() / "ZIP" / "Tiger Desert.zip"));

    // An archive of the same size with other bytes: only a download could bring them.
    put_skin(5, 2, "Tiger Desert", "BBBB");
    // Both archives hold four stored bytes under the same entry name, so their sizes match. The
    // old "AAAA" in the game shows that the cache was used.
    switch_skin(5, 2, "Tiger Desert");  // on
    EXPECT_EQ(read_file(installed("Tiger Desert")), "AAAA");
    EXPECT_EQ(log_count("INFO: Skin is UpToDate: Tiger Desert"), 1u);
    EXPECT_EQ(favourites(), (TextList{"Tiger Desert"}));

    switch_skin(5, 2, "Tiger Desert");
    switch_skin(5, 2, "Tiger Desert");
    // Off and on once more would log the same line again, but the log does not repeat its last
    // line, so the count stays at 1. The download count below shows that the archive was fetched
    // once in five switches.
    EXPECT_EQ(log_count("INFO: Skin is UpToDate: Tiger Desert"), 1u);  // the last line already
    EXPECT_EQ(log_count("INFO: Download Skin: Tiger Desert"), 1u);
}

// The content grows from 3 to 22 bytes, and since it is stored, the archive size changes too. This
// must replace the cached skin as well as the game's copy; otherwise the next switch would bring
// back the old paint.
TEST_F(SkinInstallTest, AChangedArchiveOnTheServerIsFetchedAgain) {
    put_skin(5, 2, "Tiger Desert", "old");
    m_catalog = {"5,2,Tiger I,Tiger Desert"};
    switch_skin(5, 2, "Tiger Desert");
    switch_skin(5, 2, "Tiger Desert");

    put_skin(5, 2, "Tiger Desert", "a longer new paint job");
    switch_skin(5, 2, "Tiger Desert");
    EXPECT_EQ(log_count("INFO: Skin Update available: Tiger Desert"), 1u);
    EXPECT_EQ(read_file(installed("Tiger Desert")), "a longer new paint job");
    EXPECT_EQ(read_file(m_data.folder() / "Skins" / "Tiger Desert.wotmod"),
              "a longer new paint job");
    EXPECT_EQ(favourites(), (TextList{"Tiger Desert"}));
}

TEST_F(SkinInstallTest, AnArchiveGoneFromTheServerLeavesTheCachedSkinInstalled) {
    put_skin(5, 2, "Tiger Desert", "paint");
    m_catalog = {"5,2,Tiger I,Tiger Desert"};
    switch_skin(5, 2, "Tiger Desert");
    switch_skin(5, 2, "Tiger Desert");
    // Gone from the server after the list was read (or a favourite put back by a switch).
    fs::remove(server_path("Skins/5/2/Tiger Desert.zip"));

    // Calls the worker directly: switch_skin would list the folder anew and not find the skin. An
    // archive missing on the server must not count as a changed one, or the update would throw
    // away the one copy left.
    install_skin_files(m_context, m_main, {5, 2, "Tiger Desert"}, m_install_view);

    EXPECT_EQ(log_count("INFO: Skin Update available: Tiger Desert"), 0u);
    EXPECT_EQ(read_file(installed("Tiger Desert")), "paint");
    EXPECT_TRUE(fs::exists(m_data.folder() / "ZIP" / "Tiger Desert.zip"));
    EXPECT_EQ(favourites(), (TextList{"Tiger Desert"}));
    EXPECT_TRUE(m_install_view.messages.empty());
}

// With no archive, no cache and no game file, the worker shows one message, still records the
// favourite and still finishes.
TEST_F(SkinInstallTest, ASkinMissingEverywhereIsReportedAndStillAFavourite) {
    const SkinInstallJob job{3, 1, "Gone"};
    install_skin_files(m_context, m_main, job, m_install_view);
    EXPECT_EQ(m_install_view.messages,
              (std::vector<std::string>{std::string(k_missing_skin_files_message)}));
    EXPECT_EQ(favourites(), (TextList{"Gone"}));
    EXPECT_EQ(m_install_view.finished, 1);

    // The next fetch of the favourite forgets it, since the server has no archive.
    RecordingProgress progress;
    // A favourite is stored by name alone; the catalog record gives the folder 3/1 to ask on the
    // server.
    m_catalog = {"3,1,Tank,Gone"};
    install_favourite_skin(m_context, m_catalog, m_main, "Gone", progress);
    EXPECT_TRUE(favourites().empty());
    EXPECT_EQ(log_count("222"), 1u);
    // A failed download must leave no archive behind, since a later install would take it for a
    // cached one.
    EXPECT_FALSE(fs::exists(m_data.folder() / "ZIP" / "Gone.zip"));
}

TEST_F(SkinInstallTest, AFailingWorkerLogsAndEndsThroughItsExitPath) {
    // An archive whose entry would land outside Skins\: nothing of it may be written.
    const fs::path archive = server_path("Skins/5/2/Bad.zip");
    fs::create_directories(archive.parent_path());
    // The good entry comes first. If entries were checked one by one while unpacking, Bad.wotmod
    // would already be written when the second is refused; the checks below demand that it is not.
    test::make_zip(archive, {{"Skins\\Bad.wotmod", "x"}, {"settings_local.txt", "overwritten"}});
    write_file(m_data.folder() / "settings_local.txt", "mine");

    install_skin_files(m_context, m_main, {5, 2, "Bad"}, m_install_view);
    // The error does not leave the worker: it becomes the last log line, naming the skin and the
    // entry, and the view is still told that the install finished. Without that call the browser
    // would keep waiting.
    EXPECT_EQ(m_install_view.finished, 1);
    const TextList lines = m_log.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("ERROR: Skin install: Bad ")) << lines.back();
    EXPECT_NE(lines.back().find("settings_local.txt"), std::string::npos);
    EXPECT_EQ(read_file(m_data.folder() / "settings_local.txt"), "mine");
    EXPECT_FALSE(fs::exists(m_data.folder() / "Skins" / "Bad.wotmod"));
    EXPECT_FALSE(fs::exists(installed("Bad")));
    EXPECT_TRUE(favourites().empty());
}

TEST_F(SkinInstallTest, ASkinNameThatLeavesItsFolderIsRefused) {
    // The server holds a file where the escaping name would point.
    put_skin(5, 2, "evil", "x");
    // Skins/5/2/../evil.zip leads to this file, so a download under the escaping name would
    // succeed if the name were let through. The test then fails for a missing check, not for a
    // missing file.
    fs::copy_file(server_path("Skins/5/2/evil.zip"), server_path("Skins/5/evil.zip"));
    // Taken after the server files are in place, so any entry that appears or disappears later
    // comes from the calls under test.
    const std::vector<std::string> before = test::tree_entries(m_temp.path());

    install_skin_files(m_context, m_main, {5, 2, "../evil"}, m_install_view);
    EXPECT_EQ(m_install_view.finished, 1);
    EXPECT_TRUE(m_log.lines().back().starts_with("ERROR: Skin install: ../evil "));

    RecordingProgress progress;
    m_catalog = {"5,2,Tank,../evil"};
    // These functions throw to their caller, while the worker above turns the same refusal into a
    // log line.
    EXPECT_THROW(install_favourite_skin(m_context, m_catalog, m_main, "../evil", progress), Error);
    EXPECT_THROW(add_favourite(m_context, "../evil"), Error);
    EXPECT_THROW(copy_skin_to_game(m_context, "..\\evil"), Error);
    // The refusals must come before a folder or file is made, as the list of entries has to be the
    // same as before.
    EXPECT_EQ(test::tree_entries(m_temp.path()), before);
}

// Follows one name through the server path, the game folder, the list and Fav.skin. In memory it
// is UTF-8; in the file the pair \xC3\xBC is the single byte \xFC. Reading converts it back,
// without which the catalog lookup by name would find no tank.
TEST_F(SkinInstallTest, NonAsciiNamesSurviveFavouritesAndTheCatalog) {
    put_skin(5, 2, k_uber, "paint");
    m_catalog = {"5,2,Tiger I," + k_uber};
    switch_skin(5, 2, k_uber);

    EXPECT_EQ(read_file(installed(k_uber)), "paint");
    // Fav.skin is in the game's code page, as the Windows program reads it.
    EXPECT_EQ(read_file(m_data.folder() / "Fav.skin"),
              "Tiger \xFC"
              "ber\r\n");
    EXPECT_EQ(load_favourites(m_context), (TextList{k_uber}));
    EXPECT_EQ(tank_of_skin(m_catalog, load_favourites(m_context).at(0)), "Tiger I");
    EXPECT_EQ(m_view.skins, (std::vector<std::string>{k_uber}));

    // The profile switch puts it back from the server when game and cache lost it.
    delete_skin_files(m_context, k_uber);
    RecordingProgress progress;
    install_favourite_skin(m_context, m_catalog, m_main, k_uber, progress);
    EXPECT_EQ(read_file(installed(k_uber)), "paint");
    // The name was still in Fav.skin, and fetching the skin again must not add it a second time.
    EXPECT_EQ(load_favourites(m_context), (TextList{k_uber}));
    ASSERT_EQ(progress.maxima.size(), 1u);
    EXPECT_GT(progress.maxima[0], 0);

    // The result holds a value because the name was in Fav.skin; for a name that is not there it
    // is nullopt, as the test with "Absent" expects.
    EXPECT_EQ(remove_skin(m_context, k_uber), 0u);
    EXPECT_FALSE(fs::exists(installed(k_uber)));
}

// A missing Fav.skin and an empty one both mean no installed skins. One name is enough for a yes,
// even with no skin file in the game folder.
TEST_F(SkinInstallTest, InstalledSkinsAreThoseFavSkinLists) {
    EXPECT_FALSE(has_installed_skins(m_data));
    write_file(m_data.folder() / "Fav.skin", "");
    EXPECT_FALSE(has_installed_skins(m_data));
    write_file(m_data.folder() / "Fav.skin", "A\r\n");
    EXPECT_TRUE(has_installed_skins(m_data));
}

// A missing file is not an error for a removal: it goes on to the favourites and reports both
// misses. The list is logged after its heading as a line of its own, and Fav.skin keeps its other
// entry.
TEST_F(SkinInstallTest, RemovalLogsWhatWasMissingInSkinAdminMode) {
    m_context.skin_admin = true;
    write_file(m_data.folder() / "Fav.skin", "Other\r\n");
    EXPECT_EQ(remove_skin(m_context, "Absent"), std::nullopt);
    const TextList lines = m_log.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "SKIN_ADMIN: File not deleted: " + installed("Absent").string());
    EXPECT_EQ(lines[1], "SKIN ADMIN INFO: name not found in Fav.skin? : Absent");
    EXPECT_EQ(lines[2], "SKIN ADMIN INFO: Fav TEXT : ");
    EXPECT_EQ(lines[3], "Other");
    EXPECT_EQ(favourites(), (TextList{"Other"}));
}

// Starts with two skins that are cached, installed and listed as favourites, written as files
// without the worker or the browser. m_collection takes the view and must stay declared below it.
class SkinCollectionTest : public test::SkinBrowserTest {
protected:
    SkinCollectionTest() : m_collection(m_context, m_collection_view) {
        for (const std::string skin : {"Tiger Desert", "Panther Jungle"}) {
            write_file(m_data.folder() / "Skins" / (skin + ".wotmod"), skin);
            write_file(installed(skin), skin);
        }
        write_file(m_data.folder() / "Fav.skin", "Tiger Desert\r\nPanther Jungle\r\n");
        write_file(installed("other_mod"), "a mod");  // a .wotmod that is no skin
        // A mod in a subfolder, which delete_all must not reach either.
        write_file(m_game / "mods" / "1.0" / "sub" / "deep_mod.wotmod", "a mod");
        // One skin gets a picture, named after the skin with a number added, so a preview can be
        // traced to the row clicked.
        write_file(m_data.folder() / "MEDIA" / "Panther Jungle-1.jpg", "jpg");
    }

    RecordingCollectionView m_collection_view;
    SkinCollection m_collection;
};

// The list is sorted by name, not in the order of Fav.skin, so row 0 is Panther Jungle and row 1
// is Tiger Desert. After the deletion the list shown must already lack the deleted skin.
TEST_F(SkinCollectionTest, ListsOnlyCachedSkinsAndDeletesOne) {
    m_collection.fill();
    EXPECT_EQ(m_collection_view.items,
              (std::vector<std::string>{"Panther Jungle", "Tiger Desert"}));

    m_collection.list_click(0);
    EXPECT_EQ(m_collection_view.previews,
              (std::vector<fs::path>{m_data.folder() / "MEDIA" / "Panther Jungle-1.jpg"}));

    m_collection.delete_selected(1);
    EXPECT_FALSE(fs::exists(installed("Tiger Desert")));
    EXPECT_EQ(m_collection_view.items, (std::vector<std::string>{"Panther Jungle"}));
    EXPECT_EQ(m_collection_view.deletions, 1);
    EXPECT_EQ(favourites(), (TextList{"Panther Jungle"}));
    EXPECT_EQ(m_collection_view.count, 1u);
}

// Deleting goes by the skins, not by emptying the mods folder. Fav.skin itself is removed rather
// than left empty. The list ends empty although Tiger Desert is still cached: a cached skin that
// is not in the game is not part of the collection.
TEST_F(SkinCollectionTest, DeleteAllLeavesOtherModsAndTheCache) {
    m_collection.fill();
    m_collection.delete_all();
    EXPECT_FALSE(fs::exists(installed("Tiger Desert")));
    EXPECT_FALSE(fs::exists(installed("Panther Jungle")));
    EXPECT_TRUE(fs::exists(installed("other_mod")));
    EXPECT_TRUE(fs::exists(m_game / "mods" / "1.0" / "sub" / "deep_mod.wotmod"));
    EXPECT_FALSE(fs::exists(m_data.folder() / "Fav.skin"));
    EXPECT_TRUE(fs::exists(m_data.folder() / "Skins" / "Tiger Desert.wotmod"));
    EXPECT_EQ(m_collection_view.count, 0u);
    EXPECT_TRUE(m_collection_view.items.empty());
    EXPECT_FALSE(has_installed_skins(m_data));
}

}  // namespace
}  // namespace vorlix
