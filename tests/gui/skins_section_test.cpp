/*
 * Drives the skin windows against an FTP server folder and checks what reaches the disk, the
 * server, the widgets and the signals. A fixture prepares the folders and the connected state; a
 * test then selects list rows or clicks buttons, and runs serve_until until the background work it
 * started has ended before it reads the results. Reading earlier would race with the workers. The
 * later fixture builds the complete program on the same server and checks how sections are
 * switched and how section and upload signals reach the start screen and the editor's progress
 * bar.
 */
#include "gui/skins/skins_section.h"
#include "gui/mods/mod_editor_window.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text_list.h"
#include "gui/app/program.h"
#include "gui/app/window_ports.h"
#include "gui/skins/skin_admin_panel.h"
#include "gui/skins/skin_collection_window.h"
#include "gui/skins/skin_upload_window.h"
#include "scoped_env.h"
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
    // The base folder carries the running test's name because the server is shared: two tests
    // would otherwise see each other's archives. The initialisers follow the order in which the
    // members are declared, so m_temp exists before the game and data paths are built from it.
    SkinWindowsTest()
        : m_server(shared_ftp_server(FtpMode::plain)),
          m_base_dir("/skins_gui." +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          m_game(m_temp / "game"),
          m_windows(m_temp / "data") {
        std::filesystem::create_directories(m_game / "mods" / "1.0");
        std::filesystem::create_directories(server_path(""));
        // The game folder and version set here must match the "mods/1.0" folder made above and the
        // path that installed() builds, or the checks would look where nothing is installed.
        AppState& state = m_windows.state;
        state.game_directory = m_game.string();
        state.game_version = "1.0";
        state.mode.base_dir = m_base_dir;
        connect_to_server(state.connections.main, *m_server, m_base_dir);
    }

    // The leading slash of the base folder is cut off because joining an absolute path with /
    // would discard the server's root. "/skins_gui.X" and "Skins/a.zip" thus give
    // root/skins_gui.X/Skins/a.zip.
    std::filesystem::path server_path(const std::string& name) const {
        return m_server->root() / m_base_dir.substr(1) / name;
    }
    std::filesystem::path data(const std::string& name) const {
        return m_windows.state.data.folder() / name;
    }
    std::filesystem::path installed(const std::string& file) const {
        return m_game / "mods" / "1.0" / file;
    }
    // A missing Fav.skin reads as an empty list, so this helper can't tell a deleted file from an
    // emptied one. A test that cares about the difference has to check the file itself.
    TextList favourites() const {
        return std::filesystem::exists(data("Fav.skin")) ? load_text_list(data("Fav.skin"))
                                                         : TextList{};
    }

    // The skin in country 5, class 2, with one preview picture and the credits; its archive.
    std::filesystem::path serve_skin_with_previews(const std::string& skin) {
        // The folders under Skins are the country and the class, and they have to agree with the
        // first two fields of the catalog row below: "5,2,..." belongs to Skins/5/2.
        const std::filesystem::path archive = server_path("Skins/5/2/" + skin + ".zip");
        std::filesystem::create_directories(archive.parent_path());
        make_zip(archive, {{"Skins\\" + skin + ".wotmod", "paint"}});
        // This replaces the whole catalog, so a test that needs several skins has to fill it
        // itself instead of calling this helper repeatedly.
        m_windows.state.skin_catalog = {"5,2,Tiger," + skin};
        // The picture is encoded as PNG although its archive entry ends in .jpg, so a preview
        // appears only if the decoder goes by the content and not by the suffix.
        QByteArray picture;
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        QImage(32, 18, QImage::Format_RGB32).save(&buffer, "PNG");
        // The media archive lies directly under Skins, not in the country and class folders. Its
        // single "-1" picture is why the tests expect the first thumbnail to be filled and the
        // second to stay empty.
        make_zip(
            server_path("Skins/" + skin + "_media.zip"),
            {{"MEDIA\\" + skin + "-1.jpg", picture.toStdString()},
             {"MEDIA\\" + skin + ".skininfo", "Alice\r\nBob\r\nhttps://example.org/tiger\r\n"}});
        return archive;
    }

    // Members are destroyed in reverse order, so the window context goes before the temporary
    // folder that holds its data. Keep m_temp above m_game and m_windows, which are both built
    // from it.
    std::shared_ptr<FtpServer> m_server;
    std::string m_base_dir;
    TempDir m_temp;
    std::filesystem::path m_game;
    WindowTestContext m_windows;
    // Collects the texts of message boxes. Tests that expect no complaint end by checking that the
    // list is empty.
    MessageBoxCloser m_boxes;
};

// One button works in both directions: the first click downloads and installs the skin, the second
// removes it. The checks after each click cover the game folder, the favourites, the button's
// "installed" property and the emitted count.
TEST_F(SkinWindowsTest, SwitchInstallsAndRemovesTheSkin) {
    const std::string skin = "Tiger Camo";
    const std::filesystem::path archive = serve_skin_with_previews(skin);

    gui::SkinsSection section(m_windows.context, {});
    // The spies are attached before the section is shown or clicked, so the exact signal counts
    // checked further down include whatever those steps emit.
    QSignalSpy counts(&section, &gui::SkinsSection::installed_skins_count_changed);
    QSignalSpy maximums(&section, &gui::SkinsSection::install_progress_maximum);
    QSignalSpy resets(&section, &gui::SkinsSection::install_progress_reset);
    section.show();
    auto* countries = section.findChild<QListWidget*>("country_list");
    auto* classes = section.findChild<QListWidget*>("class_list");
    auto* skins = section.findChild<QListWidget*>("skin_list");
    auto* tanks = section.findChild<QComboBox*>("tank_filter_box");
    auto* switch_button = section.findChild<QPushButton*>("skin_switch");
    // The row number is the catalog's country index, and the class row works likewise: rows 5 and
    // 2 select the catalog row "5,2,Tiger,Tiger Camo".
    countries->setCurrentRow(5);
    classes->setCurrentRow(2);
    ASSERT_EQ(skins->count(), 1);
    EXPECT_EQ(skins->item(0)->text().toStdString(), skin);
    EXPECT_EQ(tanks->count(), 2);  // "ALL" and the catalog's tank
    // The media worker has started and waits for its first step: the switch and the lists
    // refuse clicks until it ends.
    EXPECT_FALSE(switch_button->isEnabled());
    EXPECT_FALSE(countries->isEnabled());
    // Two kinds of background work can be running, the loading of previews and the install, so
    // both have to be over before the widgets are judged.
    const auto idle = [&] { return !section.browser().media_busy() && !section.install_running(); };
    ASSERT_TRUE(serve_until(idle));
    EXPECT_TRUE(switch_button->isEnabled());
    EXPECT_TRUE(countries->isEnabled());
    EXPECT_FALSE(switch_button->property("installed").toBool());
    EXPECT_FALSE(section.findChild<QLabel*>("large_preview")->pixmap().isNull());
    EXPECT_FALSE(section.findChild<QLabel*>("thumbnail_1")->pixmap().isNull());
    EXPECT_TRUE(section.findChild<QLabel*>("thumbnail_2")->pixmap().isNull());
    // The creator's page opens with a click: the name reads as a link.
    EXPECT_EQ(section.findChild<QLabel*>("skin_creator_label")->text(),
              "<a href=\"open\">Skin creator: Alice</a>");
    EXPECT_EQ(section.browser().source_link(), "https://example.org/tiger");

    switch_button->click();
    // Being idle isn't enough after an install: the section must also accept input again, since
    // the next step clicks the same button.
    ASSERT_TRUE(serve_until([&] { return idle() && section.isEnabled(); }));
    EXPECT_EQ(read_file(installed(skin + ".wotmod")), "paint");
    EXPECT_EQ(favourites(), TextList{skin});
    EXPECT_TRUE(switch_button->property("installed").toBool());
    // A fresh download sizes the editor's second bar by the archive; it is reset before the
    // worker starts and after it ends.
    ASSERT_EQ(maximums.size(), 1);
    // The expected maximum is the size of the zip on the server, which is what gets transferred,
    // not the size of the .wotmod packed in it.
    EXPECT_EQ(maximums.at(0).at(0).toLongLong(),
              static_cast<qint64>(std::filesystem::file_size(archive)));
    EXPECT_EQ(resets.size(), 2);
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.at(0).at(0).toULongLong(), 1U);

    switch_button->click();
    ASSERT_TRUE(serve_until(idle));
    EXPECT_FALSE(std::filesystem::exists(installed(skin + ".wotmod")));
    EXPECT_TRUE(favourites().empty());
    EXPECT_TRUE(std::filesystem::exists(data("Skins/" + skin + ".wotmod")));  // the cache stays
    EXPECT_FALSE(switch_button->property("installed").toBool());
    // The signal carries the new total and not a difference: 1 after the install, then 0 after the
    // removal.
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts.at(1).at(0).toULongLong(), 0U);
    EXPECT_TRUE(m_boxes.texts().empty());
}

// Deleting the skin the browser shows from the collection shows that skin again: its previews
// and a switch that offers to install it, not the deleted one's "installed".
TEST_F(SkinWindowsTest, DeletingTheShownSkinFromTheCollectionShowsItAgain) {
    const std::string skin = "Tiger Camo";
    serve_skin_with_previews(skin);
    gui::SkinCollectionWindow collection(m_windows.context);
    // The section keeps a link to the collection window, which is declared first and therefore
    // outlives it. The null stands for the other window this test does without.
    gui::SkinsSection section(m_windows.context, {&collection, nullptr});
    section.show();
    section.findChild<QListWidget*>("country_list")->setCurrentRow(5);
    section.findChild<QListWidget*>("class_list")->setCurrentRow(2);
    const auto idle = [&] { return !section.browser().media_busy() && !section.install_running(); };
    ASSERT_TRUE(serve_until(idle));
    auto* switch_button = section.findChild<QPushButton*>("skin_switch");
    switch_button->click();
    ASSERT_TRUE(serve_until([&] { return idle() && section.isEnabled(); }));
    ASSERT_TRUE(switch_button->property("installed").toBool());

    collection.open_collection();
    auto* list = collection.findChild<QListWidget*>("installed_skins_list");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text().toStdString(), skin);
    list->setCurrentRow(0);
    collection.findChild<QPushButton*>("delete_selected_skin_button")->click();
    // Showing the skin again loads its previews in the background once more, so the deletion is
    // followed by another wait before the labels are read.
    ASSERT_TRUE(serve_until(idle));
    EXPECT_FALSE(std::filesystem::exists(installed(skin + ".wotmod")));
    EXPECT_FALSE(switch_button->property("installed").toBool());
    EXPECT_FALSE(switch_button->icon().isNull());
    // isVisibleTo asks whether the label is hidden relative to the section, so the answer doesn't
    // depend on whether the section itself is on screen.
    EXPECT_TRUE(section.findChild<QLabel*>("switch_hint_label")->isVisibleTo(&section));
    EXPECT_FALSE(section.findChild<QLabel*>("large_preview")->pixmap().isNull());
    EXPECT_EQ(section.browser().selected_skin(), skin);
    EXPECT_TRUE(m_boxes.texts().empty());
}

// The start screen's skin tile: a list the player has not chosen from yet gets its first item,
// clicked as the player would; a choice already made stays.
TEST_F(SkinWindowsTest, FirstCountryAndClassAreSelectedAndClicked) {
    for (const std::string folder : {"0/0/Alpha", "0/0/Beta", "5/0/Gamma"}) {
        const std::filesystem::path archive = server_path("Skins/" + folder + ".zip");
        std::filesystem::create_directories(archive.parent_path());
        make_zip(archive, {{"Skins\\x.wotmod", "paint"}});
    }
    // The fields are country, class, tank and skin. Two skins share country 0 and class 0 with
    // different tanks, while Gamma is alone in country 5, so the listed names reveal which country
    // was taken.
    m_windows.state.skin_catalog = {"0,0,T-34,Alpha", "0,0,IS,Beta", "5,0,Leopard,Gamma"};

    struct Case {
        int chosen_country;  // -1: none
        int expected_country;
        std::vector<std::string> expected_skins;
        std::vector<std::string> expected_tanks;
    };
    // With no choice made, country 0 and class 0 give Alpha and Beta, and the tank box holds "ALL"
    // plus their two tanks. With country 5 already chosen, just the class is filled in, which
    // leaves Gamma and its Leopard.
    const Case cases[] = {
        {-1, 0, {"Alpha", "Beta"}, {"ALL", "T-34", "IS"}},
        {5, 5, {"Gamma"}, {"ALL", "Leopard"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen_country);
        // Each case gets a new section, because a selection left over from the previous case would
        // count as a choice already made.
        gui::SkinsSection section(m_windows.context, {});
        section.show();
        auto* countries = section.findChild<QListWidget*>("country_list");
        auto* classes = section.findChild<QListWidget*>("class_list");
        auto* skins = section.findChild<QListWidget*>("skin_list");
        auto* tanks = section.findChild<QComboBox*>("tank_filter_box");
        if (c.chosen_country >= 0) {
            countries->setCurrentRow(c.chosen_country);
        }
        const auto idle = [&] { return !section.browser().media_busy(); };

        section.select_first_country_and_class();
        EXPECT_EQ(countries->currentRow(), c.expected_country);
        EXPECT_EQ(classes->currentRow(), 0);
        EXPECT_EQ(section.browser().selected_country(), std::size_t(c.expected_country));
        EXPECT_EQ(section.browser().selected_class(), std::size_t(0));
        EXPECT_EQ(section.browser().skins(), c.expected_skins);
        ASSERT_EQ(skins->count(), static_cast<int>(c.expected_skins.size()));
        EXPECT_EQ(skins->currentRow(), 0);
        EXPECT_EQ(section.browser().selected_skin(), c.expected_skins.front());
        ASSERT_EQ(tanks->count(), static_cast<int>(c.expected_tanks.size()));
        for (int i = 0; i < tanks->count(); ++i) {
            EXPECT_EQ(tanks->itemText(i).toStdString(),
                      c.expected_tanks[static_cast<std::size_t>(i)]);
        }
        EXPECT_TRUE(section.findChild<QPushButton*>("add_skin_button")->isVisibleTo(&section));
        ASSERT_TRUE(serve_until(idle));

        // Both lists have a choice now: nothing changes, nothing is listed again.
        skins->setCurrentRow(skins->count() - 1);
        ASSERT_TRUE(serve_until(idle));
        // The first case gives this call its worth: row 1, Beta, is selected, and listing the
        // skins again would put the selection back on row 0. With Gamma alone, the first and the
        // last row are the same.
        section.select_first_country_and_class();
        EXPECT_EQ(countries->currentRow(), c.expected_country);
        EXPECT_EQ(skins->currentRow(), skins->count() - 1);
        EXPECT_EQ(section.browser().selected_skin(), c.expected_skins.back());
    }
    EXPECT_TRUE(m_boxes.texts().empty());
}

// The collection's list is filled afresh on entering the SKINS section, and its deletes reach
// the section's count signal, which the start screen's counter shows.
TEST_F(SkinWindowsTest, CollectionDeletesTheSelectedSkinThenAll) {
    // A has a copy in the data folder and one in the game, other.wotmod lies in the game alone,
    // and B is merely a favourite without files. The list must therefore start with one entry, A.
    write_file(data("Skins/A.wotmod"), "A");
    write_file(installed("A.wotmod"), "A");
    write_file(installed("other.wotmod"), "not a skin");
    save_text_list(data("Fav.skin"), {"A", "B"});

    gui::SkinCollectionWindow window(m_windows.context);
    EXPECT_EQ(window.objectName(), "skin_collection_window");
    EXPECT_EQ(window.windowTitle(), " My Collection");
    gui::SkinsSection section(m_windows.context, {&window, nullptr});
    QSignalSpy counts(&section, &gui::SkinsSection::installed_skins_count_changed);
    auto* list = window.findChild<QListWidget*>("installed_skins_list");
    section.enter();
    ASSERT_EQ(list->count(), 1);
    EXPECT_FALSE(window.isVisible());  // filled, not opened
    // Installed elsewhere meanwhile (a profile switch, the background update): entering again
    // shows it.
    write_file(data("Skins/B.wotmod"), "B");
    write_file(installed("B.wotmod"), "B");
    section.enter();
    ASSERT_EQ(list->count(), 2);
    window.open_collection();
    ASSERT_EQ(list->count(), 2);
    // The row of A is looked up because the test doesn't rely on the order in which the window
    // lists the files.
    const int row_a = list->item(0)->text() == "A" ? 0 : 1;

    window.findChild<QPushButton*>("delete_selected_skin_button")->click();  // nothing selected
    EXPECT_EQ(list->count(), 2);
    list->setCurrentRow(row_a);
    window.findChild<QPushButton*>("delete_selected_skin_button")->click();
    EXPECT_FALSE(std::filesystem::exists(installed("A.wotmod")));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "B");
    EXPECT_EQ(favourites(), TextList{"B"});
    // A single signal so far means that neither the two enter() calls nor the click without a
    // selection reported a count. Its value 1 is the remaining skin, B.
    ASSERT_EQ(counts.size(), 1);
    EXPECT_EQ(counts.at(0).at(0).toULongLong(), 1U);

    auto* delete_all = window.findChild<QPushButton*>("delete_all_skins_button");
    {
        // The inner scope ends this answerer before the one that says "Yes" is created, so the two
        // don't compete for the same question.
        QuestionAnswerer no("No");
        delete_all->click();
        ASSERT_EQ(no.asked, 1);
        EXPECT_THAT(no.questions.front(), ::testing::HasSubstr("B.wotmod"));
        EXPECT_EQ(list->count(), 1);
        EXPECT_TRUE(std::filesystem::exists(installed("B.wotmod")));
        EXPECT_EQ(favourites(), TextList{"B"});
    }
    QuestionAnswerer yes("Yes");
    delete_all->click();
    EXPECT_EQ(yes.asked, 1);
    EXPECT_EQ(list->count(), 0);
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts.at(1).at(0).toULongLong(), 0U);
    EXPECT_FALSE(std::filesystem::exists(installed("B.wotmod")));
    // The file itself is checked here, since favourites() would return an empty list for an
    // emptied file as well. The foreign mod and the cached copy of B have to survive the deletion.
    EXPECT_FALSE(std::filesystem::exists(data("Fav.skin")));
    EXPECT_TRUE(std::filesystem::exists(installed("other.wotmod")));
    EXPECT_TRUE(std::filesystem::exists(data("Skins/B.wotmod")));
}

// Admin mode by itself leaves the panel hidden; the skin_admin flag must be set as well. The
// rename then has to show in three places: the archive on the server, the catalog in the state and
// the visible skin list.
TEST_F(SkinWindowsTest, TheAdminPanelRenamesTheSelectedSkinInSkinAdminModeOnly) {
    AppState& state = m_windows.state;
    std::filesystem::create_directories(server_path("Skins/5/2"));
    make_zip(server_path("Skins/5/2/Tiger Camo.zip"), {{"Skins\\Tiger Camo.wotmod", "paint"}});
    save_text_list(server_path("settings_server.txt"), {"Vorlix 2.2.3a", "1.0", "beta"});
    state.server_settings = load_text_list(server_path("settings_server.txt"));
    state.skin_catalog = {"5,2,Tiger,Tiger Camo"};
    state.mode.admin = true;
    // The admin login reuses the test server's own account, so the rename can connect to the same
    // server.
    state.config.admin = {"letmein", m_server->user(), m_server->password()};

    gui::SkinsSection section(m_windows.context, {});
    section.show();
    auto* panel = section.findChild<gui::SkinAdminPanel*>("skin_admin_panel");
    ASSERT_NE(panel, nullptr);
    section.enter();
    EXPECT_FALSE(panel->isVisible());
    state.flags.skin_admin = true;
    // The section is entered again after the flag changes, because entering is the step after
    // which the panel's visibility is checked.
    section.enter();
    EXPECT_TRUE(panel->isVisible());
    panel->findChild<QPushButton*>("skin_admin_slide_button")->click();
    EXPECT_TRUE(panel->expanded());

    section.findChild<QListWidget*>("country_list")->setCurrentRow(5);
    section.findChild<QListWidget*>("class_list")->setCurrentRow(2);
    // The rename runs in the panel and not in the browser, so the panel's own busy state takes the
    // place of the install check used in the other tests.
    const auto idle = [&] { return !section.browser().media_busy() && !panel->busy(); };
    ASSERT_TRUE(serve_until(idle));
    auto* name = panel->findChild<QLineEdit*>("rename_skin_name_edit");
    // Selecting a skin fills the rename fields from its catalog row. The test changes the name and
    // keeps the tank, so the final row is "5,2,Tiger,Tiger Dune".
    EXPECT_EQ(name->text(), "Tiger Camo");
    EXPECT_EQ(panel->findChild<QLineEdit*>("rename_tank_edit")->text(), "Tiger");
    name->setText("Tiger Dune");
    // A country that is no index of the list moves nothing.
    auto* country = panel->findChild<QLineEdit*>("rename_country_edit");
    country->setText("Germany");
    panel->findChild<QPushButton*>("rename_skin_button")->click();
    EXPECT_TRUE(std::filesystem::exists(server_path("Skins/5/2/Tiger Camo.zip")));
    country->setText("5");
    panel->findChild<QPushButton*>("rename_skin_button")->click();
    ASSERT_TRUE(serve_until([&] { return idle() && panel->isEnabled(); }));

    EXPECT_TRUE(std::filesystem::exists(server_path("Skins/5/2/Tiger Dune.zip")));
    EXPECT_FALSE(std::filesystem::exists(server_path("Skins/5/2/Tiger Camo.zip")));
    EXPECT_EQ(state.skin_catalog, TextList{"5,2,Tiger,Tiger Dune"});
    auto* skins = section.findChild<QListWidget*>("skin_list");
    ASSERT_EQ(skins->count(), 1);
    EXPECT_EQ(skins->item(0)->text(), "Tiger Dune");
}

// Follows one window from refused files through a missing picture to a finished upload. Each stage
// leaves the state the next one needs: the chosen file stays when the picture is missing, so the
// second click can send it.
TEST_F(SkinWindowsTest, UploadWindowChecksTheFileAndSends) {
    gui::SkinUploadWindow window(m_windows.context);
    EXPECT_EQ(window.objectName(), "skin_upload_window");
    EXPECT_EQ(window.windowTitle(), "upload a Skin");
    auto* send = window.findChild<QPushButton*>("send_skin_button");
    auto* name = window.findChild<QLineEdit*>("skin_name_edit");
    QSignalSpy maximums(&window, &gui::SkinUploadWindow::upload_progress_maximum);

    struct Case {
        const char* file;
        std::vector<ZipTestEntry> entries;
        const char* message;
    };
    // The first archive has no res/vehicles entry at all. The second has one and is refused for
    // the small icons it also contains, so the two cases reach different checks.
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
        // This has to be an assertion that stops the test, because back() on an empty list is
        // undefined.
        ASSERT_FALSE(m_boxes.texts().empty()) << c.file;
        EXPECT_EQ(m_boxes.texts().back(), c.message);
        EXPECT_FALSE(send->isEnabled());
    }

    const std::filesystem::path good = m_temp / "My Skin.wotmod";
    make_zip(good, {{"res/vehicles/a.model", "model"}});
    window.choose_wotmod(good.string());
    EXPECT_TRUE(send->isEnabled());
    EXPECT_EQ(name->text(), "My Skin");

    // Later message checks count from here, so they don't depend on how many boxes the refused
    // files produced.
    const std::size_t before = m_boxes.texts().size();
    send->click();  // no picture yet
    ASSERT_EQ(m_boxes.texts().size(), before + 1);
    EXPECT_EQ(m_boxes.texts().back(), "you must select a preview picture for this skin! abort...");

    write_file(m_temp / "p.jpg", "jpeg");
    window.add_picture((m_temp / "p.jpg").string());
    // The target folder is made on the server before the upload starts.
    std::filesystem::create_directories(server_path("UserSkin"));
    // Moving the window to the corner first means that the centring check below can't pass merely
    // because the window already stood in the middle.
    window.move(0, 0);
    window.open_for(5, 2);
    ASSERT_TRUE(window.isVisible());
    // Centred up to the frame, which the system adds only once the window is shown.
    const QPoint offset =
        window.geometry().center() - window.screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 8) << offset.x() << "," << offset.y();
    EXPECT_TRUE(maximums.empty());
    send->click();
    ASSERT_TRUE(serve_until([&] { return !window.upload_running(); }));
    // The thank-you box is awaited separately, as it may appear after the upload has stopped
    // running. The count is before + 2: the missing picture's message and this one.
    ASSERT_TRUE(serve_until([&] { return m_boxes.texts().size() == before + 2; }));
    EXPECT_EQ(m_boxes.texts().back(), "OK, Thank you very much");
    // The picture is stored under the skin's name and its number, not its own file name: p.jpg
    // becomes "My Skin-1.jpg".
    EXPECT_EQ(read_file(server_path("UserSkin/My Skin-1.jpg")), "jpeg");
    // The editor's second bar is sized for each file in turn: the .wotmod, then the picture.
    ASSERT_EQ(maximums.size(), 2);
    EXPECT_EQ(maximums.at(0).at(0).toLongLong(),
              static_cast<qint64>(std::filesystem::file_size(good)));
    // The picture's content is the four letters "jpeg", hence a maximum of 4.
    EXPECT_EQ(maximums.at(1).at(0).toLongLong(), 4);
    EXPECT_TRUE(std::filesystem::exists(server_path("UserSkin/My Skin.wotmod")));
    // A successful upload closes the window and clears the form, so sending stays disabled until
    // another file is chosen.
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(window.isEnabled());
}

// The program's own windows: the section's count reaches the start screen's counter, and the
// install's and the upload's sizes the mod editor's second progress bar.
// The whole program on this test's server. No game anywhere: the start-up ends early, with every
// window built.
class SkinProgramTest : public SkinWindowsTest {
protected:
    // Runs after the base fixture's constructor, so the server and the temporary folder are ready.
    // The program gets a data folder of its own, apart from the one the base fixture's windows
    // use.
    void SetUp() override {
        AppConfig config;
        config.server.host = "127.0.0.1";
        config.server.port = m_server->port();
        config.server.user = m_server->user();
        config.server.password = m_server->password();
        m_program = std::make_unique<gui::Program>(config, m_temp / "program_data");
        m_program->start();
        // Waiting for a start-up result, whatever its value, ensures that the tests find the
        // windows already built.
        ASSERT_TRUE(serve_until([&] { return m_program->startup_result().has_value(); }));
    }
    // The program is destroyed here, while the server, the temporary folders and the changed
    // environment variables still exist.
    void TearDown() override { m_program.reset(); }

    // Both variables point into the temporary folder, so a game installed on the machine that runs
    // the tests isn't found through them. As members they take effect before SetUp creates the
    // program.
    const ScopedEnv m_home{"HOME", (m_temp / "home").string()};
    const ScopedEnv m_prefix{"WINEPREFIX", (m_temp / "prefix").string()};
    std::unique_ptr<gui::Program> m_program;
};

TEST_F(SkinProgramTest, PresetProfilesOpenOnSkinsAndTheHeaderSwitchesSections) {
    auto* editor = dynamic_cast<gui::ModEditorWindow*>(m_program->windows().mod_editor);
    ASSERT_NE(editor, nullptr);
    auto* pages = editor->findChild<QStackedWidget*>("section_pages");
    auto* field = editor->findChild<QLineEdit*>("profile_name_edit");
    auto* section = editor->findChild<gui::SkinsSection*>();
    ASSERT_NE(section, nullptr);
    // Pending events are processed after the click, so that work the button queued is done before
    // the page is checked.
    const auto click = [&](const char* button) {
        editor->findChild<QToolButton*>(button)->click();
        QCoreApplication::processEvents();
    };

    // A preset profile opens on the skins page and ignores the mods button, whereas "Main" opens
    // elsewhere and can switch both ways. The name field is visible exactly when the skins page
    // isn't shown.
    editor->open_for_profile("VX_Minimal");
    EXPECT_EQ(pages->currentWidget(), section);
    EXPECT_FALSE(field->isVisible());
    click("mods_section_button");
    EXPECT_EQ(pages->currentWidget(), section) << "a preset's mods are fixed";

    editor->open_for_profile("Main");
    EXPECT_NE(pages->currentWidget(), section);
    EXPECT_TRUE(field->isVisible());
    click("skins_section_button");
    EXPECT_EQ(pages->currentWidget(), section);
    EXPECT_FALSE(field->isVisible());
    click("mods_section_button");
    EXPECT_NE(pages->currentWidget(), section);
    EXPECT_TRUE(field->isVisible());
}

TEST_F(SkinProgramTest, ProgramConnectsTheSectionToTheStartScreenAndTheEditor) {
    gui::Program& program = *m_program;
    ASSERT_NE(program.windows().mod_editor, nullptr);
    ASSERT_NE(program.windows().start_screen, nullptr);
    QWidget* editor = program.windows().mod_editor->mod_editor_widget();
    auto* section = editor->findChild<gui::SkinsSection*>();
    ASSERT_NE(section, nullptr);
    gui::SkinUploadWindow* upload = nullptr;
    // The upload window is a top-level widget, so it is looked for in the application's list
    // instead of among the editor's children. qobject_cast gives null for widgets of other types.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<gui::SkinUploadWindow*>(widget)) {
            upload = window;
        }
    }
    ASSERT_NE(upload, nullptr);
    auto* counter =
        program.windows().start_screen->start_screen_widget()->findChild<QLabel*>("skin_counter");
    auto* bar = editor->findChild<QProgressBar*>("download_progress_bar");
    auto* status = editor->findChild<QLabel*>("download_status_label");
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(status, nullptr);

    // The signals are emitted by hand, which tests the connections alone, without an install or an
    // upload.
    emit section->installed_skins_count_changed(7);
    EXPECT_TRUE(counter->text().endsWith("7")) << counter->text().toStdString();

    emit section->install_progress_maximum(5000);
    EXPECT_EQ(bar->maximum(), 5000);
    EXPECT_EQ(bar->value(), 0);
    // The bar and the label are given leftovers first; otherwise the reset would have nothing to
    // clear and the checks would pass without it.
    bar->setValue(1200);
    status->setText("DLC: 1 MB");
    emit section->install_progress_reset();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(status->text().isEmpty());

    // The upload drives the same bar as the install, so its maximum replaces the 5000 set above.
    emit upload->upload_progress_maximum(700);
    EXPECT_EQ(bar->maximum(), 700);
}

}  // namespace
}  // namespace vorlix::test
