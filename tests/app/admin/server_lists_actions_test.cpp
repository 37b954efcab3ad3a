#include "app/admin/server_lists_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "admin_server_fixture.h"
#include "app/admin/admin_access.h"
#include "app/admin/bug_report_admin_actions.h"
#include "app/admin/news_admin_actions.h"
#include "app/support/news_actions.h"
#include "net/keep_alive.h"
#include "profiles/profile_archive.h"
#include "quiet_session_view.h"
#include "support/bug_report.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::Pair;

struct RecordingNewsView : NewsView {
    void log(const std::string& line) override { logs.push_back(line); }
    void show_news_page(const NewsPage& page) override {
        pages.push_back(page.entry.title + " | " + page.text + " | " + page.label);
    }
    void show_message(const std::string& text) override { logs.push_back(text); }
    std::vector<std::string> logs;
    std::vector<std::string> pages;
};

struct RecordingShell : ShellPort {
    void open(const std::string& link) override { opened.push_back(link); }
    void run(const fs::path&) override {}
    std::vector<std::string> opened;
};

using ServerListsActionsTest = test::AdminServerTest;

TEST_F(ServerListsActionsTest, ANewsEntryAddedInGermanShowsInTheGermanClientsNews) {
    test::write_file(m_dir / "patch.jpg", "JFIF");
    const NewsEntryDraft draft{
        "German", "Neues Update", {"Zeile eins", "Zeile zwei"}, m_dir / "patch.jpg"};
    ASSERT_EQ(add_news_entry(m_admin, m_view, draft), 1);
    ASSERT_EQ(add_news_entry(m_admin, m_view, {"German", "Zweite", {"zwei"}, {}}), 2);
    EXPECT_EQ(test::read_file(base() / "news/patch.jpg"), "JFIF");

    const auto client = start_client("client");
    ASSERT_EQ(m_client_result, StartupResult::completed);
    client->language = "German";
    test::QuietSession session;
    net::KeepAlive keep_alive{client->connections.main, m_dir / "NOOP.txt", session};
    RecordingNewsView news_view;
    NewsBrowser news{*client, keep_alive, news_view};
    ASSERT_TRUE(news.load());
    news.next();
    EXPECT_THAT(news_view.pages, ElementsAre("Neues Update | Zeile eins\nZeile zwei | 1 / 2",
                                             "Zweite | zwei | 2 / 2"));
    EXPECT_EQ(test::read_file(client->data.path("news\\patch.jpg")), "JFIF");
    // The English news stay as they were.
    const std::optional<std::vector<std::string>> files = list_news_files(m_admin, m_view);
    ASSERT_TRUE(files.has_value());
    EXPECT_NE(std::find(files->begin(), files->end(), "infokatalogEnglish.txt"), files->end());
}

TEST_F(ServerListsActionsTest, NamesThatWouldLeaveTheNewsFolderAreRefused) {
    test::write_file(m_dir / "ok.jpg", "x");
    const std::vector<NewsEntryDraft> drafts = {
        {"../German", "t", {"x"}, {}},
        {"German", "two\nlines", {"x"}, {}},
    };
    for (const NewsEntryDraft& draft : drafts) {
        EXPECT_FALSE(add_news_entry(m_admin, m_view, draft).has_value()) << draft.language;
    }
    EXPECT_FALSE(delete_news_file(m_admin, m_view, "../settings_server.txt"));
    EXPECT_FALSE(load_news_catalog(m_admin, m_view, "..\\x").has_value());
    EXPECT_EQ(m_view.messages.size(), 4u);
    EXPECT_TRUE(fs::exists(base() / "settings_server.txt"));
    EXPECT_FALSE(fs::exists(base() / "news/infokatalogGerman.txt"));
}

// The fixture's players may write only the server root's BugReport/ and UNINSTALL_STAT.txt, not
// those below the base folder, so the players' uploads go over an admin connection here.
TEST_F(ServerListsActionsTest, TheUninstallStatisticSumsTheUninstallsByReason) {
    ASSERT_TRUE(clear_uninstall_statistic(m_admin, m_view));
    const auto client = start_client("client");
    ASSERT_EQ(m_client_result, StartupResult::completed);
    const std::unique_ptr<AdminSession> uploads = open_admin_session(m_admin);
    net::FtpConnection& player = uploads->connection();
    record_uninstall_statistic(
        player, client->data,
        {uninstall_statistic_line("01.01.2027 10:00:00", "PC1", "to complicated")});
    record_uninstall_statistic(
        player, client->data,
        {uninstall_statistic_line("01.01.2027 11:00:00", "PC2", "Other"), "too - many - dashes"});
    record_uninstall_statistic(
        player, client->data,
        {uninstall_statistic_line("02.01.2027 09:00:00", "PC3", "to complicated")});

    const std::optional<UninstallStatistic> statistic =
        refresh_uninstall_statistic(m_admin, m_view);

    ASSERT_TRUE(statistic.has_value());
    EXPECT_EQ(statistic->lines.size(), 5u);
    EXPECT_EQ(statistic->lines[0].rfind("START - ", 0), 0u);
    EXPECT_EQ(statistic->summary.uninstalls, 3u);
    EXPECT_THAT(statistic->summary.reasons,
                ElementsAre(Pair("to complicated", 2u), Pair("Other", 1u)));
    EXPECT_FALSE(fs::exists(m_admin.data.path("UNINSTALLS_Admin.txt")));
}

TEST_F(ServerListsActionsTest, APresetSetIsWhatAClientsPresetImportGets) {
    test::make_zip(m_dir / "light.vx2c", {{"TEMPimpOPT/options.txt", "light choices"},
                                          {"TEMPimpINF/512.txt", "mods\\a.wotmod"}});
    test::make_zip(m_dir / "other.vx2c", {{"settings_local.txt", "x"}});

    EXPECT_FALSE(upload_preset(m_admin, m_view, k_light_preset, m_dir / "other.vx2c"));
    ASSERT_TRUE(upload_preset(m_admin, m_view, k_light_preset, m_dir / "light.vx2c"));

    EXPECT_EQ(m_view.messages.back(), "OK uploaded light.vx2c");
    const auto client = start_client("client");
    ASSERT_EQ(m_client_result, StartupResult::completed);
    const fs::path fetched = client->data.path(k_light_preset.local_file);
    client->connections.main.get(std::string(k_light_preset.server_file), fetched);
    extract_profile_archive(client->data, fetched);
    const std::optional<fs::path> options = extracted_options(client->data);
    ASSERT_TRUE(options.has_value());
    EXPECT_EQ(test::read_file(*options), "light choices");
}

TEST_F(ServerListsActionsTest, ABugReportIsListedAnsweredAndDeletedWithItsAttachmentsOnly) {
    const auto client = start_client("client");
    ASSERT_EQ(m_client_result, StartupResult::completed);
    test::write_file(m_dir / "python.log", "traceback");
    const std::unique_ptr<AdminSession> uploads = open_admin_session(m_admin);
    net::FtpConnection& player = uploads->connection();
    const std::uint64_t ticket = claim_ticket_number(player, client->data);
    upload_bug_report(player, client->data,
                      {ticket,
                       {"User from BugReport: player@example.org", "", "It crashes"},
                       {m_dir / "python.log"},
                       std::nullopt,
                       {}});
    const std::string own = std::to_string(ticket);
    // A player's names list may name any file: another report's, or one outside BugReport/.
    test::write_file(base() / "BugReport/0.txt", "other report");
    test::write_file(base() / ("BugReport/" + own + "_userbugfiles.txt"),
                     "python.log\r\n../settings_server.txt\r\n0.txt\r\n");

    const auto listed = list_bug_reports(m_admin, m_view);
    ASSERT_TRUE(listed.has_value());
    EXPECT_THAT(*listed, ElementsAre(0u, ticket));
    const std::optional<OpenedReport> report = open_bug_report(m_admin, m_view, ticket);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->text[2], "It crashes");
    EXPECT_THAT(report->attachments, ElementsAre("python.log"));
    EXPECT_EQ(m_view.logs.size(), 2u);
    ASSERT_TRUE(
        download_report_attachment(m_admin, m_view, *report, "python.log", m_dir / "got.log"));
    EXPECT_EQ(test::read_file(m_dir / "got.log"), "traceback");

    RecordingShell shell;
    ASSERT_TRUE(answer_bug_report(*report, shell, m_view));
    EXPECT_THAT(shell.opened,
                ElementsAre("mailto:player@example.org?subject=Vorlix%20BugReport%20" + own));

    ASSERT_TRUE(delete_bug_report(m_admin, m_view, ticket));
    for (const std::string& gone :
         {own + ".txt", own + ".VX2C", own + "_userbugfiles.txt", std::string("python.log")}) {
        EXPECT_FALSE(fs::exists(base() / "BugReport" / gone)) << gone;
    }
    EXPECT_TRUE(fs::exists(base() / "BugReport/0.txt"));
    EXPECT_TRUE(fs::exists(base() / "settings_server.txt"));
    EXPECT_THAT(*list_bug_reports(m_admin, m_view), ElementsAre(0u));
}

TEST_F(ServerListsActionsTest, OnlyAnAddressOfPlainCharactersIsAnswered) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"player@example.org", true}, {"Player Name", false},  {"a@b.org?cc=x@y.org", false},
        {"a@b.org&body=x", false},    {"@example.org", false},
    };
    for (const auto& [name, answered] : cases) {
        EXPECT_EQ(reporter_address({"User from BugReport: " + name}).has_value(), answered) << name;
    }
}

}  // namespace
}  // namespace vorlix
