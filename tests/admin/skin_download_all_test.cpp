#include "admin/skin_download_all.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "admin/admin_session.h"
#include "core/codec.h"
#include "core/text_list.h"
#include "ftp_client_settings.h"
#include "ftp_server.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class QuietAdminView : public AdminView {
public:
    void log(const std::string&) override {}
    void show_message(const std::string&) override {}
};

// Three catalog skins on the server: one with a script folder in its .wotmod, one without, one
// whose archive is missing.
class SkinDownloadAllTest : public ::testing::Test {
protected:
    SkinDownloadAllTest() {
        m_base =
            std::string("/all-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        put_skin("Scripted", {{"res/scripts/client/mod.pyc", "code"}});
        put_skin("Painted", {{"res/vehicles/tex.dds", "paint"}});
        test::use_server(m_main, *m_server);
        m_session = std::make_unique<AdminSession>(
            AdminSessionSetup{m_main,
                              m_base,
                              {m_server->admin_user(), m_server->admin_password()},
                              "",
                              m_temp.path() / "Admin",
                              {},
                              CodePage::windows_1252()});
    }

    void put_skin(const std::string& skin, const std::vector<test::ZipTestEntry>& content) {
        const fs::path wotmod = m_temp.path() / (skin + ".wotmod");
        test::make_zip(wotmod, content);
        const fs::path folder = m_server->root() / m_base.substr(1) / "Skins/5/2";
        fs::create_directories(folder);
        test::make_zip(folder / (skin + ".zip"),
                       {{"Skins\\" + skin + ".wotmod", test::read_file(wotmod)}});
    }

    TextList run(const fs::path& folder) {
        QuietAdminView view;
        const SkinAdminContext context{*m_session, m_data, view, {}};
        return download_all_skins(
            context, m_catalog, folder, [&](std::size_t index, std::size_t total) {
                m_progress.push_back(std::to_string(index) + "/" + std::to_string(total));
            });
    }

    std::shared_ptr<test::FtpServer> m_server =
        test::shared_ftp_server(test::FtpMode::plain, test::FtpRights::player_and_admin);
    std::string m_base;
    test::TempDir m_temp;
    net::FtpSettings m_main;
    LocalData m_data{m_temp.path() / "data"};
    std::unique_ptr<AdminSession> m_session;
    TextList m_catalog{"5,2,Tiger,Scripted", "5,2,Tiger,Painted", "5,2,Tiger,Gone"};
    std::vector<std::string> m_progress;
};

TEST_F(SkinDownloadAllTest, TheScriptListKeepsEarlierLinesAndSkinsThereAreNotFetchedAgain) {
    const fs::path folder = m_temp.path() / "all";
    const TextList first = run(folder);
    EXPECT_THAT(first, ElementsAre("Following Skins have script folder inside:", "", "5/2/Scripted",
                                   "ADMIN: Error download Skin: Gone"));
    EXPECT_THAT(m_progress, ElementsAre("0/3", "1/3", "2/3"));
    EXPECT_TRUE(fs::exists(folder / "Scripted.zip"));
    EXPECT_FALSE(fs::exists(folder / "res"));
    EXPECT_FALSE(fs::exists(folder / "Skins"));

    // The archive there is used as it is, even when the server's copy changed.
    put_skin("Painted", {{"res/scripts/x.pyc", "now with code"}});
    const TextList second = run(folder);
    EXPECT_EQ(load_text_list(folder / "Script List.txt"), second);
    EXPECT_THAT(second, ElementsAre("Following Skins have script folder inside:", "",
                                    "5/2/Scripted", "ADMIN: Error download Skin: Gone",
                                    "5/2/Scripted", "ADMIN: Error download Skin: Gone"));
}

}  // namespace
}  // namespace vorlix
