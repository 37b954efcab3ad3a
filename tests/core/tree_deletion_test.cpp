#include "core/tree_deletion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// A tree as mods leave it, with links into a folder beside it that must survive the deletion.
void make_mod_tree(const fs::path& root, const fs::path& outside) {
    test::write_file(outside / "keep.txt", "outside");
    test::write_file(root / "top.txt", "top");
    for (int mod = 0; mod < 12; ++mod) {
        const std::string name = "mod" + std::to_string(mod);
        test::write_file(root / "1.0" / "gui" / name / "a" / "deep.xml", name);
        test::write_file(root / "1.0" / "gui" / name / "file.xml", name);
        test::write_file(root / "1.0" / (name + ".wotmod"), name);
    }
    // More files in one folder than one task deletes.
    for (int file = 0; file < 150; ++file) {
        test::write_file(root / "1.0" / ("packed" + std::to_string(file) + ".wotmod"), "packed");
    }
    fs::create_directories(root / "empty");
    fs::create_directory_symlink(outside, root / "1.0" / "gui" / "linked_folder");
    fs::create_symlink(outside / "keep.txt", root / "1.0" / "linked_file.txt");
}

TEST(TreeDeletion, DeletesTheWholeTreeAndNothingALinkPointsTo) {
    for (const std::size_t workers : {1, 2, 8}) {
        SCOPED_TRACE(workers);
        test::TempDir dir;
        make_mod_tree(dir / "mods", dir / "outside");

        delete_tree_on_workers(dir / "mods", workers);

        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "mods")));
        EXPECT_EQ(test::read_file(dir / "outside/keep.txt"), "outside");
    }
}

TEST(TreeDeletion, LinkOrFileInPlaceOfTheFolderIsRemovedNotFollowed) {
    for (const std::size_t workers : {1, 8}) {
        SCOPED_TRACE(workers);
        test::TempDir dir;
        test::write_file(dir / "outside/keep.txt", "outside");
        fs::create_directory_symlink(dir / "outside", dir / "mods");
        test::write_file(dir / "res_mods", "a file");

        delete_tree_on_workers(dir / "mods", workers);
        delete_tree_on_workers(dir / "res_mods", workers);
        delete_tree_on_workers(dir / "missing", workers);

        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "mods")));
        EXPECT_FALSE(fs::exists(dir / "res_mods"));
        EXPECT_EQ(test::read_file(dir / "outside/keep.txt"), "outside");
    }
}

}  // namespace
}  // namespace vorlix
