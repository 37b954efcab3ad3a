#include "app/skins/skin_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "skin_browser_fixture.h"

namespace vorlix {
namespace {

using ::testing::ElementsAre;

// The messages, the collection and the skin counts the actions show.
class RecordingSkinActionView : public InlineSkinActionView {
public:
    using InlineSkinActionView::InlineSkinActionView;

    void show_message(const std::string& text) override { messages.push_back(text); }
    void show_collection(const std::vector<std::string>& items) override { collection = items; }
    void set_installed_skins_count(std::size_t count) override { counts.push_back(count); }
    DialogAnswer ask_with_buttons(const DialogQuestion& question) override {
        questions.push_back(question.message);
        return DialogAnswer::yes;
    }

    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> collection;
    std::vector<std::size_t> counts;
};

// The skin actions on an AppState over the shared FTP server's skin folders and a game folder
// with mods\1.0\: "Tiger Desert" and "Tiger Snow" (both for the Tiger I) and "King Snow" (for the
// Tiger II) are German heavy tank skins on the server, "Ghost" is in the catalog only.
class SkinActionsTest : public test::SkinBrowserTest {
protected:
    SkinActionsTest() {
        m_state.game_directory = m_game.string();
        m_state.game_version = std::string(test::k_test_game_version);
        m_state.mode.base_dir = m_base_dir;
        m_state.skin_catalog = {"5,2,Tiger I,Tiger Desert", "5,2,Tiger I,Tiger Snow",
                                "5,2,Tiger II,King Snow", "5,2,Tiger I,Ghost"};
        test::connect_to_server(m_state.connections.main, *m_server, m_base_dir);
        put_skin(5, 2, "Tiger Desert", "desert");
        put_skin(5, 2, "Tiger Snow", "snow");
        put_skin(5, 2, "King Snow", "king");
    }

    bool switch_named(const std::vector<std::string>& skins, SkinSwitchAction action) {
        return switch_skins(m_state, m_keep_alive, skins, action, m_actions_view);
    }

    AppState m_state{AppConfig{}, m_data.folder()};
    RecordingSkinActionView m_actions_view{m_state};
};

TEST_F(SkinActionsTest, NamedSkinsAreInstalledAndRemovedAndTheMissingOnesSaySo) {
    EXPECT_FALSE(switch_named({"Tiger Desert", "Ghost", "Nowhere"}, SkinSwitchAction::install));
    EXPECT_THAT(m_actions_view.messages, ElementsAre("The server's skin folder has no skin Ghost",
                                                     "No skin named Nowhere in the skin catalog"));
    EXPECT_EQ(test::read_file(installed("Tiger Desert")), "desert");
    EXPECT_THAT(favourites(), ElementsAre("Tiger Desert"));

    // A tank wears one skin: the second for the Tiger I takes the first one's place.
    m_actions_view.messages.clear();
    EXPECT_TRUE(switch_named({"Tiger Snow", "King Snow"}, SkinSwitchAction::install));
    std::vector<std::string> rows;
    for (const SkinOverviewRow& row : skin_overview(m_state)) {
        rows.push_back(row.skin_name + (row.installed ? " installed" : " -"));
    }
    EXPECT_THAT(rows, ElementsAre("Tiger Desert -", "Tiger Snow installed", "King Snow installed",
                                  "Ghost -"));

    EXPECT_TRUE(switch_named({"Tiger Snow"}, SkinSwitchAction::remove));
    EXPECT_FALSE(std::filesystem::exists(installed("Tiger Snow")));
    EXPECT_TRUE(std::filesystem::exists(installed("King Snow")));
    EXPECT_TRUE(m_actions_view.messages.empty());
}

TEST_F(SkinActionsTest, RemoveAllTakesEverySkinOutOfTheGameAndKeepsOtherFiles) {
    ASSERT_TRUE(switch_named({"Tiger Desert", "King Snow"}, SkinSwitchAction::install));
    test::write_file(m_game / "mods/1.0/other.wotmod", "a mod, not a skin");

    EXPECT_TRUE(remove_all_skins(m_state, m_actions_view));
    EXPECT_FALSE(std::filesystem::exists(installed("Tiger Desert")));
    EXPECT_FALSE(std::filesystem::exists(installed("King Snow")));
    EXPECT_TRUE(std::filesystem::exists(m_game / "mods/1.0/other.wotmod"));
    EXPECT_TRUE(m_actions_view.collection.empty());
    ASSERT_FALSE(m_actions_view.counts.empty());
    EXPECT_EQ(m_actions_view.counts.back(), 0U);
}

}  // namespace
}  // namespace vorlix
