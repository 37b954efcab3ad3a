#include "app/support/news_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support_server_fixture.h"

namespace vorlix {
namespace {

using ::testing::ElementsAre;

class RecordingNewsView : public NewsView {
public:
    void log(const std::string& line) override { logs.push_back(line); }
    void show_news_page(const NewsPage& page) override {
        pages.push_back(std::to_string(page.entry.number) + " " + page.entry.title + " | " +
                        page.text + " | " + page.label);
    }
    void show_message(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> logs;
    std::vector<std::string> pages;
    std::vector<std::string> messages;
};

class NewsActionsTest : public ::testing::Test, public test::SupportSessionTest {
protected:
    NewsActionsTest() : SupportSessionTest(test::shared_ftp_server(test::FtpMode::plain)) {
        m_state.language = "Deutsch";
    }

    void put_news(const std::string& name, const std::string& bytes) const {
        test::write_file(base() / "news" / name, bytes);
    }

    RecordingNewsView m_view;
    NewsBrowser m_news{m_state, m_keep_alive, m_view};
};

TEST_F(NewsActionsTest, ACatalogWithAGapPagesOverTheEntriesItHas) {
    // The catalog is 8-bit ("\xFC" is u umlaut); the texts are UTF-8. Entry 3 is missing and
    // entry 5 names a file outside news/.
    put_news("infokatalogDeutsch.txt",
             "INFO__1\r\nErste\r\none.txt\r\nNOIMAGE1\r\nNOIMAGE2\r\n"
             "INFO__2\r\nZweite f\xFCr alle\r\ntwo.txt\r\nNOIMAGE1\r\npic.gif\r\n"
             "INFO__4\r\nVierte\r\nfour.txt\r\nNOIMAGE1\r\nNOIMAGE2\r\n"
             "INFO__5\r\nBad\r\n../settings_local.txt\r\nNOIMAGE1\r\nNOIMAGE2\r\n");
    put_news("one.txt", "eins");
    put_news("two.txt", "zwei \xC3\xBC");
    put_news("four.txt", "vier");
    put_news("pic.gif", "GIF89a");
    m_keep_alive.start();

    ASSERT_TRUE(m_news.load());
    EXPECT_TRUE(m_keep_alive.enabled());
    for (int click = 0; click < 3; ++click) {
        m_news.next();
    }

    EXPECT_THAT(m_view.pages, ElementsAre("1 Erste | eins | 1 / 3",
                                          "2 Zweite f\xC3\xBCr alle | zwei \xC3\xBC | 2 / 3",
                                          "4 Vierte | vier | 3 / 3", "1 Erste | eins | 1 / 3"));
    EXPECT_THAT(m_view.logs,
                ElementsAre("ERROR: News entry 5 refused: \"../settings_local.txt\" is no file "
                            "name in news"));
    EXPECT_EQ(test::read_file(m_state.data.path("news\\pic.gif")), "GIF89a");
    EXPECT_TRUE(m_view.messages.empty());
}

TEST_F(NewsActionsTest, AMissingCatalogIsLoggedAndShownAndTheKeepAliveRunsAgain) {
    m_keep_alive.start();

    EXPECT_FALSE(m_news.load());

    EXPECT_TRUE(m_view.pages.empty());
    ASSERT_EQ(m_view.logs.size(), 1u);
    EXPECT_EQ(m_view.logs[0].rfind("ERROR: ", 0), 0u);
    ASSERT_EQ(m_view.messages.size(), 1u);
    EXPECT_TRUE(m_keep_alive.enabled());

    m_news.next();
    EXPECT_EQ(m_view.messages.back(), "No News available at the Moment");
}

}  // namespace
}  // namespace vorlix
