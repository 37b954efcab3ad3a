#include "app/admin/blocked_server_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "admin_server_fixture.h"
#include "core/codec.h"
#include "core/file_bytes.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

using BlockedServerActionsTest = test::AdminServerTest;

TEST_F(BlockedServerActionsTest, ABlockGatesTheNextClientWithItsMessageAndTheUnblockLetsItStart) {
    const BlockChange block{.message = TextList{"Game update today", "Back at 18:00"}};
    ASSERT_TRUE(change_block(m_admin, m_view, block));
    EXPECT_THAT(load_text_list(base() / "blocked_server.txt"),
                ElementsAre("YES", "NO", "Game update today", "Back at 18:00"));

    start_client("blocked");
    EXPECT_EQ(m_client_result, StartupResult::ended_early);
    EXPECT_TRUE(m_client_view.took("blocked"));
    EXPECT_THAT(m_client_view.blocked_message, ElementsAre("Game update today", "Back at 18:00"));

    ASSERT_TRUE(change_block(m_admin, m_view, {.blocked = false}));
    EXPECT_THAT(m_view.messages, ElementsAre("OK", "OK deleted block file"));
    EXPECT_FALSE(fs::exists(base() / "blocked_server.txt"));
    start_client("open");
    EXPECT_EQ(m_client_result, StartupResult::completed);
    EXPECT_FALSE(m_client_view.took("blocked"));
}

TEST_F(BlockedServerActionsTest, ABetaBlockGatesBetaUsersOnlyAndKeepsTheMessageItHad) {
    ASSERT_TRUE(change_block(m_admin, m_view, {.beta = true, .message = TextList{"Beta closed"}}));

    start_client("player");
    EXPECT_EQ(m_client_result, StartupResult::completed);
    start_client("tester", true);
    EXPECT_EQ(m_client_result, StartupResult::ended_early);
    EXPECT_THAT(m_client_view.blocked_message, ElementsAre("Beta closed"));

    // Closing for players too keeps the beta flag and the message.
    ASSERT_TRUE(change_block(m_admin, m_view, {}));
    EXPECT_THAT(load_text_list(base() / "blocked_server.txt"),
                ElementsAre("YES", "YES", "Beta closed"));
    const std::optional<admin::BlockState> shown = check_server_state(m_admin, m_view);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(shown->users && shown->beta);
    // The demo has no ready sound: the admin is told.
    EXPECT_EQ(m_view.messages.back(),
              "ATTENTION! NO SERVER READY SOUND FILE on Server! Please upload a MP3 !");
}

TEST_F(BlockedServerActionsTest, ATranslationIsUtf16AndALanguageNameThatLeavesTheFolderIsRefused) {
    ASSERT_TRUE(save_block_changes(m_admin, m_view, std::string("German"),
                                   {.message = TextList{"Wartung f\xC3\xBCr heute"}}));
    EXPECT_EQ(read_file_bytes(base() / "blocked_server_German.txt").substr(0, 2), "\xFF\xFE");
    const std::optional<TextList> loaded = load_block_translation(m_admin, m_view, "German");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_THAT(*loaded, ElementsAre("Wartung f\xC3\xBCr heute"));

    m_view.messages.clear();
    EXPECT_FALSE(save_block_changes(m_admin, m_view, std::string("../settings_server"),
                                    {.message = TextList{"x"}}));
    EXPECT_EQ(m_view.messages.size(), 1u);
    EXPECT_EQ(server_settings(), m_admin.server_settings);
    EXPECT_FALSE(fs::exists(base() / "blocked_server.txt"));
}

TEST_F(BlockedServerActionsTest, APictureOverTheLimitIsRefusedAndOneBelowIsUploaded) {
    test::write_file(m_dir / "big.jpg", std::string(150001, 'x'));
    test::write_file(m_dir / "small.jpg", std::string(150000, 'x'));
    EXPECT_FALSE(upload_block_picture(m_admin, m_view, m_dir / "big.jpg"));
    EXPECT_FALSE(fs::exists(base() / "blocked_server.jpg"));
    EXPECT_TRUE(upload_block_picture(m_admin, m_view, m_dir / "small.jpg"));
    EXPECT_EQ(fs::file_size(base() / "blocked_server.jpg"), 150000u);
    EXPECT_TRUE(delete_block_picture(m_admin, m_view));
    EXPECT_FALSE(fs::exists(base() / "blocked_server.jpg"));
    EXPECT_THAT(m_view.messages,
                ElementsAre("Picture Filesize is over 150kb! Please reduce the filesize first",
                            "OK", "OK"));
}

TEST_F(BlockedServerActionsTest, WithoutTheAdminAccountNothingIsBlocked) {
    m_admin.config.admin.password.clear();
    EXPECT_FALSE(change_block(m_admin, m_view, {.message = TextList{"x"}}));
    EXPECT_THAT(m_view.messages, ElementsAre(std::string(k_no_admin_account_refusal)));
    EXPECT_FALSE(fs::exists(base() / "blocked_server.txt"));
}

}  // namespace
}  // namespace vorlix
