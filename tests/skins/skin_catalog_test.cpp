/*
 * Tests the skin catalog, the paths built from skin names and indices, the info labels, and the
 * browser's lists. The first tests call the catalog functions directly on small lists or temporary
 * files. SkinBrowserListTest then clicks through a real browser over the server fixture, where
 * names come from the server folder and tanks from the catalog. Those tests assign m_catalog
 * before the clicks, because the clicks build the lists.
 */
#include "skins/skin_catalog.h"

#include "core/codec.h"
#include "platform/error.h"
#include "skins/skin_browser.h"

#include <gtest/gtest.h>

#include "skin_browser_fixture.h"
#include "temp_dir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vorlix {
namespace {

using test::TempDir;
using test::write_file;

// UTF-8 text. The literal is split because b and e are hex digits: written in one piece, the
// escape \xBC would swallow them.
const std::string k_uber =
    "Tiger \xC3\xBC"
    "ber";

// Saving must give back the loaded bytes, including the non-ASCII skin and tank names and the CRLF
// line ends. The lookups at the end show that the text in memory is UTF-8, since they find the
// names by their UTF-8 bytes.
TEST(SkinCatalogTest, LoadAndSaveKeepTheBytes) {
    TempDir temp;
    const std::string bytes = "5,2,Tiger I," + k_uber + "\r\n9,1,\xD0\xA2-34,Winter\r\n";
    write_file(temp / "skincatalog.txt", bytes);
    std::vector<std::string> logged;
    const TextList catalog = load_skin_catalog(temp / "skincatalog.txt",
                                               [&](const std::string& l) { logged.push_back(l); });
    EXPECT_TRUE(logged.empty());
    save_skin_catalog(temp / "saved.txt", catalog);
    EXPECT_EQ(test::read_file(temp / "saved.txt"), bytes);
    EXPECT_EQ(tank_of_skin(catalog, k_uber), "Tiger I");
    EXPECT_EQ(display_name(skins_of_tank(catalog, "\xD0\xA2-34").at(0)), "Winter");
}

// A missing file makes both read attempts fail, first as ansi and then as utf8. Each failure is
// logged and none is thrown, so the caller goes on with an empty catalog.
TEST(SkinCatalogTest, AnUnreadableCatalogLogsBothReadsAndIsEmpty) {
    TempDir temp;
    std::vector<std::string> logged;
    const TextList catalog =
        load_skin_catalog(temp / "missing.txt", [&](const std::string& l) { logged.push_back(l); });
    EXPECT_TRUE(catalog.empty());
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_TRUE(logged[0].starts_with("ERROR: Skin Catalog encoding fails with ansi: "));
    EXPECT_TRUE(logged[1].starts_with("ERROR: Skin Catalog encoding fails with utf8: "));
    EXPECT_NE(logged[1].find("missing.txt"), std::string::npos);
}

// The scans walk the records from top to bottom, so the order of the lines below decides the
// results.
TEST(SkinCatalogTest, ScansSkipDamagedLinesAndCompareIndicesAsText) {
    const TextList catalog = {
        "5,2,Tiger I,Tiger Desert",
        "5,2,broken",  // three fields: skipped
        "05,2,Panther,Zero Padded",
        "5,2,Panther,Panther Jungle",
        "5,2,Tiger I,Tiger Snow",
        "3,1,Tiger I,Tiger Paris",
        "5,2,Tiger II,Tiger Desert",  // the same skin name again: the last record wins
    };
    EXPECT_EQ(tanks_of_folder(catalog, 5, 2),
              (std::vector<std::string>{"Tiger I", "Panther", "Tiger II"}));
    // This scan ignores the folder, so Tiger Paris from 3/1 is listed beside the two skins of 5/2.
    EXPECT_EQ(skins_of_tank(catalog, "Tiger I"),
              (std::vector<std::string>{"Tiger Desert", "Tiger Snow", "Tiger Paris"}));
    EXPECT_EQ(tank_of_skin(catalog, "Tiger Desert"), "Tiger II");
    EXPECT_EQ(tank_of_skin(catalog, "broken"), std::nullopt);
    EXPECT_EQ(records_of_skin(catalog, "Tiger Desert").size(), 2u);
    // Countries run from 0 to 11 and classes from 0 to 4. A record with country 12 still parses,
    // but its index comes back empty, so callers must check the index and not just the record.
    EXPECT_EQ(parse_skin_record("12,2,T,S")->country_index(), std::nullopt);
    EXPECT_EQ(parse_skin_record("11,4,T,S")->class_index(), 4u);
}

// Skin names come from lists and the catalog and become parts of paths. A name is refused by an
// exception, before a path exists that a caller could use.
TEST(SkinCatalogTest, SkinNamesThatLeaveTheirFolderAreRefused) {
    TempDir temp;
    const LocalData data(temp / "data");
    LiveLog log;
    const SkinContext context{data, temp / "game", "1.0", log};
    for (const std::string& good : std::vector<std::string>{k_uber, "T-34 Desert", "a.b"}) {
        EXPECT_NO_THROW(context.installed_skin_path(good)) << good;
        EXPECT_EQ(context.cached_skin_path(good), data.folder() / "Skins" / (good + ".wotmod"));
    }
    // Covers both slash directions, the two dot names, a drive prefix, a control character and the
    // empty name. A dot inside a name, as in "a.b" above, is allowed.
    for (const std::string& bad : std::vector<std::string>{
             "../evil", "a/b", "a\\b", "..", ".", "C:x", std::string("a\x01"), std::string()}) {
        EXPECT_THROW(context.installed_skin_path(bad), Error) << bad;
        EXPECT_THROW(context.archive_path(bad), Error) << bad;
        EXPECT_THROW(skin_archive_server_path(0, 0, bad), Error) << bad;
        EXPECT_THROW(skin_media_server_path(bad), Error) << bad;
    }
    EXPECT_THROW(skin_folder_server_path(12, 0), Error);
    EXPECT_THROW(skin_folder_server_path(0, 5), Error);
    EXPECT_EQ(skin_archive_server_path(11, 4, k_uber), "Skins/11/4/" + k_uber + ".zip");
    // Building the context with such a version does not throw; the version is checked when a path
    // is made from it.
    const SkinContext bad_version{data, temp / "game", "../..", log};
    EXPECT_THROW(bad_version.installed_skin_path("x"), Error);
}

TEST(SkinCatalogTest, InfoLabelsComeFromTheInfoFile) {
    TempDir temp;
    const LocalData data(temp.path());
    LiveLog log;
    const SkinContext context{data, temp / "game", "1.0", log};
    // The info file is in a single-byte code page: \xFC here must come out as the UTF-8 pair
    // \xC3\xBC in the label. Its lines are, in order, creator, uploader and link.
    write_file(temp / "MEDIA" / "full.skininfo",
               "J\xFCrgen\r\nUploader\r\nhttps://example.org/s\r\n");
    write_file(temp / "MEDIA" / "short.skininfo", "Creator\r\n");

    SkinInfoLabels full = read_skin_info_labels(context, "full", "Creator", "Up");
    EXPECT_EQ(full.creator, "Creator: J\xC3\xBCrgen");
    EXPECT_EQ(full.uploader, "Up: Uploader");
    EXPECT_EQ(full.source_link, "https://example.org/s");

    // Missing lines count as empty text. The file exists, so the uploader label keeps its prefix
    // and reads "U: ".
    SkinInfoLabels shorter = read_skin_info_labels(context, "short", "C", "U");
    EXPECT_EQ(shorter.creator, "C: Creator");
    EXPECT_EQ(shorter.uploader, "U: ");
    EXPECT_EQ(shorter.source_link, "");

    // With no file at all the labels are empty, prefixes included, unlike the short file above.
    SkinInfoLabels none = read_skin_info_labels(context, "none", "C", "U");
    EXPECT_EQ(none.creator, "");
    EXPECT_EQ(none.uploader, "");
    EXPECT_EQ(none.source_link, "");
}

class SkinBrowserListTest : public test::SkinBrowserTest {};

TEST_F(SkinBrowserListTest, ListsTheServerFolderAndFiltersByTank) {
    put_skin(5, 2, "Tiger Desert", "a");
    put_skin(5, 2, k_uber, "b");
    put_skin(5, 2, "alpha Unlisted", "c");  // on the server, not in the catalog
    put_skin(9, 1, "Tiger Moscow", "d");    // the same tank in another folder
    // A folder beside the archives, which must not turn up as a skin.
    std::filesystem::create_directories(server_path("Skins/5/2/IMG"));
    m_catalog = {"5,2,Tiger I,Tiger Desert", "5,2,Tiger I," + k_uber, "9,1,Tiger I,Tiger Moscow",
                 "5,2,Panther,Panther Jungle"};
    // Written straight to disk, without the worker or Fav.skin: the switch picture must follow
    // from the file in the game folder.
    test::write_file(installed("Tiger Desert"), "installed");
    // Started first, so that the view can see it stopped during the listing and the checks below
    // can see it running again.
    m_keep_alive.start();

    m_browser.class_click(2);
    EXPECT_TRUE(m_view.skins.empty());  // no country yet
    EXPECT_FALSE(m_view.add_skin_visible);
    m_browser.country_click(5);

    // The tanks come from the catalog for folder 5/2, so Panther is offered although the server
    // has no Panther archive. The skins come from the server and are sorted without regard to
    // letter case: by bytes, "alpha" would stand after "Tiger".
    EXPECT_EQ(m_view.tanks, (std::vector<std::string>{"ALL", "Tiger I", "Panther"}));
    EXPECT_EQ(m_view.skins, (std::vector<std::string>{"alpha Unlisted", "Tiger Desert", k_uber}));
    // Listing a folder selects its first skin and starts that skin's media download, without a
    // click on the list.
    EXPECT_EQ(m_view.selected_skin, 0u);
    EXPECT_EQ(m_browser.selected_skin(), "alpha Unlisted");
    EXPECT_EQ(m_view.media_downloads, (std::vector<std::string>{"alpha Unlisted"}));
    EXPECT_EQ(m_view.switch_picture, SkinSwitch::not_installed);
    EXPECT_EQ(m_view.labels.creator, "");
    EXPECT_TRUE(m_view.keep_alive_stopped_while_listing);
    EXPECT_TRUE(m_keep_alive.enabled());
    EXPECT_TRUE(m_view.panel_enabled);
    EXPECT_TRUE(m_view.tank_filter_enabled);
    EXPECT_EQ(m_view.selected_tank, 0u);
    EXPECT_TRUE(m_view.add_skin_visible);
    // The listing must leave the server connection in the base folder, where later relative paths
    // start.
    EXPECT_EQ(m_main.current_dir(), m_base_dir);

    select("Tiger Desert");
    EXPECT_EQ(m_view.switch_picture, SkinSwitch::installed);

    // Row 0 is "ALL", so row 1 is the first tank. The result is sorted: the catalog has Tiger
    // Moscow last, the list has it second.
    m_browser.tank_filter_change(1);  // Tiger I, from every folder; the unlisted skin is gone
    EXPECT_EQ(m_view.skins, (std::vector<std::string>{"Tiger Desert", "Tiger Moscow", k_uber}));
    // Unlike a folder listing, the tank filter selects nothing, so a skin has to be picked before
    // the switch is used.
    EXPECT_EQ(m_browser.selected_skin(), "");

    // Switching on a skin of another folder fetches it from its own folder.
    select("Tiger Moscow");
    m_browser.switch_click();
    ASSERT_EQ(m_view.jobs.size(), 1u);
    // Folder 5/2 is still the one clicked, yet the job says 9/1, which is the folder in the skin's
    // catalog record.
    EXPECT_EQ(m_view.jobs[0].country, 9u);
    EXPECT_EQ(m_view.jobs[0].skin_class, 1u);

    // Back to the three archives of the clicked folder, including the one the catalog does not
    // know.
    m_browser.tank_filter_change(0);
    EXPECT_EQ(m_view.skins.size(), 3u);
}

// Nothing was put into 0/0, so the folder is missing on the server. The tank list does not depend
// on the server and is still filled. The failure must also undo what the listing changed: current
// folder, keep-alive and panel.
TEST_F(SkinBrowserListTest, AFolderThatCannotBeListedGivesAnEmptyList) {
    m_catalog = {"0,0,Type 59,Red Star"};
    m_browser.country_click(0);
    const int cleared_before = m_view.previews_cleared;
    m_browser.class_click(0);

    EXPECT_TRUE(m_view.skins.empty());
    EXPECT_GT(m_view.previews_cleared, cleared_before + 1);  // the click's and the failure's
    EXPECT_EQ(m_view.tanks, (std::vector<std::string>{"ALL", "Type 59"}));
    EXPECT_EQ(m_main.current_dir(), m_base_dir);
    EXPECT_TRUE(m_keep_alive.enabled());
    EXPECT_TRUE(m_view.panel_enabled);
    EXPECT_TRUE(m_view.media_downloads.empty());
}

// Labels passed in from outside reach the view, and their link is kept in the browser as well.
TEST_F(SkinBrowserListTest, InfoLabelsSetTheSourceLink) {
    m_browser.set_info_labels({"Skin creator: A", "Skin uploaded by: B", "https://x.example"});
    EXPECT_EQ(m_browser.source_link(), "https://x.example");
    EXPECT_EQ(m_view.labels.uploader, "Skin uploaded by: B");
}

}  // namespace
}  // namespace vorlix
