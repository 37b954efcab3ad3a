/*
 * Follows a skin through its life on the server (added or accepted, installed by a client,
 * renamed, deleted) and fills in one string of a translation. After each admin command the tests
 * read the server's catalog, archives and language table directly, and the install in between
 * shows that a client can use what was uploaded. The steps within a test build on each other, so
 * their order matters. The last test checks that a wrong admin code leaves the server's catalog
 * and language table as they were.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/text_list.h"
#include "core/zip_archive.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// The admin skin and language commands of the real vorlix-cli against the demo server, whose
// players' account may not write the skins: the commands work only through the admin account.
class CliAdminSkinsTest : public test::CliAdminServerTest, public ::testing::Test {
protected:
    // The paint text is the whole content of the one texture, so archives made with different
    // paint differ in their bytes.
    fs::path wotmod(const fs::path& file, const std::string& paint) {
        fs::create_directories(file.parent_path());
        test::make_zip(file, {{"res/vehicles/russian/T-34/tex.dds", paint}});
        return file;
    }

    // New entries are appended, so the tests find the skin they just added with back().
    TextList server_catalog() const {
        return split_lines(test::read_file(server_base() / "skincatalog.txt"));
    }
};

TEST_F(CliAdminSkinsTest, ASkinIsAddedWithMediaInstalledRenamedAndDeleted) {
    const fs::path file = wotmod(m_dir / "upload/any.wotmod", "paint");
    test::write_file(m_dir / "media/a.jpg", "picture");
    test::write_file(m_dir / "media/info.skininfo", "Camo Crew\r\nAdmin\r\n");
    const CliRun added =
        ok({"admin", "skin", "add", file.string(), "--country", "Soviet", "--class", "1", "--tank",
            "T-34", "--name", "Desert", "--media", (m_dir / "media").string()});
    EXPECT_NE(added.out.find("SKIN ADMIN: Upload OK : Desert"), std::string::npos) << added.out;
    // The country name became 9, and the skin's name is the tank followed by the given name; the
    // uploaded file's own name, any.wotmod, plays no part.
    EXPECT_EQ(server_catalog().back(), "9,1,T-34,T-34 Desert");
    EXPECT_EQ(test::zip_entry_data(server_base() / "Skins/T-34 Desert_media.zip",
                                   "MEDIA\\T-34 Desert-1.jpg"),
              "picture");

    ok({"skins", "install", "T-34 Desert"});
    // The server keeps the skin inside a zip, yet the file that reaches the game must match the
    // upload byte for byte.
    EXPECT_EQ(test::read_file(game_mods() / "T-34 Desert.wotmod"), test::read_file(file));

    const CliRun renamed = ok({"admin", "skin", "rename", "T-34 Desert", "T-34 Dune"});
    EXPECT_NE(renamed.out.find("SKIN ADMIN: Change OK : T-34 Desert"), std::string::npos);
    EXPECT_EQ(server_catalog().back(), "9,1,T-34,T-34 Dune");
    EXPECT_FALSE(fs::exists(server_base() / "Skins/T-34 Desert_media.zip"));
    // A rename also has to reach the entries inside the media archive, while their content stays
    // the same.
    EXPECT_EQ(test::zip_entry_data(server_base() / "Skins/T-34 Dune_media.zip",
                                   "MEDIA\\T-34 Dune.skininfo"),
              "Camo Crew\r\nAdmin\r\n");

    const CliRun deleted = ok({"admin", "skin", "delete", "T-34 Dune"});
    EXPECT_NE(deleted.err.find("message: OK"), std::string::npos) << deleted.err;
    EXPECT_FALSE(fs::exists(server_base() / "Skins/9/1/T-34 Dune.zip"));
    EXPECT_FALSE(fs::exists(server_base() / "Skins/T-34 Dune_media.zip"));
    // With the added line gone, the demo's own last entry is at the end again.
    EXPECT_EQ(server_catalog().back(), "11,1,M4 Sherman,Wüsten Sherman");
}

TEST_F(CliAdminSkinsTest, APlayersUploadIsAcceptedAndAStringTranslated) {
    wotmod(server_base() / "UserSkin/Camo.wotmod", "player paint");
    ok({"admin", "skin", "accept", "Camo", "--country", "usa", "--class", "Medium", "--tank",
        "M4 Sherman"});
    // Names work for country and class here: "usa" gives 11 and "Medium" gives 1, and the upload's
    // file name becomes the end of the skin's name.
    EXPECT_EQ(server_catalog().back(), "11,1,M4 Sherman,M4 Sherman Camo");
    EXPECT_FALSE(fs::exists(server_base() / "UserSkin/Camo.wotmod"));
    EXPECT_TRUE(fs::exists(server_base() / "Skins/11/1/M4 Sherman Camo.zip"));

    // A language whose block is still empty.
    std::ofstream(server_base() / "languages.txt", std::ios::app | std::ios::binary)
        << "Russian-START\r\nRussian-ENDE\r\n";
    const CliRun missing = ok({"admin", "language", "missing", "Russian"});
    EXPECT_NE(missing.out.find("Missing Strings of: Russian\n"), std::string::npos) << missing.out;
    // The tab ends the key, so a longer key that merely begins with //Settings would not match.
    EXPECT_NE(missing.out.find("//Settings\t"), std::string::npos) << missing.out;
    ok({"admin", "language", "set", "Russian", "//Settings", "Настройки"});
    const TextList table = split_lines(test::read_file(server_base() / "languages.txt"));
    // The indexes below subtract from an unsigned size, which would wrap around on a shorter
    // table.
    ASSERT_GE(table.size(), 3u);
    // The Russian block was appended last, so the new pair must sit directly before its end mark.
    EXPECT_EQ(table[table.size() - 3], "//Settings");
    EXPECT_EQ(table[table.size() - 2], "Настройки");
    EXPECT_EQ(table.back(), "Russian-ENDE");
    const CliRun again = ok({"admin", "language", "missing", "Russian"});
    EXPECT_EQ(again.out.find("//Settings\t"), std::string::npos) << again.out;
}

TEST_F(CliAdminSkinsTest, RefusedWithoutTheAdminCodeAndUsageErrorsCostNoStart) {
    test::write_file(data() / "ADMIN.txt", "guessed\r\n");
    // Both files are kept whole before the refused commands, so that even a partial write would
    // show up in the comparison.
    const TextList catalog = server_catalog();
    const std::string languages = test::read_file(server_base() / "languages.txt");
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"admin", "skin", "delete", "Desert Sherman"},
          {"admin", "skin", "rename", "Desert Sherman", "X"},
          {"admin", "language", "set", "English", "//Settings", "Go"}}) {
        const CliRun refused = run(command);
        EXPECT_EQ(refused.exit_code, 1) << command[2];
        EXPECT_NE(refused.err.find("need admin mode"), std::string::npos) << refused.err;
    }
    EXPECT_EQ(server_catalog(), catalog);
    EXPECT_EQ(test::read_file(server_base() / "languages.txt"), languages);

    // The wrong code is still in place, so a 2 shows that malformed arguments are caught before
    // the admin check.
    for (const std::vector<std::string>& command : std::vector<std::vector<std::string>>{
             {"admin", "skin"},
             {"admin", "skin", "add", "x.wotmod", "--country", "1"},
             {"admin", "skin", "rename", "A"},
             {"admin", "skin", "accept", "A", "--tank"},
             {"admin", "language", "set", "English", "//Settings"},
             {"admin", "language", "colour", "English"}}) {
        EXPECT_EQ(run(command).exit_code, 2) << ::testing::PrintToString(command);
    }
}

}  // namespace
}  // namespace vorlix
