#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_list.h"
#include "demo_program_setup.h"
#include "gui/app/program.h"
#include "gui/app/window_ports.h"
#include "gui/support/support_window.h"
#include "window_test_context.h"

namespace vorlix::gui {
namespace {

// The German texts: one of each kind of place a caption goes (tile, tool button, group title,
// list entry, tab, window title, menu, combo box item), none of them a designed text (some of
// which are German).
const std::vector<std::pair<std::string, std::string>> k_german = {
    {"//PlayCustom", "Eigenes Profil spielen"},
    {"//ModInfoButton", "Infos zum Mod"},
    {"//CatRadioGroupCaption", "Kategorien"},
    {"//NewProfile", "<neues Profil>"},
    {"//UserOptionTab1", "Allgemeines"},
    {"//Settings", "Vorlix einstellen"},
    {"//Import / Export", "Importieren / Exportieren"},
    {"//FullScreenMode", "Vollbildmodus"},
    {"//PlayReplayButton", "Wiederholung abspielen"},
    {"//BugReportLine1", "Etwas klappt nicht?"},
    {"//unsinstallbutton", "Jetzt deinstallieren"},
};

// German, then Dutch, which translates none of them.
TextList language_table() {
    TextList table = {"English", "German", "Dutch"};
    table.resize(15);
    table.push_back("English-START");
    table.push_back("English-ENDE");
    table.push_back("German-START");
    for (const auto& [key, text] : k_german) {
        table.push_back(key);
        table.push_back(text);
    }
    table.push_back("German-ENDE");
    table.insert(table.end(), {"Dutch-START", "//PlayVanilla", "Vanilla spelen", "Dutch-ENDE"});
    return table;
}

// Every text the program's windows show, hidden windows and menus included.
std::vector<std::string> shown_texts() {
    std::vector<std::string> texts;
    const auto add = [&texts](const QString& text) {
        if (!text.isEmpty()) {
            texts.push_back(text.toStdString());
        }
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        add(window->windowTitle());
        for (QObject* child : window->findChildren<QObject*>()) {
            if (auto* label = qobject_cast<QLabel*>(child)) {
                add(label->text());
            } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
                add(button->text());
            } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
                add(group->title());
            } else if (auto* menu = qobject_cast<QMenu*>(child)) {
                add(menu->title());
            } else if (auto* action = qobject_cast<QAction*>(child)) {
                add(action->text());
            } else if (auto* box = qobject_cast<QComboBox*>(child)) {
                for (int i = 0; i < box->count(); ++i) {
                    add(box->itemText(i));
                }
            } else if (auto* list = qobject_cast<QListWidget*>(child)) {
                for (int i = 0; i < list->count(); ++i) {
                    add(list->item(i)->text());
                }
            } else if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    add(tabs->tabText(i));
                }
            }
        }
    }
    return texts;
}

class LanguageChangeTest : public ::testing::Test, protected test::DemoProgramSetup {
protected:
    void choose_language(Program& program, const char* language) {
        auto* list =
            program.windows().settings_window->settings_window_widget()->findChild<QListWidget*>(
                "language_list");
        ASSERT_NE(list, nullptr);
        const QList<QListWidgetItem*> found = list->findItems(language, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << language;
        list->setCurrentItem(found.front());
        emit list->itemClicked(found.front());
    }

    // The windows that take their texts when they are shown: the support window and the
    // settings window's UNINSTALL tab.
    void show_support_windows(Program& program) {
        SupportWindow* support = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<SupportWindow*>(window)) {
                support = found;
            }
        }
        ASSERT_NE(support, nullptr);
        support->show_in_front();
        QWidget* settings = program.windows().settings_window->settings_window_widget();
        settings->show();
        auto* tabs = settings->findChild<QTabWidget*>("settings_tabs");
        tabs->setCurrentIndex(0);
        tabs->setCurrentWidget(settings->findChild<QWidget*>("uninstall_tab"));
    }

    test::MessageBoxCloser m_messages;
};

// A language without a key shows the control's designed text again, not the previous
// language's: no German text stays on screen after the change to Dutch.
TEST_F(LanguageChangeTest, TextsOfThePreviousLanguageDoNotStay) {
    save_text_list(m_server.root() / "QenMod4/VorlixNEW/languages.txt", language_table());
    Program program(m_config, data());
    program.start();
    ASSERT_TRUE(test::serve_until([&] { return program.startup_result().has_value(); }));
    const std::vector<std::string> designed = shown_texts();

    choose_language(program, "German");
    show_support_windows(program);
    const std::vector<std::string> german = shown_texts();
    for (const auto& [key, text] : k_german) {
        EXPECT_THAT(german, ::testing::Contains(text)) << key;
    }

    choose_language(program, "Dutch");
    show_support_windows(program);
    const std::vector<std::string> dutch = shown_texts();
    for (const auto& [key, text] : k_german) {
        EXPECT_THAT(dutch, ::testing::Not(::testing::Contains(text))) << key;
    }
    EXPECT_THAT(dutch, ::testing::Contains("Vanilla spelen"));
    // The category group and the new-profile entry as designed, as before any language.
    for (const char* text : {"Cats R2", "neues profil"}) {
        EXPECT_THAT(designed, ::testing::Contains(text));
        EXPECT_THAT(dutch, ::testing::Contains(text));
    }
    EXPECT_TRUE(m_messages.texts().empty());
}

}  // namespace
}  // namespace vorlix::gui
