#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/server_settings.h"
#include "core/text_list.h"

namespace vorlix {
namespace {

using test::CliRun;

// The admin "Cats" commands of the real vorlix-cli against a plain server with the demo content.
class CliAdminCatalogTest : public test::CliServerTest, public ::testing::Test {
protected:
    // The players' account may write only where every client must: the saves reach the server
    // through the admin account alone.
    CliAdminCatalogTest()
        : CliServerTest(test::FtpMode::plain, test::FtpRights::player_and_admin) {}

    void enter_admin_code(const std::string& configured, const std::string& in_marker) {
        test::write_file(m_dir / "vorlix.ini",
                         test::read_file(m_dir / "vorlix.ini") + "[admin]\ncode = " + configured +
                             "\nuser = " + m_server->admin_user() +
                             "\npassword = " + m_server->admin_password() + "\n");
        test::write_file(data() / "ADMIN.txt", in_marker + "\r\n");
    }

    TextList server_settings() const {
        return load_text_list(server_base() / "settings_server.txt");
    }
};

TEST_F(CliAdminCatalogTest, EveryCommandIsRefusedWithoutTheAdminCode) {
    enter_admin_code("letmein", "guessed");
    const TextList before = server_settings();
    const std::vector<std::vector<std::string>> commands = {
        {"admin", "disabled", "set", "512"},
        {"admin", "categories", "set", "--main", "Sound", "--columns", "3"},
        {"admin", "multiuse", "set", "res_mods\\a.xml"},
        {"admin", "xvm", "set", (m_dir / "vorlix.ini").string()},
    };
    for (const std::vector<std::string>& command : commands) {
        const CliRun refused = run(command);
        EXPECT_EQ(refused.exit_code, 1) << command[1];
        EXPECT_NE(refused.err.find("message: the admin form works in admin mode only"),
                  std::string::npos)
            << refused.err;
    }
    EXPECT_EQ(server_settings(), before);
    EXPECT_FALSE(std::filesystem::exists(data() / "Admin/MultiUseLocalSave.txt"));
}

TEST_F(CliAdminCatalogTest, WithTheAdminCodeTheDisabledModsAndCategoriesReachTheServer) {
    enter_admin_code("letmein", "letmein");

    const CliRun disabled = run({"admin", "disabled", "set", "513", "514"});
    EXPECT_EQ(disabled.exit_code, 0) << disabled.out << disabled.err;
    EXPECT_NE(disabled.err.find("message: ok"), std::string::npos) << disabled.err;
    EXPECT_EQ(parse_server_sections(server_settings()).disabled_mods,
              (std::vector<std::string>{"513", "514"}));

    const CliRun categories =
        run({"admin", "categories", "set", "--main", "Sound", "Crosshairs", "--columns", "3"});
    EXPECT_EQ(categories.exit_code, 0) << categories.out << categories.err;
    const Categories saved = load_categories(server_settings());
    EXPECT_EQ(saved.keys, (std::vector<std::string>{"Sound", "Crosshairs"}));
    EXPECT_EQ(saved.columns, 3);

    const CliRun bad = run({"admin", "disabled", "set", "51\n//END-DISABLED-MODS"});
    EXPECT_EQ(bad.exit_code, 1);
    EXPECT_EQ(parse_server_sections(server_settings()).disabled_mods,
              (std::vector<std::string>{"513", "514"}));
}

TEST_F(CliAdminCatalogTest, UsageErrorsCostNoStart) {
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"admin"},
             {"admin", "disabled"},
             {"admin", "disabled", "set"},
             {"admin", "categories", "set", "Sound"},
             {"admin", "categories", "set", "--main", "Sound", "--columns"},
             {"admin", "colours", "set", "x"}}) {
        EXPECT_EQ(run(command).exit_code, 2) << command.size();
    }
}

}  // namespace
}  // namespace vorlix
