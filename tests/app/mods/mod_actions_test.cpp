#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/mods/install_marked_mods.h"
#include "app/mods/mod_editing.h"
#include "app/mods/mod_options_actions.h"
#include "app/mods/mod_overview.h"
#include "app/mods/mod_ticks.h"
#include "mod_editor_fixture.h"
#include "mod_server_fixture.h"
#include "net/keep_alive.h"
#include "recording_batch_view.h"
#include "server_settings_builder.h"

namespace vorlix {
namespace {

using ::testing::ElementsAre;

// The MODS section's actions on an AppState over a data folder, a game folder and a folder of
// the shared FTP server. Mods 101 and 102 are in category "Looks", 103 is switched off by the
// server; profile "Main" is named in the editor's field.
class ModActionsTest : public test::ModServerTest {
protected:
    void SetUp() override {
        ModServerTest::SetUp();
        m_state.game_directory = game().string();
        TextList catalog;
        for (const char* id : {"101", "102", "103"}) {
            catalog.push_back(std::string("Mod ") + id + "," + id + ",Looks,01.01.2026,none,none");
            put_server_archive(id, std::string("content ") + id);
        }
        m_state.mod_catalog = std::move(catalog);
        m_state.server_settings = test::ServerSettingsBuilder()
                                      .categories({"Looks"})
                                      .section("DISABLED-MODS", {"103"})
                                      .lines();
        m_state.profiles = {"Main", "neues profil"};
        m_state.local_settings = {"English", "Main", game().string()};
        m_state.connections.main.settings() = m_ftp->settings();
        m_state.connections.main.connect();
        m_state.connections.main.change_dir(m_folder);
        m_editing = std::make_unique<ModEditing>(m_state, m_view, editor_categories(m_state));
        m_editing->editor().set_settings({2, false});
        m_editing->editor().set_profile_name("Main");
        m_editing->editor().show_window();
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        for (const std::string& step : m_view.steps) {
            if (step.rfind("message ", 0) == 0) {
                shown.push_back(step.substr(8));
            }
        }
        return shown;
    }

    AppState m_state{AppConfig{}, data()};
    test::RecordingEditorView m_view;
    test::RecordingBatchView m_batch_view;
    test::QuietSessionView m_session;
    net::KeepAlive m_keep_alive{m_state.connections.main, data() / "NOOP.txt", m_session};
    std::unique_ptr<ModEditing> m_editing;
};

TEST_F(ModActionsTest, TickedModsAreInstalledAndTheRefusedOnesSaySo) {
    EXPECT_FALSE(
        tick_and_install_mods(*m_editing, m_keep_alive, m_batch_view, {"101", "999", "103"}));
    EXPECT_THAT(messages(), ElementsAre("No mod with the id 999 in the catalog",
                                        "The mod 103 is disabled by the server"));
    EXPECT_TRUE(installed("101"));
    EXPECT_FALSE(installed("103"));
    EXPECT_EQ(installed_content("101"), "content 101");
    // The profile the field named is the program's current one from the first tick on.
    EXPECT_EQ(m_state.current_profile, "Main");

    m_view.steps.clear();
    EXPECT_TRUE(tick_and_install_mods(*m_editing, m_keep_alive, m_batch_view, {"101", "102"}));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(installed("102"));

    std::vector<std::string> states;
    for (const ModOverviewRow& row : mod_overview(m_state, "Main")) {
        states.push_back(row.id + " " + row.state);
    }
    EXPECT_THAT(states, ElementsAre("101 installed", "102 installed", "103 disabled"));

    EXPECT_TRUE(untick_mods(*m_editing, {"101"}));
    EXPECT_FALSE(installed("101"));
    EXPECT_FALSE(std::filesystem::exists(game() / "mods/1.0/101.wotmod"));
    EXPECT_TRUE(installed("102"));
}

TEST_F(ModActionsTest, NothingMarkedCompletesWithoutAWorkerPhase) {
    MarkedModsInstall install(*m_editing, m_keep_alive, m_batch_view);
    EXPECT_FALSE(install.start());
    EXPECT_TRUE(install.completed());
    EXPECT_TRUE(std::filesystem::exists(data() / "OPT/Main.txt"));
}

TEST_F(ModActionsTest, OptionsAreRefusedForUnknownModsModsWithoutOptionsAndMisfitChoices) {
    give_options("101", test::OptionKind::plain);
    EXPECT_FALSE(mod_options_to_show(m_state, "Main", "999", m_view));
    EXPECT_FALSE(mod_options_to_show(m_state, "Main", "102", m_view));
    const std::optional<ModOptionsModel> shown =
        mod_options_to_show(m_state, "Main", "101", m_view);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->groups.size(), 1U);

    EXPECT_FALSE(save_mod_options(*m_editing, "101", {{1, 5}}));
    EXPECT_THAT(messages(),
                ElementsAre("No mod with the id 999 in the catalog", "The mod 102 has no options",
                            "The mod 101 has no option 1 with an item 5"));
}

}  // namespace
}  // namespace vorlix
