/*
 * Checks the object that stands for one local data folder: it builds paths below it, creates the
 * subfolders, clears leftover temporary files, and answers questions about marker files and the
 * admin code. Apart from the path test, each test sets up a temporary folder as an earlier run
 * might have left it, makes the call and then checks the result. Creating folders is meant to be
 * repeatable, so existing content has to survive it.
 */
#include "core/local_data.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace names = local_files;

TEST(LocalData, CreatesTheFolderAndItsSubfoldersButNotAdmin) {
    test::TempDir dir;
    // Neither roaming nor Vorlix_New has been made by the test, so create_folders has to create
    // the missing parents as well.
    const LocalData data(dir / "roaming/Vorlix_New");
    data.create_folders();
    for (const std::string_view name :
         {names::k_media_folder, names::k_zip_folder, names::k_files_folder,
          names::k_installed_lists_folder, names::k_options_folder, names::k_news_folder}) {
        EXPECT_TRUE(std::filesystem::is_directory(data.path(name))) << name;
    }
    // Checked before create_admin_folder runs, to show that the admin folder comes only from its
    // own call.
    EXPECT_FALSE(std::filesystem::exists(data.path(names::k_admin_folder)));

    data.create_admin_folder();
    EXPECT_TRUE(std::filesystem::is_directory(data.path(names::k_admin_folder)));
}

TEST(LocalData, CreatingAgainKeepsContentAndRemovesStrayTemporaryFiles) {
    test::TempDir dir;
    const LocalData data(dir.path());
    test::write_file(data.path("OPT/Profile.txt"), "options\r\n");
    test::write_file(data.path("settings_local.txt"), "English\r\n");
    test::write_file(data.path("settings_local.txt.vxtmp-a1B2c3"), "half");
    // A cut download, a cut extraction and a cut list save of an earlier run.
    test::write_file(data.path("ZIP/512.zip.vxtmp-get7"), "part of an archive");
    // Here the temporary mark is on a folder, so the whole tree below it has to go, while
    // FILES/512 next to it stays.
    test::write_file(data.path("FILES/512.vxtmp-unpack/mods/a.wotmod"), "half");
    test::write_file(data.path("inf_active/Main/512.txt.vxtmp-x"), "\\mods\\a");
    test::write_file(data.path("inf_active/Main/513.txt"), "\\mods\\b\r\n");
    test::write_file(data.path("FILES/512/mods/a.wotmod"), "cached");

    data.create_folders();

    EXPECT_EQ(test::read_file(data.path("OPT/Profile.txt")), "options\r\n");
    EXPECT_EQ(test::read_file(data.path("settings_local.txt")), "English\r\n");
    // The whole tree is compared, so an extra entry fails as well as a lost one. Temporary entries
    // must vanish from the root, from ZIP and FILES, and from inf_active/Main two levels down,
    // while the absent MEDIA and news appear.
    EXPECT_EQ(test::tree_entries(dir.path()),
              (std::vector<std::string>{"FILES", "FILES/512", "FILES/512/mods",
                                        "FILES/512/mods/a.wotmod", "MEDIA", "OPT",
                                        "OPT/Profile.txt", "ZIP", "inf_active", "inf_active/Main",
                                        "inf_active/Main/513.txt", "news", "settings_local.txt"}));
}

TEST(LocalData, AFileInTheWayOfASubfolderThrowsNamingIt) {
    test::TempDir dir;
    const LocalData data(dir.path());
    // A regular file occupies the name the subfolder needs, so the folder cannot be created.
    test::write_file(data.path("ZIP"), "not a folder");
    try {
        data.create_folders();
        FAIL() << "no exception";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find("ZIP"), std::string::npos) << error.what();
    }
}

TEST(LocalData, MarkerIsAFileThatExists) {
    test::TempDir dir;
    const LocalData data(dir.path());
    EXPECT_FALSE(data.has_marker(names::k_beta_marker));

    // An empty file is enough, as presence counts and not content.
    test::write_file(data.path(names::k_beta_marker), "");
    EXPECT_TRUE(data.has_marker(names::k_beta_marker));

    // A directory with the marker's name does not count as the marker.
    std::filesystem::create_directory(data.path(names::k_skin_admin_marker));
    EXPECT_FALSE(data.has_marker(names::k_skin_admin_marker));
}

TEST(LocalData, AdminCodeMustEqualTheFirstLineExactly) {
    struct Case {
        std::optional<std::string> file;  // nullopt: no ADMIN.txt
        std::string configured;
        bool matches;
    };
    // The line end is not part of the compared text, so "code\r\n" matches "code", but a trailing
    // space or a different case does not. Only the first line counts: "code" on the second line is
    // refused.
    const Case cases[] = {
        {std::nullopt, "code", false},
        {"", "code", false},
        {"code", "code", true},
        {"code\r\n", "code", true},
        {"code\r\nsecond line\r\n", "code", true},
        {"code \r\n", "code", false},
        {"Code\r\n", "code", false},
        {"\r\ncode\r\n", "code", false},
        {"second\r\ncode\r\n", "code", false},
        // No configured code opens admin mode to nobody, not even to an empty first line.
        {"\r\n", "", false},
        {"", "", false},
        {"code\r\n", "", false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const LocalData data(dir.path());
        // Without a value nothing is written, which keeps "no file" apart from "empty file".
        if (c.file) {
            test::write_file(data.path(names::k_admin_marker), *c.file);
        }
        EXPECT_EQ(data.admin_code_matches(c.configured), c.matches)
            << (c.file ? *c.file : "(no file)") << " / '" << c.configured << "'";
    }
}

TEST(LocalData, PathsAreRelativeToTheFolder) {
    const LocalData data("/data/Vorlix_New");
    // Both separators must give the same path, even on a platform where a backslash is an ordinary
    // character in file names.
    for (const char* name : {"OPT/Profile.txt", "OPT\\Profile.txt"}) {
        EXPECT_EQ(data.path(name), std::filesystem::path("/data/Vorlix_New/OPT/Profile.txt"));
    }
    EXPECT_EQ(data.path(names::k_local_settings),
              std::filesystem::path("/data/Vorlix_New/settings_local.txt"));
}

}  // namespace
}  // namespace vorlix
