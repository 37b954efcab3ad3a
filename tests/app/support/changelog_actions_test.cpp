#include "app/support/changelog_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/text_list.h"
#include "support_server_fixture.h"

namespace vorlix {
namespace {

using ::testing::ElementsAre;

class RecordingChangelogView : public ChangelogSaveView {
public:
    void log(const std::string& line) override { logs.push_back(line); }
    void show_message(const std::string& text) override { messages.push_back(text); }

    std::vector<std::string> logs;
    std::vector<std::string> messages;
};

// A server copy of the settings with a changelog section in the middle; the state holds it as
// the start-up read it.
const TextList k_settings = {
    "Vorlix 2.2.3a",     "//START-MOD-CHANGES",   "01.12 - first", "02.12 - second",
    "//END-MOD-CHANGES", "//START-DISABLED-MODS", "512",           "//END-DISABLED-MODS"};

class ChangelogActionsTest : public test::SupportSessionTest {
protected:
    explicit ChangelogActionsTest(std::shared_ptr<test::FtpServer> server)
        : SupportSessionTest(std::move(server)) {
        m_state.mode.admin = true;
        // A server of one account: the admin session logs in with the same one.
        m_state.config.admin.user = m_server->user();
        m_state.config.admin.password = m_server->password();
        m_state.mode.base_dir = "/" + m_base;
        m_state.server_settings = k_settings;
        save_text_list(base() / "settings_server.txt", k_settings);
    }

    TextList server_copy() const { return load_text_list(base() / "settings_server.txt"); }

    RecordingChangelogView m_view;
};

class ChangelogSaveTest : public ::testing::TestWithParam<test::FtpMode>,
                          public ChangelogActionsTest {
protected:
    ChangelogSaveTest() : ChangelogActionsTest(test::shared_ftp_server(GetParam())) {}
};

TEST_P(ChangelogSaveTest, TheServerShowsTheNewestChangeFirstAndTheSaveReplacesItsFileWhole) {
    std::vector<std::string> shown = changelog_text(m_state).server_changes;
    EXPECT_THAT(shown, ElementsAre("02.12 - second", "01.12 - first"));
    shown.insert(shown.begin(), "03.12 - F\xC3\xBCr alle");

    EXPECT_TRUE(save_changelog(m_state, shown, m_view));

    const TextList expected = {"Vorlix 2.2.3a",       "//START-DISABLED-MODS", "512",
                               "//END-DISABLED-MODS", "//START-MOD-CHANGES",   "01.12 - first",
                               "02.12 - second",      "03.12 - F\xFCr alle",   "//END-MOD-CHANGES"};
    EXPECT_EQ(server_copy(), expected);
    EXPECT_EQ(m_state.server_settings, expected);
    EXPECT_EQ(load_text_list(m_state.data.path("settings_server.txt")), expected);
    EXPECT_THAT(m_view.messages, ElementsAre("OK"));
    EXPECT_THAT(test::tree_entries(base()), ElementsAre("settings_server.txt"));
}

INSTANTIATE_TEST_SUITE_P(Modes, ChangelogSaveTest,
                         ::testing::Values(test::FtpMode::plain, test::FtpMode::explicit_tls));

class ChangelogCutUploadTest : public ::testing::Test, public ChangelogActionsTest {
protected:
    ChangelogCutUploadTest() : ChangelogActionsTest(cutting_server()) {}

    static std::shared_ptr<test::FtpServer> cutting_server() {
        return std::make_shared<test::FtpServer>(test::FtpMode::plain,
                                                 test::FtpFaults{.drop_upload_after = 20000});
    }
};

TEST_F(ChangelogCutUploadTest, ACutUploadLeavesTheServersFileAsItWas) {
    // Enough change lines that the upload is cut before its end.
    std::vector<std::string> shown;
    for (int line = 0; line < 2000; ++line) {
        shown.push_back("change number " + std::to_string(line));
    }

    EXPECT_FALSE(save_changelog(m_state, shown, m_view));

    EXPECT_EQ(server_copy(), k_settings);
    EXPECT_THAT(test::tree_entries(base()), ElementsAre("settings_server.txt"));
    ASSERT_EQ(m_view.logs.size(), 1u);
    EXPECT_EQ(m_view.logs[0].rfind("ERROR: ", 0), 0u);
    EXPECT_EQ(m_view.messages.size(), 1u);
}

}  // namespace
}  // namespace vorlix
