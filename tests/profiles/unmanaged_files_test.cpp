#include "profiles/unmanaged_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class UnmanagedFilesTest : public ::testing::Test {
protected:
    UnmanagedFilesTest() {
        fs::create_directories(m_data.folder());
        // Lists of two profiles; an entry that leaves the game folder counts for nothing.
        test::write_file(m_data.folder() / "inf_active/Main/101.txt",
                         "\\mods\\1.0\\A.wotmod\r\n..\\..\\outside.txt\r\n");
        test::write_file(m_data.folder() / "inf_active/Other/sub/7.txt",
                         "res_mods/1.0/gui/b.xml\r\n");
        test::write_file(m_game / "mods/1.0/a.wotmod", "a");
        test::write_file(m_game / "res_mods/1.0/gui/b.xml", "b");
    }

    std::tm minute() const {
        std::tm time{};
        time.tm_year = 126;
        time.tm_mon = 11;
        time.tm_mday = 31;
        time.tm_hour = 9;
        time.tm_min = 54;
        return time;
    }

    test::TempDir m_temp;
    LocalData m_data{m_temp / "data"};
    fs::path m_game = m_temp / "game";
};

TEST_F(UnmanagedFilesTest, FilesNoListRecordsMoveIntoADatedFolderKeepingTheirPaths) {
    test::write_file(m_game / "mods/1.0/mine.wotmod", "mine");
    test::write_file(m_game / "res_mods/1.0/deep/x.txt", "x");
    // The game reads a letter-case twin as well, so a reset would empty it too.
    test::write_file(m_game / "Res_Mods/1.0/twin.txt", "twin");
    // An installed skin has no list: Fav.skin records it.
    test::write_file(m_data.folder() / "Fav.skin", "Blue Tiger\r\n");
    test::write_file(m_game / "mods/1.0/Blue Tiger.wotmod", "skin");

    const MovedAside moved = move_unmanaged_files(m_game, m_data, "1.0", minute());

    EXPECT_EQ(moved.folder, m_data.folder() / "unmanaged/2026-12-31_0954");
    EXPECT_TRUE(moved.first_time);
    EXPECT_THAT(moved.files, ElementsAre("mods/1.0/mine.wotmod", "Res_Mods/1.0/twin.txt",
                                         "res_mods/1.0/deep/x.txt"));
    EXPECT_EQ(test::read_file(moved.folder / "mods/1.0/mine.wotmod"), "mine");
    EXPECT_EQ(test::read_file(moved.folder / "res_mods/1.0/deep/x.txt"), "x");
    EXPECT_FALSE(fs::exists(m_game / "mods/1.0/mine.wotmod"));
    // Recorded files stay, found in another letter case.
    EXPECT_TRUE(fs::exists(m_game / "mods/1.0/a.wotmod"));
    EXPECT_TRUE(fs::exists(m_game / "res_mods/1.0/gui/b.xml"));
    EXPECT_TRUE(fs::exists(m_game / "mods/1.0/Blue Tiger.wotmod"));

    // A second reset in the same minute gets a folder of its own.
    test::write_file(m_game / "mods/1.0/again.wotmod", "again");
    const MovedAside second = move_unmanaged_files(m_game, m_data, "1.0", minute());
    EXPECT_EQ(second.folder, m_data.folder() / "unmanaged/2026-12-31_0954_2");
    EXPECT_FALSE(second.first_time);
}

TEST_F(UnmanagedFilesTest, NothingToMoveLeavesNoFolder) {
    const MovedAside moved = move_unmanaged_files(m_game, m_data, "1.0", minute());
    EXPECT_TRUE(moved.folder.empty());
    EXPECT_THAT(moved.files, IsEmpty());
    EXPECT_FALSE(fs::exists(m_data.folder() / "unmanaged"));
}

}  // namespace
}  // namespace vorlix
