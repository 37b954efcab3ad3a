#include "app/admin/language_editor_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "admin/admin_server_fixture.h"
#include "app/app_state.h"
#include "app/shell_port.h"
#include "core/language_table.h"
#include "core/text_list.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecordingShell : public ShellPort {
public:
    void open(const std::string& link) override {
        if (fail) {
            throw Error("xdg-open: not found");
        }
        opened.push_back(link);
    }
    void run(const fs::path&) override {}
    std::vector<std::string> opened;
    bool fail = false;
};

TextList language_table() {
    TextList table{"German", "English"};
    table.resize(k_language_name_lines);
    const TextList blocks = {"German-START",  "//PlayGame",  "Spiel starten", "//Settings",
                             "Einstellungen", "//Skins:",    "Skins:",        "German-ENDE",
                             "English-START", "//PlayGame",  "Play Game",     "//OnlyEnglish",
                             "only here",     "English-ENDE"};
    table.insert(table.end(), blocks.begin(), blocks.end());
    return table;
}

class LanguageEditorActionsTest : public ::testing::Test {
protected:
    LanguageEditorActionsTest() {
        m_state.mode.admin = true;
        m_state.mode.base_dir = "/" + std::string(info()->name());
        fs::create_directories(server_file().parent_path());
        save_text_list(server_file(), language_table());
        m_state.data.create_folders();
        m_state.server_settings = {"Vorlix 2.2.3a", "1.0", "Vorlix 2.2.4 BETA"};
        m_state.config.admin = {"1234", m_server->admin_user(), m_server->admin_password()};
        test::use_server(m_state.connections.main.settings(), *m_server);
    }

    static const ::testing::TestInfo* info() {
        return ::testing::UnitTest::GetInstance()->current_test_info();
    }
    fs::path server_file() const {
        return m_server->root() / m_state.mode.base_dir.substr(1) / "languages.txt";
    }

    std::shared_ptr<test::FtpServer> m_server =
        test::shared_ftp_server(test::FtpMode::plain, test::FtpRights::player_and_admin);
    test::TempDir m_temp;
    AppState m_state{AppConfig{}, m_temp.path() / "data"};
    test::RecordingAdminView m_view;
};

TEST_F(LanguageEditorActionsTest, TheListsAreTheGermanKeysMissingOrTranslated) {
    ASSERT_THAT(open_language_editor(m_state, m_view),
                testing::Optional(ElementsAre("German", "English")));
    const std::optional<LanguageEditorContent> content =
        load_language_editor(m_state, m_view, "English");
    ASSERT_TRUE(content);
    EXPECT_THAT(content->keys.missing, ElementsAre("//Settings", "//Skins:"));
    EXPECT_THAT(content->keys.translated, ElementsAre("//PlayGame"));
    EXPECT_EQ(content->german_text("//Settings"), "Einstellungen");
    EXPECT_EQ(content->translation("//PlayGame"), "Play Game");
}

TEST_F(LanguageEditorActionsTest, AStringSavedTwiceKeepsOneKeyAndMovesTheBlockToTheEnd) {
    ASSERT_TRUE(open_language_editor(m_state, m_view));
    ASSERT_TRUE(save_language_string(m_state, m_view, "German", "//Settings", "Optionen"));
    ASSERT_TRUE(save_language_string(m_state, m_view, "German", "//Settings", "Einstellungen 2"));
    EXPECT_THAT(m_view.messages, ElementsAre("ok", "ok"));

    const TextList saved = load_language_table(server_file());
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "//Settings"), 1);
    EXPECT_EQ(saved.back(), "German-ENDE");
    EXPECT_EQ(saved[k_language_name_lines], "English-START");
    EXPECT_EQ(load_text_list(m_state.data.path("languages.txt")), saved);
    // A client applying German reads the newest text.
    EXPECT_EQ(apply_language_by_name(saved, "German").captions.at("//Settings"), "Einstellungen 2");
    EXPECT_EQ(apply_language_by_name(saved, "English").captions.at("//PlayGame"), "Play Game");
}

TEST_F(LanguageEditorActionsTest, NothingIsSavedForAnEmptyOrUnreadableString) {
    ASSERT_TRUE(open_language_editor(m_state, m_view));
    const TextList before = load_text_list(server_file());
    EXPECT_FALSE(save_language_string(m_state, m_view, "English", "//Settings", ""));
    EXPECT_THAT(m_view.messages, IsEmpty());
    const std::pair<std::string, std::string> refused[] = {
        {"//OnlyEnglish", "a key German lacks"},
        {"//Settings", "two\nlines"},
        {"//Settings", "English-ENDE"},
        {"//Settings", "//PlayGame"},
    };
    for (const auto& [key, text] : refused) {
        EXPECT_FALSE(save_language_string(m_state, m_view, "English", key, text)) << text;
    }
    EXPECT_FALSE(save_language_string(m_state, m_view, "Klingon", "//Settings", "x"));
    EXPECT_EQ(m_view.messages.size(), 5u);
    EXPECT_EQ(load_text_list(server_file()), before);
}

TEST_F(LanguageEditorActionsTest, OutsideAdminModeTheServerFileStays) {
    m_state.mode.admin = false;
    const TextList before = load_text_list(server_file());
    EXPECT_FALSE(save_language_string(m_state, m_view, "English", "//Settings", "Settings"));
    EXPECT_EQ(load_text_list(server_file()), before);
}

TEST_F(LanguageEditorActionsTest, TheTranslatePageOpensWithTheGermanTextAndAFailureIsShown) {
    RecordingShell shell;
    EXPECT_FALSE(open_translate_page(m_state, shell, m_view, "Spiel starten"));
    m_state.config.links.translate = "https://translate.example/?sl=de&tl=en&text=";
    EXPECT_TRUE(open_translate_page(m_state, shell, m_view, "Spiel starten & mehr"));
    EXPECT_THAT(
        shell.opened,
        ElementsAre("https://translate.example/?sl=de&tl=en&text=Spiel%20starten%20%26%20mehr"));
    shell.fail = true;
    EXPECT_FALSE(open_translate_page(m_state, shell, m_view, "Spiel"));
    EXPECT_THAT(m_view.messages, Contains("xdg-open: not found"));
    EXPECT_EQ(m_view.messages.size(), 2u);
}

}  // namespace
}  // namespace vorlix
