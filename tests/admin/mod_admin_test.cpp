#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "admin/mod_admin.h"
#include "admin/mod_catalog_changes.h"
#include "core/local_data.h"
#include "core/records.h"
#include "core/text_list.h"
#include "core/zip_archive.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "net/ftp_connection.h"
#include "platform/error.h"
#include "server_settings_builder.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

class RecordingView : public ModAdminView {
public:
    void log(const std::string& line) override { logged.push_back(line); }
    void show_message(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> logged;
    std::vector<std::string> messages;
};

// One server per test, holding a settings file with the counter at 600 and a catalog of two
// mods, and an administrator's data folder and connection.
class ModAdminTest : public ::testing::Test {
protected:
    explicit ModAdminTest(const test::FtpFaults& faults = {})
        : m_server(test::FtpMode::plain, faults) {
        test::ServerSettingsBuilder()
            .categories({"Crosshairs", "Minimaps"})
            .line(83, "600")
            .save(m_server.root() / "settings_server.txt");
        test::write_file(m_server.root() / "server_list.txt",
                         "Old Sight,512,Crosshairs,1.1.2020 10:00:00,none,none\r\n"
                         "Map,513,Minimaps,1.1.2020 10:00:00,none,none\r\n");
        m_ftp = connect();
    }

    std::unique_ptr<net::FtpConnection> connect() const {
        net::FtpSettings settings;
        test::use_server(settings, m_server);
        auto ftp = std::make_unique<net::FtpConnection>(settings);
        ftp->connect();
        return ftp;
    }

    ModAdminContext context() { return {*m_ftp, m_data, m_view, true}; }
    TextList server_lines(const std::string& name) const {
        return split_lines(test::read_file(m_server.root() / name));
    }
    std::string counter() const { return server_lines("settings_server.txt").at(83); }

    test::FtpServer m_server;
    test::TempDir m_dir;
    LocalData m_data{m_dir.path()};
    RecordingView m_view;
    std::unique_ptr<net::FtpConnection> m_ftp;
};

TEST_F(ModAdminTest, NewModUploadsItsArchiveCatalogLineAndChangelogLine) {
    const std::string id = claim_mod_id(context());
    EXPECT_EQ(id, "601");
    const fs::path folder = prepare_new_mod_folder(context(), id);
    test::write_file(folder / "mods/1.0/a.wotmod", "a");
    test::write_file(folder / "res_mods/1.0/gui/b.xml", "b");
    upload_new_mod(context(), id, "New Sight", "Crosshairs",
                   {"res_mods\\1.0\\gui\\b.xml", "nothere.txt"});

    const TextList catalog = server_lines("server_list.txt");
    ASSERT_EQ(catalog.size(), 3u);
    EXPECT_TRUE(catalog.back().starts_with("New Sight,601,Crosshairs,")) << catalog.back();
    EXPECT_TRUE(catalog.back().ends_with(",none,none")) << catalog.back();
    EXPECT_EQ(m_view.messages, std::vector<std::string>{"OK"});
    const TextList settings = server_lines("settings_server.txt");
    EXPECT_NE(settings.at(settings.size() - 2).find(" - New Mod: New Sight"), std::string::npos);
    EXPECT_EQ(settings.back(), "//END-MOD-CHANGES");
    EXPECT_FALSE(fs::exists(folder));

    test::TempDir check;
    const fs::path fetched = check / "601.zip";
    m_ftp->get("601.zip", fetched);
    std::vector<std::string> names = archive_entry_names(fetched);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"FILES/601/MultiUse.txt", "FILES/601/mods/1.0/a.wotmod",
                                        "FILES/601/res_mods/1.0/gui/b.xml"}));
}

TEST_F(ModAdminTest, TheCounterRisesAlsoAfterAnAbortedNewMod) {
    const std::string id = claim_mod_id(context());
    prepare_new_mod_folder(context(), id);
    abort_mod_work(context(), id);
    EXPECT_EQ(counter(), "601");
    EXPECT_FALSE(fs::exists(m_dir / "Admin/FILES"));
    EXPECT_EQ(claim_mod_id(context()), "602");
    EXPECT_EQ(counter(), "602");
}

TEST_F(ModAdminTest, TwoAdministratorsAddingAtOnceGetTwoIds) {
    test::TempDir other_dir;
    LocalData other_data{other_dir.path()};
    RecordingView other_view;
    const auto other_ftp = connect();
    std::string first;
    std::string second;
    std::thread other([&] { second = claim_mod_id({*other_ftp, other_data, other_view, true}); });
    first = claim_mod_id(context());
    other.join();
    EXPECT_NE(first, second);
    EXPECT_EQ(std::set<std::string>({first, second}), (std::set<std::string>{"601", "602"}));
}

TEST_F(ModAdminTest, ReUploadRestampsFilesAndOptionsAndKeepsTheRest) {
    test::make_zip(m_server.root() / "512.zip", {{"FILES\\512\\mods\\1.0\\a.wotmod", "a"}});
    const auto folder = fetch_mod_files(context(), "512");
    ASSERT_TRUE(folder);
    test::write_file(*folder / "mods/1.0/c.wotmod", "c");
    reupload_mod_files(context(), "512", {});
    const TextList catalog = server_lines("server_list.txt");
    const std::vector<std::string> fields = split_record(catalog.back());
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0], "Old Sight");
    EXPECT_NE(fields[3], "1.1.2020 10:00:00");
    EXPECT_EQ(fields[3], fields[4]);
    EXPECT_EQ(fields[5], "none");
    EXPECT_EQ(m_view.messages, std::vector<std::string>{"OK"});
    const TextList settings = server_lines("settings_server.txt");
    EXPECT_NE(settings.at(settings.size() - 2).find(" - Updated: Old Sight (Crosshairs)"),
              std::string::npos);
}

TEST_F(ModAdminTest, ChangeAllSkipsModsWithoutTheOldVersionFolder) {
    test::make_zip(m_server.root() / "512.zip", {{"FILES\\512\\res_mods\\1.0\\a.xml", "a"}});
    test::make_zip(m_server.root() / "513.zip", {{"FILES\\513\\res_mods\\0.9\\b.xml", "b"}});
    const TextList before = server_lines("settings_server.txt");
    change_game_version_of_all(context(), {"512", "513"}, "1.0", "1.1");
    EXPECT_EQ(m_view.logged, (std::vector<std::string>{
                                 "DL: 512", "PC: 512", "UP: 512", "DL: 513", "PC: 513", "UP: 513",
                                 "SKIP VERSION CHANGE: 513 because old directory was not found"}));
    EXPECT_TRUE(m_view.messages.empty());
    EXPECT_EQ(server_lines("settings_server.txt"), before) << "no changelog line";
    test::TempDir check;
    m_ftp->get("512.zip", check / "512.zip");
    EXPECT_EQ(archive_entry_names(check / "512.zip"),
              std::vector<std::string>{"FILES/512/res_mods/1.1/a.xml"});
    const TextList catalog = server_lines("server_list.txt");
    EXPECT_TRUE(catalog.back().starts_with("Old Sight,512,")) << "only 512 was restamped";
    EXPECT_EQ(catalog.front(), "Map,513,Minimaps,1.1.2020 10:00:00,none,none");
}

TEST_F(ModAdminTest, RenameMoveMediaAndDelete) {
    change_mod_name_and_category(context(), "513", "Big Map", "Crosshairs");
    EXPECT_EQ(server_lines("server_list.txt").back(),
              "Big Map,513,Crosshairs,1.1.2020 10:00:00,none,none");

    const fs::path media = fetch_media_files(context(), "513");
    EXPECT_EQ(m_view.messages.back(),
              "File not found on Server: 513_media.zip Create a new one now");
    EXPECT_TRUE(fs::exists(media / "513_vxinfo.txt"));
    upload_media_files(context(), "513", false);
    EXPECT_TRUE(fs::exists(m_server.root() / "513_media.zip"));
    EXPECT_NE(split_record(server_lines("server_list.txt").back()).at(5), "none");

    test::make_zip(m_server.root() / "513.zip", {{"FILES\\513\\mods\\a", "a"}});
    delete_mod(context(), "513");
    EXPECT_EQ(server_lines("server_list.txt"),
              TextList{"Old Sight,512,Crosshairs,1.1.2020 10:00:00,none,none"});
    EXPECT_FALSE(fs::exists(m_server.root() / "513.zip"));
    EXPECT_FALSE(fs::exists(m_server.root() / "513_media.zip"));
    const TextList settings = server_lines("settings_server.txt");
    EXPECT_NE(settings.at(settings.size() - 2).find(" - Deleted Mod: Big Map"), std::string::npos);
}

TEST_F(ModAdminTest, OutsideNamesAreRefused) {
    for (const std::string bad : {"../1", "1/2", "", "12a"}) {
        EXPECT_THROW(admin_mod_folder(m_data, bad), Error) << bad;
    }
    EXPECT_THROW(move_game_version_folders(context(), "512", "..", "1.1"), Error);
    TextList catalog;
    for (const std::string bad : {"a,b", "it's", "", "a\nb"}) {
        EXPECT_THROW(append_new_mod(catalog, bad, "1", "Crosshairs", "now"), Error) << bad;
    }
}

class CutUploadTest : public ModAdminTest {
protected:
    CutUploadTest() : ModAdminTest(test::FtpFaults{.drop_upload_after = 20}) {}
};

TEST_F(CutUploadTest, LeavesTheOldCatalogWhole) {
    const TextList before = server_lines("server_list.txt");
    EXPECT_THROW(change_mod_name_and_category(context(), "513", "Big Map", "Crosshairs"), Error);
    EXPECT_EQ(server_lines("server_list.txt"), before);
}

}  // namespace
}  // namespace vorlix
