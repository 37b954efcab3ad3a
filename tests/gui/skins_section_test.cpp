#include "gui/skins/skins_section.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/text_list.h"
#include "gui/skins/skin_collection_window.h"
#include "gui/skins/skin_upload_window.h"
#include "skin_server_test.h"
#include "temp_dir.h"
#include "window_test_context.h"
#include "zip_builder.h"

namespace vorlix::test {
namespace {

// A real server with a base folder of the test's own, a data and a game folder, and the program's
// state connected to it as the start-up leaves it.
class SkinWindowsTest : public ::testing::Test {
protected:
    SkinWindowsTest()
        : m_server(shared_ftp_server(FtpMode::plain)),
          m_base_dir("/skins_gui." +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          m_game(m_temp / "game"),
          m_windows(m_temp / "data") {
        std::filesystem::create_directories(m_game / "mods" / "1.0");
        std::filesystem::create_directories(server_path(""));
        AppState& state = m_windows.state;
        state.game_directory = m_game.string();
        state.game_version = "1.0";
        state.mode.base_dir = m_base_dir;
        connect_to_server(state.connections.main, *m_server, m_base_dir);
    }

    std::filesystem::path server_path(const std::string& name) const {
        return m_server->root() / m_base_dir.substr(1) / name;
    }
    std::filesystem::path data(const std::string& name) const {
        return m_windows.state.data.folder() / name;
    }
    std::filesystem::path installed(const std::string& file) const {
        return m_game / "mods" / "1.0" / file;
    }
    TextList favourites() const {
        return std::filesystem::exists(data("Fav.skin")) ? load_text_list(data("Fav.skin"))
                                                         : TextList{};
    }

    std::shared_ptr<FtpServer> m_server;
    std::string m_base_dir;
    TempDir m_temp;
    std::filesystem::path m_game;
    WindowTestContext m_windows;
    MessageBoxCloser m_boxes;
};

TEST_F(SkinWindowsTest, SwitchInstallsAndRemovesTheSkin) {
    const std::string skin = "Tiger Camo";
    const std::filesystem::path archive = server_path("Skins/5/2/" + skin + ".zip");
    std::filesystem::create_directories(archive.parent_path());
    make_zip(archive, {{"Skins\\" + skin + ".wotmod", "paint"}});
    m_windows.state.skin_catalog = {"5,2,Tiger," + skin};
    // The previews: one picture and the credits.
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    QImage(32, 18, QImage::Format_RGB32).save(&buffer, "PNG");
    make_zip(server_path("Skins/" + skin + "_media.zip"),
             {{"MEDIA\\" + skin + "-1.jpg", picture.toStdString()},
              {"MEDIA\\" + skin + ".skininfo", "Alice\r\nBob\r\nhttps://example.org/tiger\r\n"}});

    gui::SkinsSection section(m_windows.context, {});
    section.show();
    auto* countries = section.findChild<QListWidget*>("CountryList");
    auto* classes = section.findChild<QListWidget*>("ClassList");
    auto* skins = section.findChild<QListWidget*>("SkinList");
    auto* tanks = section.findChild<QComboBox*>("TankFilter");
    auto* switch_button = section.findChild<QPushButton*>("SkinSwitch");
    countries->setCurrentRow(5);
    classes->setCurrentRow(2);
    ASSERT_EQ(skins->count(), 1);
    EXPECT_EQ(skins->item(0)->text().toStdString(), skin);
    EXPECT_EQ(tanks->count(), 2);  // "ALL" and the catalog's tank
    // The media worker has started and waits for its first step: the switch and the lists
    // refuse clicks until it ends.
    EXPECT_FALSE(switch_button->isEnabled());
    EXPECT_FALSE(countries->isEnabled());
    const auto idle = [&] { return !section.browser().media_busy() && !section.install_running(); };
    ASSERT_TRUE(serve_until(idle));
    EXPECT_TRUE(switch_button->isEnabled());
    EXPECT_TRUE(countries->isEnabled());
    EXPECT_FALSE(switch_button->property("installed").toBool());
    EXPECT_FALSE(section.findChild<QLabel*>("BigPreview")->pixmap().isNull());
    EXPECT_FALSE(section.findChild<QLabel*>("Thumbnail1")->pixmap().isNull());
    EXPECT_TRUE(section.findChild<QLabel*>("Thumbnail2")->pixmap().isNull());
    EXPECT_EQ(section.findChild<QLabel*>("SkinCreatorLabel")->text(), "Skin creator: Alice");
    EXPECT_EQ(section.browser().source_link(), "https://example.org/tiger");

    switch_button->click();
    ASSERT_TRUE(serve_until([&] { return idle() && section.isEnabled(); }));
    EXPECT_EQ(read_file(installed(skin + ".wotmod")), "paint");
    EXPECT_EQ(favourites(), TextList{skin});
    EXPECT_TRUE(switch_button->property("installed").toBool());

    switch_button->click();
    ASSERT_TRUE(serve_until(idle));
    EXPECT_FALSE(std::filesystem::exists(installed(skin + ".wotmod")));
    EXPECT_TRUE(favourites().empty());
    EXPECT_TRUE(std::filesystem::exists(data("Skins/" + skin + ".wotmod")));  // the cache stays
    EXPECT_FALSE(switch_button->property("installed").toBool());
    EXPECT_TRUE(m_boxes.texts().empty());
}

TEST_F(SkinWindowsTest, CollectionDeletesTheSelectedSkinThenAll) {
    for (const std::string name : {"A", "B"}) {
        write_file(data("Skins/" + name + ".wotmod"), name);
        write_file(installed(name + ".wotmod"), name);
    }
    write_file(installed("other.wotmod"), "not a skin");
    save_text_list(data("Fav.skin"), {"A", "B"});

    gui::SkinCollectionWindow window(m_windows.context);
    EXPECT_EQ(window.objectName(), "TForm17");
    EXPECT_EQ(window.windowTitle(), " My Collection");
    window.open_collection();
    auto* list = window.findChild<QListWidget*>("ListBox1");
    ASSERT_EQ(list->count(), 2);
    const int row_a = list->item(0)->text() == "A.wotmod" ? 0 : 1;

    window.findChild<QPushButton*>("DeleteSelectedSkin")->click();  // nothing selected
    EXPECT_EQ(list->count(), 2);
    list->setCurrentRow(row_a);
    window.findChild<QPushButton*>("DeleteSelectedSkin")->click();
    EXPECT_FALSE(std::filesystem::exists(installed("A.wotmod")));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "B.wotmod");
    EXPECT_EQ(favourites(), TextList{"B"});

    window.findChild<QPushButton*>("DeleteAllSkins")->click();
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(std::filesystem::exists(installed("B.wotmod")));
    EXPECT_FALSE(std::filesystem::exists(data("Fav.skin")));
    EXPECT_TRUE(std::filesystem::exists(installed("other.wotmod")));
    EXPECT_TRUE(std::filesystem::exists(data("Skins/B.wotmod")));
}

TEST_F(SkinWindowsTest, UploadWindowChecksTheFileAndSends) {
    gui::SkinUploadWindow window(m_windows.context);
    EXPECT_EQ(window.objectName(), "TForm12");
    EXPECT_EQ(window.windowTitle(), "upload a Skin");
    auto* send = window.findChild<QPushButton*>("Button3");
    auto* name = window.findChild<QLineEdit*>("Edit3");

    struct Case {
        const char* file;
        std::vector<ZipTestEntry> entries;
        const char* message;
    };
    const Case refused[] = {
        {"nothing.wotmod",
         {{"res/gui/readme.txt", "x"}},
         "This looks not like a Skin .wotmod File!? res\\vehicles missing?"},
        {"icons.wotmod",
         {{"res/vehicles/a.model", "x"}, {"res/gui/maps/icons/vehicle/small/a.png", "x"}},
         "skins with  res\\gui\\maps\\icons\\vehicle\\small folder inside are not possible to "
         "upload at the moment."},
    };
    for (const Case& c : refused) {
        const std::filesystem::path file = m_temp / c.file;
        make_zip(file, c.entries);
        window.choose_wotmod(file.string());
        ASSERT_FALSE(m_boxes.texts().empty()) << c.file;
        EXPECT_EQ(m_boxes.texts().back(), c.message);
        EXPECT_FALSE(send->isEnabled());
    }

    const std::filesystem::path good = m_temp / "My Skin.wotmod";
    make_zip(good, {{"res/vehicles/a.model", "model"}});
    window.choose_wotmod(good.string());
    EXPECT_TRUE(send->isEnabled());
    EXPECT_EQ(name->text(), "My Skin");

    const std::size_t before = m_boxes.texts().size();
    send->click();  // no picture yet
    ASSERT_EQ(m_boxes.texts().size(), before + 1);
    EXPECT_EQ(m_boxes.texts().back(), "you must select a preview picture for this skin! abort...");

    write_file(m_temp / "p.jpg", "jpeg");
    window.add_picture((m_temp / "p.jpg").string());
    std::filesystem::create_directories(server_path("UserSkin"));
    window.show();
    send->click();
    ASSERT_TRUE(serve_until([&] { return !window.upload_running(); }));
    ASSERT_TRUE(serve_until([&] { return m_boxes.texts().size() == before + 2; }));
    EXPECT_EQ(m_boxes.texts().back(), "OK, Thank you very much");
    EXPECT_EQ(read_file(server_path("UserSkin/My Skin-1.jpg")), "jpeg");
    EXPECT_TRUE(std::filesystem::exists(server_path("UserSkin/My Skin.wotmod")));
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(window.isEnabled());
}

}  // namespace
}  // namespace vorlix::test
