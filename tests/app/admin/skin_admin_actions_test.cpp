#include "app/admin/skin_admin_actions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "admin/admin_server_fixture.h"
#include "app/app_state.h"
#include "app/skins/skin_actions.h"
#include "app/startup_sequence.h"
#include "core/server_settings.h"
#include "core/text_list.h"
#include "core/zip_archive.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "net/keep_alive.h"
#include "quiet_session_view.h"
#include "recording_startup_view.h"
#include "skins/skin_catalog.h"
#include "skins/skin_upload.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The players' own skin upload window, recorded.
class QuietUploadView : public SkinUploadView {
public:
    void show_message(const std::string& text) override { messages.push_back(text); }
    void take_windows() override {}
    void set_progress_maximum(std::int64_t) override {}
    void give_back_windows() override {}
    void close_and_clear_form() override {}
    std::vector<std::string> messages;
};

class QuietSkinActions : public InlineSkinActionView {
public:
    using InlineSkinActionView::InlineSkinActionView;
    void show_message(const std::string& text) override { messages.push_back(text); }
    DialogAnswer ask_with_buttons(const DialogQuestion&) override { return DialogAnswer::no; }
    std::vector<std::string> messages;
};

constexpr std::size_t k_usa = 11;
constexpr std::size_t k_soviet = 9;
constexpr std::size_t k_medium = 1;
constexpr std::size_t k_td = 3;

// An administrator's state on a server with the demo content (its skins "Desert Sherman" and
// "Wüsten Sherman" for the M4 Sherman, USA medium) and its accounts' rights, and clients that
// start against it afterwards.
class SkinAdminActionsTest : public test::AdminServerTest {
protected:
    SkinAdminActionsTest() {
        fs::create_directories(base() / "UserSkin");
        m_admin.skin_catalog = server_catalog();
    }

    TextList server_catalog() const { return load_text_list(base() / "skincatalog.txt"); }

    // A .wotmod with the given entries besides its meta.xml.
    fs::path wotmod(const std::string& name, const std::vector<std::string>& folders) {
        std::vector<test::ZipTestEntry> entries{{"meta.xml", "<root/>"}};
        for (const std::string& folder : folders) {
            entries.push_back({folder + "/texture.dds", "paint of " + name});
        }
        const fs::path file = m_dir / "upload" / (name + ".wotmod");
        fs::create_directories(file.parent_path());
        test::make_zip(file, entries);
        return file;
    }

    // A player's "OK, send the Skin to Vorlix Database" from a client of its own.
    void send_user_skin(const UserSkinUpload& upload) {
        const auto player = start_client("player-" + upload.skin_name);
        ASSERT_EQ(m_client_result, StartupResult::completed);
        QuietUploadView view;
        upload_user_skin(upload, player->data, player->connections.main, player->log, view);
        ASSERT_THAT(view.messages, ElementsAre("OK, Thank you very much"));
    }
};

TEST_F(SkinAdminActionsTest, AnUploadedSkinIsListedAndInstalledByAClient) {
    const fs::path file = wotmod("Desert", {"res/vehicles/russian"});
    ASSERT_TRUE(admin_upload_skin(m_admin, m_view, {file, {k_soviet, k_medium}, "T-34"}, true));

    const fs::path archive = base() / "Skins/9/1/T-34 Desert.zip";
    EXPECT_THAT(archive_entry_names(archive), ElementsAre("Skins/T-34 Desert.wotmod"));
    EXPECT_EQ(server_catalog().back(), "9,1,T-34,T-34 Desert");
    EXPECT_EQ(m_admin.skin_catalog, server_catalog());
    EXPECT_EQ(load_text_list(m_admin.data.path("skincatalog.txt")), server_catalog());
    EXPECT_THAT(m_view.logs, ElementsAre("SKIN ADMIN: Upload OK : Desert"));
    const std::vector<std::string> changes = server_section_entries(
        load_text_list(base() / "settings_server.txt"), server_section::k_mod_changes);
    EXPECT_THAT(changes.back(), HasSubstr(" - New Skin: Soviet/Medium/T-34 Desert"));

    // Again: the archive is replaced, the catalog keeps one line.
    ASSERT_TRUE(admin_upload_skin(m_admin, m_view, {file, {k_soviet, k_medium}, "T-34"}, false));
    const TextList catalog = server_catalog();
    EXPECT_EQ(std::count(catalog.begin(), catalog.end(), "9,1,T-34,T-34 Desert"), 1);

    const auto client = start_client("client");
    ASSERT_EQ(m_client_result, StartupResult::completed);
    EXPECT_THAT(client->skin_catalog, Contains("9,1,T-34,T-34 Desert"));
    test::QuietSession session;
    net::KeepAlive keep_alive(client->connections.main, m_dir / "probe.txt", session);
    QuietSkinActions actions(*client);
    ASSERT_TRUE(
        switch_skins(*client, keep_alive, {"T-34 Desert"}, SkinSwitchAction::install, actions));
    EXPECT_EQ(test::read_file(fs::path(client->game_directory) / "mods" / client->game_version /
                              "T-34 Desert.wotmod"),
              test::read_file(file));
}

TEST_F(SkinAdminActionsTest, TheContentCheckRefusesBeforeAnythingIsSent) {
    struct Case {
        std::string name;
        std::vector<std::string> folders;
        bool check;
        std::string message;  // empty: uploaded
    };
    const Case cases[] = {
        {"NoVehicles", {"res/gui"}, true, std::string(k_not_a_skin_message)},
        {"Unchecked", {"res/gui"}, false, ""},
        {"Icons",
         {"res/vehicles/german", "RES/gui/maps/icons/vehicle/small"},
         true,
         "skins with  res\\gui\\maps\\icons\\vehicle\\SMALL folder inside are not good because "
         "carousell gold tanks and co?"},
    };
    for (const Case& c : cases) {
        m_view.messages.clear();
        const SkinArchiveUpload upload{wotmod(c.name, c.folders), {k_usa, k_td}, "M10", c.check};
        EXPECT_EQ(admin_upload_skin(m_admin, m_view, upload, false), c.message.empty()) << c.name;
        EXPECT_EQ(fs::exists(base() / "Skins/11/3" / ("M10 " + c.name + ".zip")), c.message.empty())
            << c.name;
        if (!c.message.empty()) {
            EXPECT_THAT(m_view.messages, ElementsAre(c.message)) << c.name;
        }
    }
    EXPECT_THAT(server_catalog(), Contains("11,3,M10,M10 Unchecked"));
    EXPECT_THAT(server_catalog(), Not(Contains("11,3,M10,M10 Icons")));
}

TEST_F(SkinAdminActionsTest, ARenameMovesTheArchiveAndTheMediaAndTheCatalogLine) {
    test::write_file(m_dir / "a.jpg", "first picture");
    test::write_file(m_dir / "b.jpg", "second picture");
    const SkinMediaUpload media{"Desert Sherman",
                                {m_dir / "a.jpg", m_dir / "b.jpg"},
                                {"Camo Crew", "Admin", "https://example.org/skin"}};
    ASSERT_TRUE(run_skin_admin_action(m_admin, m_view, false, [&](const SkinAdminContext& context) {
        upload_skin_media(context, media);
    }));

    ASSERT_TRUE(admin_rename_skin(
        m_admin, m_view,
        {{k_usa, k_medium}, "Desert Sherman", {k_usa, k_td}, "M4 Sherman", "Dune Sherman"}));

    EXPECT_FALSE(fs::exists(base() / "Skins/11/1/Desert Sherman.zip"));
    EXPECT_FALSE(fs::exists(base() / "Skins/Desert Sherman_media.zip"));
    EXPECT_THAT(archive_entry_names(base() / "Skins/11/3/Dune Sherman.zip"),
                ElementsAre("Skins/Dune Sherman.wotmod"));
    const fs::path new_media = base() / "Skins/Dune Sherman_media.zip";
    EXPECT_THAT(archive_entry_names(new_media),
                ElementsAre("MEDIA/Dune Sherman-1.jpg", "MEDIA/Dune Sherman-2.jpg",
                            "MEDIA/Dune Sherman.skininfo"));
    EXPECT_EQ(test::zip_entry_data(new_media, "MEDIA\\Dune Sherman-2.jpg"), "second picture");
    EXPECT_EQ(test::zip_entry_data(new_media, "MEDIA\\Dune Sherman.skininfo"),
              "Camo Crew\r\nAdmin\r\nhttps://example.org/skin\r\n");
    EXPECT_THAT(server_catalog(), Not(Contains("11,1,M4 Sherman,Desert Sherman")));
    EXPECT_EQ(server_catalog().back(), "11,3,M4 Sherman,Dune Sherman");
    EXPECT_EQ(m_view.logs.back(), "SKIN ADMIN: Change OK : Desert Sherman");

    // A skin the catalog lacks still gets its new line, and the missing one is logged.
    ASSERT_TRUE(admin_rename_skin(
        m_admin, m_view,
        {{k_usa, k_td}, "Dune Sherman", {k_usa, k_td}, "Sherman", "Sand Sherman"}));
    EXPECT_THAT(m_view.logs, Contains("SKIN ADMIN_Change_SkinName: the mod was not found in the "
                                      "skincatalog... 11,3,Sherman,Dune Sherman"));
    EXPECT_EQ(server_catalog().back(), "11,3,Sherman,Sand Sherman");
}

TEST_F(SkinAdminActionsTest, ADeletedSkinLeavesTheServerAndTheCatalog) {
    ASSERT_TRUE(admin_delete_skin(m_admin, m_view,
                                  {{k_usa, k_medium}, "M4 Sherman", "Desert Sherman"}, false));
    EXPECT_FALSE(fs::exists(base() / "Skins/11/1/Desert Sherman.zip"));
    EXPECT_THAT(server_catalog(), Not(Contains("11,1,M4 Sherman,Desert Sherman")));
    EXPECT_THAT(m_view.messages, ElementsAre("OK"));

    // Not in the catalog any more: that line is shown, and the delete still ends with "OK".
    m_view.messages.clear();
    ASSERT_TRUE(admin_delete_skin(m_admin, m_view,
                                  {{k_usa, k_medium}, "M4 Sherman", "Desert Sherman"}, false));
    EXPECT_THAT(m_view.messages, ElementsAre("11,1,M4 Sherman,Desert Sherman", "OK"));
}

TEST_F(SkinAdminActionsTest, APlayersUploadIsAcceptedIntoTheCatalogAndAnotherDeleted) {
    test::write_file(m_dir / "shot.jpg", "a player's picture");
    send_user_skin({wotmod("Camo", {"res/vehicles/american"}).string(),
                    "Camo",
                    "Player One",
                    {(m_dir / "shot.jpg").string()}});
    send_user_skin({wotmod("Junk", {"res/vehicles/american"}).string(),
                    "Junk",
                    "",
                    {(m_dir / "shot.jpg").string()}});

    ASSERT_TRUE(
        admin_accept_user_skin(m_admin, m_view, {"Camo", {k_usa, k_medium}, "M4 Sherman"}, false));
    std::vector<std::string> left;
    ASSERT_TRUE(run_skin_admin_action(m_admin, m_view, false, [&](const SkinAdminContext& context) {
        delete_user_upload(context, "Junk.wotmod");
        delete_user_upload(context, "Junk-1.jpg");
        left = list_user_uploads(context);
    }));

    EXPECT_THAT(left, IsEmpty());
    EXPECT_EQ(server_catalog().back(), "11,1,M4 Sherman,M4 Sherman Camo");
    const fs::path archive = base() / "Skins/11/1/M4 Sherman Camo.zip";
    EXPECT_THAT(archive_entry_names(archive), ElementsAre("Skins/M4 Sherman Camo.wotmod"));
    const fs::path media = base() / "Skins/M4 Sherman Camo_media.zip";
    EXPECT_EQ(test::zip_entry_data(media, "MEDIA\\M4 Sherman Camo-1.jpg"), "a player's picture");
    EXPECT_EQ(test::zip_entry_data(media, "MEDIA\\M4 Sherman Camo.skininfo"), "Player One\r\n");
    EXPECT_FALSE(fs::exists(base() / "Skins/11/1/M4 Sherman Junk.zip"));
}

TEST_F(SkinAdminActionsTest, DownloadAndDeleteAllKeepsEveryUploadLocally) {
    test::write_file(m_dir / "shot.jpg", "a player's picture");
    send_user_skin({wotmod("Camo", {"res/vehicles/american"}).string(),
                    "Camo",
                    "Player One",
                    {(m_dir / "shot.jpg").string()}});
    const fs::path folder = m_dir / "VX2DL";
    std::vector<std::string> left{"not listed yet"};
    ASSERT_TRUE(run_skin_admin_action(m_admin, m_view, false, [&](const SkinAdminContext& context) {
        download_and_delete_user_uploads(context, folder);
        left = list_user_uploads(context);
    }));
    EXPECT_THAT(left, IsEmpty());
    EXPECT_EQ(test::read_file(folder / "Camo-1.jpg"), "a player's picture");
    EXPECT_EQ(test::read_file(folder / "Camo.txt"), "Skin created by: Player One\r\n");
    EXPECT_TRUE(fs::exists(folder / "Camo.wotmod"));
    EXPECT_THAT(m_view.messages, ElementsAre("OK Finish"));
}

TEST_F(SkinAdminActionsTest, NamesThatWouldLeaveTheirFolderReachNoFile) {
    const fs::path skin = wotmod("Plain", {"res/vehicles/american"});
    const std::vector<std::pair<std::string, std::function<bool()>>> cases = {
        {"tank",
         [&] {
             return admin_upload_skin(m_admin, m_view, {skin, {0, 0}, "../.."}, false);
         }},
        {"rename",
         [&] {
             return admin_rename_skin(m_admin, m_view,
                                      {{k_usa, k_medium},
                                       "Desert Sherman",
                                       {k_usa, k_medium},
                                       "M4 Sherman",
                                       "../../evil"});
         }},
        {"delete",
         [&] {
             return admin_delete_skin(m_admin, m_view,
                                      {{k_usa, k_medium}, "M4", "../settings_server"}, false);
         }},
        {"accept",
         [&] {
             return admin_accept_user_skin(m_admin, m_view, {"../skincatalog", {0, 0}, "T"}, false);
         }},
        {"user upload",
         [&] {
             return run_skin_admin_action(
                 m_admin, m_view, false, [&](const SkinAdminContext& context) {
                     download_user_upload(context, "../settings_server.txt", m_dir / "x");
                 });
         }},
    };
    const TextList catalog = server_catalog();
    for (const auto& [name, action] : cases) {
        EXPECT_FALSE(action()) << name;
    }
    EXPECT_EQ(server_catalog(), catalog);
    EXPECT_TRUE(fs::exists(base() / "Skins/11/1/Desert Sherman.zip"));
    EXPECT_TRUE(fs::exists(base() / "settings_server.txt"));
    EXPECT_FALSE(fs::exists(m_dir / "x"));
}

TEST_F(SkinAdminActionsTest, OutsideAdminModeNothingReachesTheServer) {
    m_admin.mode.admin = false;
    const fs::path file = wotmod("Desert", {"res/vehicles/russian"});
    EXPECT_FALSE(admin_upload_skin(m_admin, m_view, {file, {k_soviet, k_medium}, "T-34"}, false));
    EXPECT_FALSE(fs::exists(base() / "Skins/9"));
    EXPECT_EQ(m_view.messages.size(), 1u);
}

}  // namespace
}  // namespace vorlix
