/*
 * Checks the news from catalog lines to finished pages. The parser turns marked groups of lines
 * into entries sorted by number and collects a refusal for each bad one; NewsPages steps through
 * the entries, and read_news_page loads the text and pictures of the current one from a local
 * folder. A separate test fetches the files of an entry from an FTP server into such a folder.
 */
#include "support/news_catalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file_ops.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "net/ftp_connection.h"
#include "platform/error.h"
#include "support/news_pages.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

// Builds one catalog entry: the marker with its number, then title, text file and two picture
// names. The two defaults are placeholders that stand for no picture, so pictures() leaves them
// out.
TextList entry_lines(int number, const std::string& text, const std::string& first = "NOIMAGE1",
                     const std::string& second = "NOIMAGE2") {
    return {"INFO__" + std::to_string(number), "Title " + std::to_string(number), text, first,
            second};
}

TextList joined(std::initializer_list<TextList> parts) {
    TextList lines;
    for (const TextList& part : parts) {
        lines.insert(lines.end(), part.begin(), part.end());
    }
    return lines;
}

TEST(NewsCatalogTest, EntriesComeInNumberOrderAndAGapClosesUp) {
    // Written out of order, with 3 missing: the window pages 1, 2, 4 as three pages.
    const NewsCatalog catalog =
        parse_news_catalog(joined({entry_lines(4, "d.txt", "d.gif"), entry_lines(1, "a.txt"),
                                   entry_lines(2, "b.txt", "NOIMAGE1", "b.jpg")}));
    ASSERT_EQ(catalog.entries.size(), 3u);
    EXPECT_TRUE(catalog.refusals.empty());
    EXPECT_EQ(catalog.entries[0].number, 1);
    EXPECT_EQ(catalog.entries[1].pictures(), std::vector<std::string>{"b.jpg"});
    EXPECT_EQ(catalog.entries[2].number, 4);
    EXPECT_EQ(catalog.entries[2].title, "Title 4");

    NewsPages pages(catalog.entries);
    std::vector<std::string> seen;
    // Four clicks over three pages show the step from the last page back to the first. The label
    // counts positions, not entry numbers: entry 4 is "3 / 3".
    for (int click = 0; click < 4; ++click) {
        seen.push_back(std::to_string(pages.current()->number) + " at " + pages.label());
        pages.next();
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"1 at 1 / 3", "2 at 2 / 3", "4 at 3 / 3", "1 at 1 / 3"}));
    EXPECT_EQ(NewsPages().label(), "0 / 0");
}

TEST(NewsCatalogTest, AnEntryNamingAFileOutsideTheNewsFolderIsRefused) {
    // The names try a parent folder, a subfolder, both kinds of slash, an absolute path and a
    // drive letter, because a name is later joined to the news folder.
    const char* const k_names[] = {"../settings_local.txt", "sub/a.txt", "..\\a.txt",
                                   "/etc/passwd",           "C:a.txt",   ""};
    for (const char* name : k_names) {
        SCOPED_TRACE(name);
        const NewsCatalog text = parse_news_catalog(joined({entry_lines(1, name)}));
        // A bad name in the second picture refuses the whole of entry 1, though its text file is
        // fine. Entry 2 must still come through.
        const NewsCatalog picture = parse_news_catalog(
            joined({entry_lines(1, "a.txt", "NOIMAGE1", name), entry_lines(2, "b.txt")}));
        EXPECT_TRUE(text.entries.empty());
        ASSERT_EQ(picture.entries.size(), 1u);
        EXPECT_EQ(picture.entries[0].number, 2);
        ASSERT_EQ(picture.refusals.size(), 1u);
        EXPECT_EQ(picture.refusals[0].rfind("News entry 1 refused: ", 0), 0u);
    }
}

TEST(NewsCatalogTest, AMarkerWithoutItsFourLinesIsRefused) {
    const NewsCatalog catalog =
        parse_news_catalog(joined({entry_lines(1, "a.txt"), {"INFO__2", "Title", "b.txt"}}));
    EXPECT_EQ(catalog.entries.size(), 1u);
    EXPECT_EQ(
        catalog.refusals,
        std::vector<std::string>{"News entry 2 refused: the catalog ends before its four lines"});
}

TEST(NewsCatalogTest, APageReadsItsTextAsUtf8AndOnlyPicturesThatExist) {
    test::TempDir folder;
    // The text starts with a byte order mark, which must not reach the page. The literal is split
    // before the "e" because a hex escape takes in every hex digit that follows, so \x9Fe would be
    // read as one number.
    test::write_file(folder / "a.txt",
                     "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F"
                     "e\r\nbad \xFF\r\n");
    test::write_file(folder / "a.gif", "GIF89a");
    const NewsPages pages(parse_news_catalog(entry_lines(1, "a.txt", "a.gif", "gone.jpg")).entries);

    const NewsPage page = read_news_page(pages, folder.path());

    // Line ends become a single \n, the last one is dropped, and the invalid byte FF turns into
    // the replacement character EF BF BD.
    EXPECT_EQ(page.text,
              "Gr\xC3\xBC\xC3\x9F"
              "e\nbad \xEF\xBF\xBD");
    EXPECT_EQ(page.first_picture, folder / "a.gif");
    EXPECT_FALSE(page.second_picture);
    // The entry still names both pictures; only the page leaves out gone.jpg, which is not in the
    // folder.
    EXPECT_EQ(page.entry.pictures(), (std::vector<std::string>{"a.gif", "gone.jpg"}));
    EXPECT_EQ(read_news_page(NewsPages(), folder.path()).text, k_no_news_message);
}

TEST(NewsFetchTest, PicturesAreFetchedByTheirSizeAndTextsAlways) {
    const auto server = test::shared_ftp_server(test::FtpMode::plain);
    const std::filesystem::path news = server->root() / "news_fetch" / "news";
    test::write_file(news / "a.txt", "new text");
    test::write_file(news / "same.jpg", "server picture");
    test::write_file(news / "other.gif", "server gif");
    test::TempDir local;
    // Both texts are 8 bytes long, so a comparison by size would wrongly keep the old one. Texts
    // must be fetched regardless.
    test::write_file(local / "a.txt", "old text");
    // The same size as the server's copy, another content: kept.
    test::write_file(local / "same.jpg", "local  picture");
    // 5 bytes here against 10 on the server, so this picture is replaced.
    test::write_file(local / "other.gif", "older");
    net::FtpConnection connection;
    test::use_server(connection.settings(), *server);
    connection.connect();
    // The files lie in news_fetch/news on the server, and the fetch looks for the news folder
    // below the current directory.
    connection.change_dir("news_fetch");

    fetch_news_files(connection,
                     parse_news_catalog(entry_lines(1, "a.txt", "same.jpg", "other.gif")).entries,
                     local.path());

    EXPECT_EQ(test::read_file(local / "a.txt"), "new text");
    EXPECT_EQ(test::read_file(local / "same.jpg"), "local  picture");
    EXPECT_EQ(test::read_file(local / "other.gif"), "server gif");

    // A text missing on the server is an error even though a local copy from the first fetch is
    // still there.
    std::filesystem::remove(news / "a.txt");
    EXPECT_THROW(fetch_news_files(connection, parse_news_catalog(entry_lines(1, "a.txt")).entries,
                                  local.path()),
                 Error);
}

}  // namespace
}  // namespace vorlix
