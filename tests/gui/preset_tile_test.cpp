#include <QMenu>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ftp_server.h"
#include "gui/app/picture_tile.h"
#include "profile_windows_fixture.h"
#include "zip_builder.h"

namespace vorlix::test {
namespace {

namespace fs = std::filesystem;

// The preset tiles against a real server: the main connection inside a server folder of the
// test's own, which may hold the presets' archives.
class PresetTileTest : public ProfileWindowsTest {
protected:
    PresetTileTest() : m_server(shared_ftp_server(FtpMode::plain)) {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_folder = std::string("gui.") + info->test_suite_name() + "." + info->name();
        fs::remove_all(m_server->root() / m_folder);
        fs::create_directories(m_server->root() / m_folder / "presets2");
        net::FtpConnection& main = m_context.state.connections.main;
        net::FtpSettings& settings = main.settings();
        settings.host = "127.0.0.1";
        settings.port = m_server->port();
        settings.user = m_server->user();
        settings.password = m_server->password();
        main.connect();
        main.change_dir("/" + m_folder);
    }

    // A preset archive without mods: its import makes an empty profile.
    void put_preset(const PresetProfile& preset) {
        make_zip(m_server->root() / m_folder / std::string(preset.server_file),
                 {{"TEMPimpOPT\\options.txt", "options\r\n"}});
    }

    bool listed(std::string_view profile) const {
        const TextList& profiles = m_context.state.profiles;
        return std::find(profiles.begin(), profiles.end(), profile) != profiles.end();
    }

    void click(const char* tile) {
        QTest::mouseClick(child<gui::PictureTile>(m_start_screen, tile), Qt::LeftButton);
    }

    std::shared_ptr<FtpServer> m_server;
    std::string m_folder;
    MessageBoxCloser m_messages;
};

// The click returns while a worker fetches the archive, both windows disabled; the import and
// the switch follow, and the switch's end starts the game.
TEST_F(PresetTileTest, PlayLightFetchesOnAWorkerThenImportsAndStartsTheGame) {
    put_preset(k_light_preset);
    finish_startup(std::nullopt);
    click("light_tile");
    EXPECT_TRUE(m_controller.busy());
    EXPECT_FALSE(m_start_screen.isEnabled());
    EXPECT_FALSE(m_profile_window.isEnabled());

    ASSERT_TRUE(wait_for_starts(1));
    EXPECT_TRUE(fs::exists(data() / std::string(k_light_preset.local_file)));
    EXPECT_TRUE(listed(k_light_preset.name));
    EXPECT_EQ(m_context.state.current_profile, std::string(k_light_preset.name));
    EXPECT_TRUE(m_start_screen.isEnabled());
    EXPECT_TRUE(m_profile_window.isEnabled());
    EXPECT_TRUE(m_messages.texts().empty()) << m_messages.texts().front();
}

// A failed transfer shows its message and gives the windows back; nothing was imported and no
// game starts, also not at the end of a later switch.
TEST_F(PresetTileTest, FailedFetchShowsTheMessageAndEnablesTheWindows) {
    finish_startup(std::nullopt);
    click("normal_tile");
    ASSERT_TRUE(serve_until([&] { return !m_controller.busy(); }));

    ASSERT_EQ(m_messages.texts().size(), 1u);
    EXPECT_FALSE(listed(k_normal_preset.name));
    EXPECT_FALSE(m_controller.actions().flags().play_after);
    EXPECT_TRUE(m_start_screen.isEnabled());
    EXPECT_TRUE(m_profile_window.isEnabled());
    EXPECT_TRUE(starts().empty());
}

// "create a custom config of this profile" deletes the listed preset: it asks first, naming it,
// and "No" leaves everything, the server untouched.
TEST_F(PresetTileTest, CustomConfigAsksBeforeItDeletesThePreset) {
    put_preset(k_light_preset);
    give_profile(std::string(k_light_preset.name));
    finish_startup(std::nullopt);
    QAction* custom_config = child<QMenu>(m_start_screen, "light_menu")->actions().front();
    {
        QuestionAnswerer no("No");
        custom_config->trigger();
        ASSERT_EQ(no.asked, 1);
        EXPECT_THAT(no.questions.front(), ::testing::HasSubstr("\"VX_Minimal\" is deleted"));
        EXPECT_FALSE(m_controller.busy());
        EXPECT_TRUE(listed(k_light_preset.name));
        EXPECT_FALSE(fs::exists(data() / std::string(k_light_preset.local_file)));
    }
    QuestionAnswerer yes("Yes");
    custom_config->trigger();
    ASSERT_TRUE(
        serve_until([&] { return !m_controller.busy() && listed(k_light_preset.custom_name); }));
    EXPECT_EQ(yes.asked, 1);
    EXPECT_FALSE(listed(k_light_preset.name));
    EXPECT_EQ(m_context.state.current_profile, std::string(k_light_preset.custom_name));
    EXPECT_THAT(m_messages.texts(), ::testing::ElementsAre("Import OK"));
}

}  // namespace
}  // namespace vorlix::test
