#pragma once

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>

#include <memory>
#include <string>

#include "gui/mods/mod_editor_window.h"
#include "mod_server_fixture.h"
#include "window_test_context.h"

namespace vorlix::test {

// The mod editor window's run state on a data folder, a game folder and a folder of the shared
// FTP server: profile "Main" (with an empty choices file) is current and the main connection is
// in the server folder. A test makes the window itself once its catalog is in place.
class ModEditorWindowFixture : public ModServerTest {
protected:
    void SetUp() override {
        ModServerTest::SetUp();
        AppState& state = m_program.state;
        state.game_directory = game().string();
        state.profiles = {"Main", "New profile"};
        state.local_settings = {"English", "Main", "game"};
        state.language_texts.captions["//InstallButton"] = "Install";
        state.connections.main.settings() = m_ftp->settings();
        state.connections.main.connect();
        state.connections.main.change_dir(m_folder);
        write_file(data() / "OPT/Main.txt", "");
    }

    void TearDown() override {
        m_window.reset();
        ModServerTest::TearDown();
    }

    QListWidget* list() const { return m_window->findChild<QListWidget*>("mod_list"); }
    QListWidgetItem* item(const std::string& name) const {
        const auto found = list()->findItems(QString::fromStdString(name), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << name;
        return found.value(0);
    }
    void select(const std::string& name) {
        list()->setCurrentItem(item(name));
        QCoreApplication::processEvents();
    }
    // A click on the item's check box: the item is highlighted, then ticked.
    void tick(const std::string& name) {
        select(name);
        item(name)->setCheckState(Qt::Checked);
        QCoreApplication::processEvents();
    }
    QPushButton* install_button() const {
        return m_window->findChild<QPushButton*>("install_button");
    }

    WindowTestContext m_program{data()};
    std::unique_ptr<gui::ModEditorWindow> m_window;
};

}  // namespace vorlix::test
