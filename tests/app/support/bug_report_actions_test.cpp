#include "app/support/bug_report_actions.h"

#include "platform/error.h"
#include "profiles/profile_archive.h"
#include "support/bug_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support_test_fixture.h"

#include <algorithm>
#include <set>
#include <thread>

namespace vorlix {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class BugReportActionsTest : public test::SupportServerTest {
protected:
    void SetUp() override {
        test::write_file(data() / "inf_active/Main/101.txt", "\\mods\\1.0\\a.wotmod\r\n");
        test::write_file(game() / "python.log", "Traceback: demo\r\n");
    }

    BugReportForm form() const {
        BugReportForm form;
        form.name = "Tester";
        form.category = 4;
        form.description = "The hangar is black\nafter the update";
        return form;
    }
};

TEST_P(BugReportActionsTest, AReportWithAttachmentsLandsOnTheServerUnderTheNextTicket) {
    test::write_file(data() / "OPT/Main.txt", "//MOD_ID:101_BEGIN\r\n");
    test::write_file(m_temp / "shots/a.png", "picture");
    test::write_file(m_temp / "logs/b.log", "log text");
    BugReportForm report = form();
    report.attachments = {m_temp / "shots/a.png", m_temp / "logs/b.log"};

    EXPECT_EQ(send_bug_report(*m_state, settings(), report, m_view), 42u);

    const TextList text = server_utf16_lines("BugReport/42.txt");
    EXPECT_EQ(text.at(0), "User from BugReport: Tester");
    EXPECT_EQ(text.at(2), "Vorlix Version: Vorlix 2.2.3a");
    EXPECT_THAT(text, Contains("Problem CAT: Problem in Hangar"));
    const auto upload = std::find(text.begin(), text.end(), "Upload Text FROM THE USER:");
    ASSERT_NE(upload, text.end());
    EXPECT_EQ(*(upload + 1), "The hangar is black");
    EXPECT_EQ(*(upload + 2), "after the update");
    EXPECT_THAT(text, Contains("Traceback: demo"));
    EXPECT_EQ(server_utf16_lines("BugReport/TicketCount.txt"), TextList{"42"});
    EXPECT_EQ(test::read_file(server_path("BugReport/a.png")), "picture");
    EXPECT_EQ(test::read_file(server_path("BugReport/b.log")), "log text");
    EXPECT_EQ(test::read_file(server_path("BugReport/42_userbugfiles.txt")), "a.png\r\nb.log\r\n");

    // The configuration archive is a profile export that the import takes.
    const LocalData reader(m_temp / "reader");
    std::filesystem::create_directories(reader.folder());
    extract_profile_archive(reader, server_path("BugReport/42.VX2C"));
    ASSERT_TRUE(extracted_options(reader));
    EXPECT_EQ(test::read_file(*extracted_options(reader)), "//MOD_ID:101_BEGIN\r\n");
    ASSERT_TRUE(extracted_lists_folder(reader));
    EXPECT_EQ(test::read_file(*extracted_lists_folder(reader) / "101.txt"),
              "\\mods\\1.0\\a.wotmod\r\n");

    EXPECT_THAT(m_view.steps, ElementsAre("thank", "clear"));
    for (const char* temporary : {"BugReportUser.txt", "TicketCount.txt", "userBugreportConfig.zip",
                                  "42_userbugfiles.txt", "tempexport"}) {
        EXPECT_FALSE(std::filesystem::exists(data() / temporary)) << temporary;
    }
    EXPECT_FALSE(std::filesystem::exists(game() / "pythonVX.log"));
}

TEST_P(BugReportActionsTest, WithoutAttachmentsNoListIsWrittenAndTheArchiveLacksTheOptions) {
    EXPECT_EQ(send_bug_report(*m_state, settings(), form(), m_view, true), 42u);

    EXPECT_FALSE(std::filesystem::exists(server_path("BugReport/42_userbugfiles.txt")));
    const LocalData reader(m_temp / "reader");
    std::filesystem::create_directories(reader.folder());
    extract_profile_archive(reader, server_path("BugReport/42.VX2C"));
    EXPECT_FALSE(extracted_options(reader));
    EXPECT_TRUE(extracted_lists_folder(reader));
    // The uninstaller's send thanks nobody.
    EXPECT_THAT(m_view.steps, ElementsAre("clear"));
}

TEST_P(BugReportActionsTest, AMissingNameOrCategorySendsNothing) {
    struct Case {
        std::string name;
        std::optional<std::size_t> category;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"", 1, {"message Please enter a Name..."}},
        {"Tester", std::nullopt, {"message Please select a Problem Category", "drop down"}},
        {"Tester", 16, {"message Please select a Problem Category", "drop down"}},
    };
    for (const Case& c : cases) {
        m_view.steps.clear();
        BugReportForm report = form();
        report.name = c.name;
        report.category = c.category;
        EXPECT_EQ(send_bug_report(*m_state, settings(), report, m_view), std::nullopt);
        EXPECT_EQ(m_view.steps, c.steps);
    }
    EXPECT_EQ(test::read_file(server_path("BugReport/TicketCount.txt")), "41\r\n");
}

TEST_P(BugReportActionsTest, ConcurrentReportsGetNumbersOfTheirOwn) {
    constexpr int k_senders = 4;
    std::vector<std::unique_ptr<AppState>> states;
    for (int i = 0; i < k_senders; ++i) {
        states.push_back(make_state(m_temp / ("sender" + std::to_string(i))));
        std::filesystem::create_directories(states.back()->data.folder());
    }
    std::vector<std::optional<std::uint64_t>> tickets(k_senders);
    std::vector<std::string> failures(k_senders);
    {
        std::vector<std::jthread> senders;
        for (int i = 0; i < k_senders; ++i) {
            senders.emplace_back([&, i] {
                test::RecordingSupportView view;
                BugReportForm report = form();
                report.name = "Sender " + std::to_string(i);
                try {
                    tickets[i] = send_bug_report(*states[i], settings(), report, view);
                } catch (const std::exception& error) {
                    failures[i] = error.what();
                }
            });
        }
    }
    std::set<std::uint64_t> distinct;
    for (int i = 0; i < k_senders; ++i) {
        ASSERT_TRUE(tickets[i]) << failures[i];
        distinct.insert(*tickets[i]);
        EXPECT_EQ(server_utf16_lines("BugReport/" + std::to_string(*tickets[i]) + ".txt").at(0),
                  "User from BugReport: Sender " + std::to_string(i));
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(k_senders));
}

TEST_P(BugReportActionsTest, ANumberClaimedOrUsedBeforeIsSkipped) {
    // Another sender has claimed 42 but not yet written the counter back; 43 holds a report of a
    // program that does not claim.
    std::filesystem::create_directories(server_path("BugReport/Tickets/42"));
    test::write_file(server_path("BugReport/43.txt"), "older");

    EXPECT_EQ(send_bug_report(*m_state, settings(), form(), m_view), 44u);
    EXPECT_EQ(test::read_file(server_path("BugReport/43.txt")), "older");
}

TEST_P(BugReportActionsTest, ADamagedTicketCounterEndsTheSendWithItsMessage) {
    test::write_file(server_path("BugReport/TicketCount.txt"), "many\r\n");
    try {
        send_bug_report(*m_state, settings(), form(), m_view);
        FAIL() << "the send went on";
    } catch (const Error& error) {
        EXPECT_THAT(error.what(), HasSubstr("line 0 is not a number: 'many'"));
    }
    EXPECT_TRUE(m_view.steps.empty());
}

TEST_P(BugReportActionsTest, NoPasswordOfTheConfigurationReachesTheServer) {
    const std::string secret(test::k_test_password);
    test::write_file(data() / "VorlixLogHistory.txt", "INFO: login with " + secret + "\r\n");
    test::write_file(game() / "win32/python.log", "password=" + secret + "\r\n");
    test::write_file(m_temp / "notes.txt", "my " + secret + " notes");
    BugReportForm report = form();
    report.description = "I typed " + secret;
    report.attachments = {m_temp / "notes.txt"};

    ASSERT_EQ(send_bug_report(*m_state, settings(), report, m_view), 42u);

    for (const std::filesystem::path& file :
         std::filesystem::recursive_directory_iterator(server_path("BugReport"))) {
        if (std::filesystem::is_regular_file(file)) {
            const std::string bytes = test::read_file(file);
            EXPECT_THAT(bytes, Not(HasSubstr(secret))) << file;
            EXPECT_THAT(utf16le_to_utf8(bytes), Not(HasSubstr(secret))) << file;
        }
    }
    EXPECT_THAT(server_utf16_lines("BugReport/42.txt"), Contains("INFO: login with ********"));
    EXPECT_EQ(test::read_file(server_path("BugReport/notes.txt")), "my ******** notes");
}

INSTANTIATE_TEST_SUITE_P(Servers, BugReportActionsTest,
                         ::testing::Values(test::FtpMode::plain, test::FtpMode::explicit_tls),
                         [](const auto& info) {
                             return info.param == test::FtpMode::plain ? "plain" : "tls";
                         });

}  // namespace
}  // namespace vorlix
