/*
 * Checks the file helpers on real files below a temporary folder, from questions about a single
 * path to copying, listing, moving and deleting whole trees. Copying, masks, sorting and list
 * entries treat names without regard to case. list_files and to_list_entry work as a pair: the
 * first appends full paths to a vector, the second turns one of them into a backslash entry
 * relative to the cache. Questions about a missing path are answered with a value, while a copy or
 * move from one throws an Error.
 */
#include "core/file_ops.h"

#include "platform/error.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

TEST(FileOps, LocalFileSize) {
    test::TempDir dir;
    test::write_file(dir / "five", "12345");
    test::write_file(dir / "empty", "");
    fs::create_symlink(dir / "five", dir / "link");
    EXPECT_EQ(local_file_size(dir / "five"), 5);
    EXPECT_EQ(local_file_size(dir / "empty"), 0);
    EXPECT_EQ(local_file_size(dir / "link"), 5);
    // -1 keeps a missing file apart from an empty one, which gives 0. A folder gives -1 too, while
    // the link above reports the size of its target.
    EXPECT_EQ(local_file_size(dir / "missing"), -1);
    EXPECT_EQ(local_file_size(dir.path()), -1);
}

// A dangling link still takes its name, so nothing may be moved or created over it unseen; the
// kind checks follow links.
TEST(FileOps, ChecksOfWhatIsAtAPath) {
    test::TempDir dir;
    test::write_file(dir / "file", "x");
    fs::create_directories(dir / "folder");
    fs::create_symlink(dir / "file", dir / "file_link");
    fs::create_symlink(dir / "folder", dir / "folder_link");
    fs::create_symlink(dir / "gone", dir / "dangling_link");
    struct Case {
        const char* name;
        bool exists;
        bool folder;
        bool file;
    };
    // The last row goes through a plain file as if it were a folder; the checks have to answer
    // false there instead of throwing.
    const Case cases[] = {
        {"file", true, false, true},           {"folder", true, true, false},
        {"file_link", true, false, true},      {"folder_link", true, true, false},
        {"dangling_link", true, false, false}, {"missing", false, false, false},
        {"file/below", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(path_exists(dir / c.name), c.exists);
        EXPECT_EQ(is_folder(dir / c.name), c.folder);
        EXPECT_EQ(is_file(dir / c.name), c.file);
    }
}

TEST(FileOps, CreateFolderMakesTheParentsAndNamesTheBlockingFile) {
    test::TempDir dir;
    create_folder(dir / "a/b/c");
    create_folder(dir / "a/b/c");
    EXPECT_TRUE(is_folder(dir / "a/b/c"));
    test::write_file(dir / "plain", "x");
    try {
        create_folder(dir / "plain/sub");
        FAIL() << "a folder below a file was created";
    } catch (const Error& error) {
        // rfind with position 0 can match at the beginning only, so this tests for a prefix and
        // leaves the reason after the colon open.
        EXPECT_EQ(std::string(error.what())
                      .rfind("cannot create folder " + (dir / "plain/sub").string() + ": ", 0),
                  0u)
            << error.what();
    }
}

TEST(FileOps, CopyTreeMergesWithoutCaseTwinsAndOverwrites) {
    test::TempDir dir;
    const fs::path cache = dir / "FILES/512/mods";
    test::write_file(cache / "1.0/a.wotmod", "new");
    test::write_file(cache / "1.0/sub/x.txt", "x");
    const fs::path game_mods = dir / "game/mods";
    // These names differ from the source in case alone. A copy by exact name would leave a.wotmod
    // beside A.WOTMOD and sub beside SUB.
    test::write_file(game_mods / "1.0/A.WOTMOD", "old");
    test::write_file(game_mods / "1.0/keep.txt", "keep");
    fs::create_directories(game_mods / "1.0/SUB");

    copy_tree(cache, game_mods);

    // The target's spelling stays and the source's content replaces the old one: A.WOTMOD keeps
    // its name but reads "new", and x.txt lands in the existing SUB.
    EXPECT_EQ(test::tree_entries(game_mods),
              (std::vector<std::string>{"1.0", "1.0/A.WOTMOD", "1.0/SUB", "1.0/SUB/x.txt",
                                        "1.0/keep.txt"}));
    EXPECT_EQ(test::read_file(game_mods / "1.0/A.WOTMOD"), "new");
    EXPECT_EQ(test::read_file(game_mods / "1.0/keep.txt"), "keep");
}

TEST(FileOps, CopyTreeCreatesTheTargetAndReportsFailuresWithThePath) {
    test::TempDir dir;
    test::write_file(dir / "from/a/b.txt", "b");
    copy_tree(dir / "from", dir / "to/deep");
    EXPECT_EQ(test::read_file(dir / "to/deep/a/b.txt"), "b");

    // The target exists by now, so the absent source alone causes the error.
    EXPECT_THROW(copy_tree(dir / "absent", dir / "to"), Error);
    // A folder where the copy needs to put a file.
    fs::create_directories(dir / "blocked/a/b.txt");
    try {
        copy_tree(dir / "from", dir / "blocked");
        FAIL();
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find((dir / "blocked/a/b.txt").string()),
                  std::string::npos)
            << error.what();
    }
}

TEST(FileOps, ListFilesGivesFilesThenSubfoldersInNameOrder) {
    test::TempDir dir;
    const fs::path cache = dir / "FILES/512";
    for (const char* name : {"b.txt", "A.txt", "c/z.txt", "B/y.txt", "B/a/x.txt", "B/w.TXT"}) {
        test::write_file(cache / "mods" / name, "");
    }
    std::vector<std::string> files;
    list_files(cache / "mods", files, true, "*");
    std::vector<std::string> entries;
    for (const std::string& file : files) {
        entries.push_back(to_list_entry(cache, file));
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"\\mods\\A.txt", "\\mods\\b.txt",
                                                 "\\mods\\B\\w.TXT", "\\mods\\B\\y.txt",
                                                 "\\mods\\B\\a\\x.txt", "\\mods\\c\\z.txt"}));
    EXPECT_EQ(files.front(), (cache / "mods" / "A.txt").string());
}

TEST(FileOps, ListFilesOfAModCacheGivesInstalledFilesEntries) {
    test::TempDir dir;
    const fs::path cache = dir / "FILES/512";
    test::write_file(cache / "mods/1.10.0.4/a.wotmod", "a");
    test::write_file(cache / "res_mods/1.10.0.4/b.xml", "b");
    std::vector<std::string> entries;
    for (const char* part : {"mods", "res_mods"}) {
        // list_files appends, so a vector shared by both parts would bring the mods entries in
        // twice.
        std::vector<std::string> files;
        list_files(cache / part, files, true, "*");
        for (const std::string& file : files) {
            entries.push_back(to_list_entry(cache, file));
        }
    }
    EXPECT_EQ(entries, (std::vector<std::string>{"\\mods\\1.10.0.4\\a.wotmod",
                                                 "\\res_mods\\1.10.0.4\\b.xml"}));
}

TEST(FileOps, ListFilesMasksAndRecursion) {
    test::TempDir dir;
    for (const char* name : {"a.wotmod", "B.WOTMOD", "c.xml", "noext", "sub/d.wotmod"}) {
        test::write_file(dir / name, "");
    }
    // A linked folder must not be entered: otherwise the *.wotmod row would find d.wotmod a second
    // time, as linked_folder/d.wotmod.
    fs::create_symlink(dir / "sub", dir / "linked_folder");
    struct Case {
        const char* mask;
        bool recurse;
        std::vector<std::string> names;
    };
    // Masks ignore case, and *.* also matches noext, which has no dot. The order ignores case as
    // well: by byte value B.WOTMOD would come before a.wotmod.
    const Case cases[] = {
        {"*", false, {"a.wotmod", "B.WOTMOD", "c.xml", "noext"}},
        {"*.*", false, {"a.wotmod", "B.WOTMOD", "c.xml", "noext"}},
        {"*.wotmod", true, {"a.wotmod", "B.WOTMOD", "sub/d.wotmod"}},
        {"?.XML", true, {"c.xml"}},
        {"*.txt", true, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> files;
        list_files(dir.path(), files, c.recurse, c.mask);
        std::vector<std::string> names;
        for (const std::string& file : files) {
            names.push_back(fs::path(file).lexically_relative(dir.path()).string());
        }
        EXPECT_EQ(names, c.names) << c.mask;
    }
    std::vector<std::string> files{"kept"};
    // An absent folder adds nothing, raises no error and leaves the earlier contents of the vector
    // in place.
    list_files(dir / "absent", files, true, "*");
    EXPECT_EQ(files, std::vector<std::string>{"kept"});
}

TEST(FileOps, ListEntryPrefixIgnoresCaseAndTrailingSeparators) {
    EXPECT_EQ(to_list_entry("/data/FILES/512/", "/data/files/512/res_mods/1.0/b.xml"),
              "\\res_mods\\1.0\\b.xml");
    // A path outside the cache has no entry, and the cache folder itself would leave an empty one;
    // both throw.
    EXPECT_THROW(to_list_entry("/data/FILES/512", "/data/FILES/513/mods/a"), Error);
    EXPECT_THROW(to_list_entry("/data/FILES/512", "/data/FILES/512"), Error);
}

TEST(FileOps, MoveAndDelete) {
    test::TempDir dir;
    test::write_file(dir / "tree/a/b.txt", "b");
    test::write_file(dir / "file.txt", "f");
    test::write_file(dir / "old.txt", "old");

    move_path(dir / "tree", dir / "moved");
    // The target exists here and is replaced by the moved file.
    move_path(dir / "file.txt", dir / "old.txt");
    EXPECT_EQ(test::read_file(dir / "moved/a/b.txt"), "b");
    EXPECT_EQ(test::read_file(dir / "old.txt"), "f");
    EXPECT_FALSE(fs::exists(dir / "tree"));
    EXPECT_THROW(move_path(dir / "absent", dir / "x"), Error);

    // The result tells whether there was a file to delete. A folder is refused with an Error, not
    // removed.
    EXPECT_TRUE(delete_file_if_exists(dir / "old.txt"));
    EXPECT_FALSE(delete_file_if_exists(dir / "old.txt"));
    EXPECT_THROW(delete_file_if_exists(dir / "moved"), Error);

    delete_tree(dir / "moved");
    // The second call finds nothing and must not throw, so a deletion can be repeated.
    delete_tree(dir / "moved");
    EXPECT_FALSE(fs::exists(dir / "moved"));
}

TEST(FileOps, DeleteTreeRemovesALinkNotItsTarget) {
    test::TempDir dir;
    test::write_file(dir / "outside/keep.txt", "k");
    fs::create_directories(dir / "tree");
    fs::create_directory_symlink(dir / "outside", dir / "tree/link");
    // Following the link would delete keep.txt, which lies outside the tree; just the link goes
    // with the tree.
    delete_tree(dir / "tree");
    EXPECT_FALSE(fs::exists(dir / "tree"));
    EXPECT_EQ(test::read_file(dir / "outside/keep.txt"), "k");
}

}  // namespace
}  // namespace vorlix
