#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/text_list.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// The admin mod commands of the real vorlix-cli in admin mode against the demo server, and the
// mods they upload installed by the client's own start-up and mods commands. The server lets the
// players' account write only where every client must, so the commands work only through the
// admin account.
class CliAdminModsTest : public test::CliAdminServerTest, public ::testing::Test {
protected:
    fs::path mod_folder(const std::string& content) {
        const fs::path folder = m_dir / ("upload-" + content);
        test::write_file(folder / "mods/1.24.0.1/admin_sight.wotmod", content);
        test::write_file(folder / "res_mods/1.24.0.1/gui/admin_sight.xml", "xml");
        test::write_file(folder / "notes.txt", "not part of the mod");
        return folder;
    }

    std::vector<std::string> installed_list(const std::string& id) const {
        return split_lines(test::read_file(data() / "inf_active/Main" / (id + ".txt")));
    }
};

TEST_F(CliAdminModsTest, NewModInstallsWithExactlyItsFilesAndAReUploadReinstalls) {
    const CliRun added = ok({"admin", "mod", "add", "--name", "Admin Sight", "--category",
                             "Damage Panels", "--folder", mod_folder("one").string()});
    const TextList lines = split_lines(added.out);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "521"), lines.end()) << added.out;
    EXPECT_NE(added.err.find("message: OK"), std::string::npos) << added.err;

    const CliRun list = ok({"mods", "list"});
    EXPECT_NE(list.out.find("521\tDamage Panels\tAdmin Sight\t-"), std::string::npos) << list.out;
    ok({"mods", "enable", "521"});
    EXPECT_EQ(test::read_file(game_mods() / "admin_sight.wotmod"), "one");
    EXPECT_EQ(installed_list("521"),
              (std::vector<std::string>{"\\mods\\1.24.0.1\\admin_sight.wotmod",
                                        "\\res_mods\\1.24.0.1\\gui\\admin_sight.xml"}));

    // Stamps have seconds, and this re-upload may well fall into the second of the first upload:
    // it still gets a stamp of its own, or the client would keep the old files.
    ok({"admin", "mod", "update", "521", "--folder", mod_folder("two").string()});
    ok({"start"});
    EXPECT_EQ(test::read_file(game_mods() / "admin_sight.wotmod"), "two");
}

TEST_F(CliAdminModsTest, RefusedWithoutTheAdminCode) {
    test::write_file(data() / "ADMIN.txt", "wrong\r\n");
    const TextList before = split_lines(test::read_file(server_base() / "server_list.txt"));
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"admin", "mod", "delete", "512"},
          {"admin", "mod", "rename", "512", "X"},
          {"admin", "mod", "version", "--all", "1.24.0.1", "1.25"}}) {
        const CliRun result = run(command);
        EXPECT_EQ(result.exit_code, 1) << ::testing::PrintToString(command);
        EXPECT_NE(result.err.find("admin mode"), std::string::npos) << result.err;
    }
    EXPECT_EQ(split_lines(test::read_file(server_base() / "server_list.txt")), before);
}

TEST_F(CliAdminModsTest, RenameMoveAndDeleteChangeTheClientsCatalog) {
    ok({"admin", "mod", "rename", "514", "Panel"});
    ok({"admin", "mod", "move", "514", "Minimaps"});
    EXPECT_NE(ok({"mods", "list"}).out.find("514\tMinimaps\tPanel\t-"), std::string::npos);
    ok({"admin", "mod", "delete", "514"});
    EXPECT_FALSE(fs::exists(server_base() / "514.zip"));
    EXPECT_EQ(ok({"mods", "list"}).out.find("514\t"), std::string::npos);
    EXPECT_EQ(run({"admin", "mod", "move", "512", "Nowhere"}).exit_code, 1);
}

}  // namespace
}  // namespace vorlix
