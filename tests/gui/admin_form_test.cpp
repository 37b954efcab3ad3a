#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "admin/admin_session.h"
#include "core/server_settings.h"
#include "demo_program_setup.h"
#include "gui/admin/admin_form.h"
#include "gui/app/program.h"
#include "gui/app/window_ports.h"
#include "window_test_context.h"

namespace vorlix::gui {
namespace {

using test::serve_until;

QWidget* admin_form() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "admin_form") {
            return widget;
        }
    }
    return nullptr;
}

// The whole desktop program against a server with the demo content; ADMIN.txt holds `marker`.
class AdminFormTest : public ::testing::Test, protected test::DemoProgramSetup {
protected:
    void start(const std::string& marker) {
        // A server of one account: the admin account is the same login.
        m_config.admin = {"letmein", m_server.user(), m_server.password()};
        test::write_file(data() / "ADMIN.txt", marker + "\r\n");
        m_program = std::make_unique<Program>(m_config, data());
        m_program->start();
        ASSERT_TRUE(serve_until([&] { return m_program->startup_result().has_value(); }));
    }

    // The "Admin" buttons of the start screen and the profile window, and the mod editor's.
    std::vector<QPushButton*> admin_buttons() {
        Windows& windows = m_program->windows();
        std::vector<QPushButton*> buttons;
        for (QWidget* window : {windows.start_screen->start_screen_widget(),
                                windows.profile_window->profile_window_widget(),
                                windows.mod_editor->mod_editor_widget()}) {
            buttons.push_back(window->findChild<QPushButton*>("admin_button"));
        }
        return buttons;
    }

    test::MessageBoxCloser m_messages;
    std::unique_ptr<Program> m_program;
};

TEST_F(AdminFormTest, InAdminModeEveryAdminButtonOpensTheForm) {
    start("letmein");
    const std::vector<QPushButton*> buttons = admin_buttons();
    const QString tabs[] = {"Server Settings", "Server Settings", "Mods"};
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        ASSERT_NE(buttons[index], nullptr) << index;
        if (QWidget* open = admin_form()) {
            open->close();
        }
        buttons[index]->click();
        QWidget* form = admin_form();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible()) << index;
        EXPECT_EQ(form->windowTitle(), "Admin Form");
        auto* tab_widget = form->findChild<QTabWidget*>("admin_tabs");
        ASSERT_NE(tab_widget, nullptr);
        EXPECT_EQ(tab_widget->tabText(tab_widget->currentIndex()), tabs[index]) << index;
    }
    // The form shows the categories the start-up read.
    auto* main_list = admin_form()->findChild<QListWidget*>("main_categories_list");
    ASSERT_NE(main_list, nullptr);
    EXPECT_GT(main_list->count(), 0);
}

TEST_F(AdminFormTest, TheDisabledModsSaveRunsOnAWorkerAndReachesTheServer) {
    start("letmein");
    admin_buttons()[0]->click();
    QWidget* form = admin_form();
    ASSERT_NE(form, nullptr);
    form->findChild<QPlainTextEdit*>("disabled_mods_text")->setPlainText("513\n514");
    const std::size_t shown = m_messages.texts().size();
    form->findChild<QPushButton*>("save_disabled_mods_button")->click();
    ASSERT_TRUE(serve_until([&] { return m_messages.texts().size() > shown; }));
    EXPECT_EQ(m_messages.texts().back(), "ok");
    ASSERT_TRUE(
        serve_until([&] { return form->findChild<QWidget*>("admin_cats_tab")->isEnabled(); }));
    const TextList server =
        load_text_list(m_server.root() / "QenMod4/VorlixNEW/settings_server.txt");
    EXPECT_EQ(parse_server_sections(server).disabled_mods,
              (std::vector<std::string>{"513", "514"}));
}

TEST_F(AdminFormTest, TheModsTabRenamesAModOnTheServer) {
    start("letmein");
    admin_buttons()[2]->click();
    QWidget* form = admin_form();
    ASSERT_NE(form, nullptr);
    auto* mods = form->findChild<QTreeWidget*>("mod_list");
    ASSERT_NE(mods, nullptr);
    const QList<QTreeWidgetItem*> found = mods->findItems("513", Qt::MatchRecursive, 1);
    ASSERT_EQ(found.size(), 1);
    mods->setCurrentItem(found.front());
    auto* name = form->findChild<QLineEdit*>("mod_name_edit");
    EXPECT_EQ(name->text(), "Sniper Crosshair");
    name->setText("Marksman Crosshair");
    form->findChild<QPushButton*>("rename_mod_button")->click();
    EXPECT_FALSE(form->isEnabled());
    ASSERT_TRUE(serve_until([&] { return form->isEnabled(); }));
    const TextList catalog = load_text_list(m_server.root() / "QenMod4/VorlixNEW/server_list.txt");
    EXPECT_EQ(catalog.back().substr(0, 23), "Marksman Crosshair,513,");
    // The list shows the catalog the action read back.
    EXPECT_EQ(mods->findItems("Marksman Crosshair", Qt::MatchRecursive).size(), 1);
}

TEST_F(AdminFormTest, TheModsTabEditsTheOptionCatalogThroughAWorkCopy) {
    start("letmein");
    admin_buttons()[2]->click();
    QWidget* form = admin_form();
    ASSERT_NE(form, nullptr);
    auto* mods = form->findChild<QTreeWidget*>("mod_list");
    mods->setCurrentItem(mods->findItems("513", Qt::MatchRecursive, 1).front());
    auto* upload = form->findChild<QPushButton*>("reupload_options_button");
    EXPECT_TRUE(upload->isHidden());
    form->findChild<QPushButton*>("edit_mod_options_button")->click();
    ASSERT_TRUE(serve_until([&] { return form->isEnabled(); }));
    EXPECT_FALSE(upload->isHidden());
    const auto copy = data() / "Admin" / "optionenkatalog.txt";
    ASSERT_TRUE(std::filesystem::exists(copy));
    test::write_file(copy, "513,edited\r\n");

    upload->click();
    ASSERT_TRUE(serve_until([&] { return form->isEnabled(); }));
    const auto server = m_server.root() / "QenMod4/VorlixNEW";
    EXPECT_EQ(test::read_file(server / "optionenkatalog.txt"), "513,edited\r\n");
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_TRUE(upload->isHidden());
    EXPECT_EQ(m_messages.texts().back(), "OK");
    const auto changes =
        parse_server_sections(load_text_list(server / "settings_server.txt")).mod_changes;
    ASSERT_FALSE(changes.empty());
    // Newest first.
    EXPECT_NE(changes.front().find(" - Updated Mod Options: Sniper Crosshair"), std::string::npos)
        << changes.front();
}

TEST_F(AdminFormTest, FullCategoryModeLeavesOnlyTheVersionChangeOfAll) {
    start("letmein");
    admin_buttons()[2]->click();
    QWidget* form = admin_form();
    ASSERT_NE(form, nullptr);
    const auto enabled = [&](const char* name) {
        return form->findChild<QWidget*>(name)->isEnabled();
    };
    form->findChild<QRadioButton*>("full_category_radio")->setChecked(true);
    for (const char* name :
         {"mod_list", "edit_mod_files_button", "edit_media_button", "edit_mod_options_button",
          "delete_mod_button", "change_version_button", "add_new_mod_button"}) {
        EXPECT_FALSE(enabled(name)) << name;
    }
    EXPECT_TRUE(enabled("change_version_of_all_button"));
    EXPECT_TRUE(form->findChild<QWidget*>("rename_mod_button")->isHidden());
    form->findChild<QRadioButton*>("single_mod_radio")->setChecked(true);
    EXPECT_TRUE(enabled("edit_mod_files_button"));
    EXPECT_FALSE(form->findChild<QWidget*>("rename_mod_button")->isHidden());
}

TEST_F(AdminFormTest, TheTabsComeInTheirOrderAndTheOtherWindowsButtonsOnlySignal) {
    start("letmein");
    admin_buttons()[0]->click();
    auto* form = qobject_cast<AdminForm*>(admin_form());
    ASSERT_NE(form, nullptr);
    auto* tabs = form->findChild<QTabWidget*>("admin_tabs");
    QStringList captions;
    for (int index = 0; index < tabs->count(); ++index) {
        captions.push_back(tabs->tabText(index));
    }
    EXPECT_EQ(captions,
              (QStringList{"Server Settings", "Cats", "Mods", "Blocked Server", "Grey Tab",
                           "BugReport", "FILE TOOLS", "UNINSTALL STATISTIC", "news", "Presets"}));
    QSignalSpy icons(form, &AdminForm::icon_preview_requested);
    QSignalSpy languages(form, &AdminForm::language_editor_requested);
    form->findChild<QPushButton*>("icon_preview_button")->click();
    form->findChild<QPushButton*>("edit_translations_button")->click();
    EXPECT_EQ(icons.count(), 1);
    EXPECT_EQ(languages.count(), 1);
    auto* settings_tab = form->findChild<QWidget*>("admin_server_settings_tab");
    ASSERT_TRUE(serve_until([&] { return settings_tab->isEnabled(); }));
    EXPECT_TRUE(std::filesystem::exists(data() / "languages.txt"));
    // The program upload stays off until its switch is set.
    EXPECT_FALSE(form->findChild<QPushButton*>("upload_beta_program_button")->isEnabled());
}

TEST_F(AdminFormTest, TheServerSettingsSaveRunsOnAWorkerAndReachesTheServer) {
    start("letmein");
    admin_buttons()[0]->click();
    QWidget* form = admin_form();
    ASSERT_NE(form, nullptr);
    auto* homepage = form->findChild<QLineEdit*>("server_settings_line_81_edit");
    ASSERT_NE(homepage, nullptr);
    homepage->setText("https://example.org/home");
    form->findChild<QLineEdit*>("bug_report_count_edit")->setText("3");
    const std::size_t shown = m_messages.texts().size();
    form->findChild<QPushButton*>("save_server_settings_button")->click();
    auto* tab = form->findChild<QWidget*>("admin_server_settings_tab");
    EXPECT_FALSE(tab->isEnabled());
    ASSERT_TRUE(serve_until([&] { return m_messages.texts().size() > shown && tab->isEnabled(); }));
    EXPECT_EQ(m_messages.texts().back(), "OK");
    const TextList server =
        load_text_list(m_server.root() / "QenMod4/VorlixNEW/settings_server.txt");
    EXPECT_EQ(server[server_settings_line::k_homepage_link], "https://example.org/home");
}

TEST_F(AdminFormTest, OverTheBackupServerTheFormSaysSoAndStaysClosed) {
    m_config.server.backup_user = m_server.user();
    start("letmein");
    const std::size_t shown = m_messages.texts().size();
    admin_buttons()[0]->click();
    ASSERT_TRUE(serve_until([&] { return m_messages.texts().size() > shown; }));
    EXPECT_EQ(m_messages.texts().back(), k_backup_server_refusal);
    QWidget* form = admin_form();
    EXPECT_TRUE(form == nullptr || !form->isVisible());
}

TEST_F(AdminFormTest, WithoutTheAdminCodeNothingOpens) {
    start("guessed");
    for (QPushButton* button : admin_buttons()) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isHidden());
        button->click();
    }
    QWidget* form = admin_form();
    EXPECT_TRUE(form == nullptr || !form->isVisible());
}

}  // namespace
}  // namespace vorlix::gui
