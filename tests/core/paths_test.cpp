/*
 * Checks how relative names, written with either slash and in any letter case, become paths under
 * a base folder. Joining works on the text alone, while resolving follows the spelling found on
 * disk. PathResolver also remembers folder listings and the names it has handed out, so it must be
 * told about outside changes. A separate textual check refuses names that could leave the base
 * before they are resolved.
 */
#include "core/paths.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

TEST(Paths, JoinAcceptsEitherSeparatorAndIgnoresEmptyComponents) {
    const fs::path base = "/base";
    const fs::path expected = "/base/mods/1.0/a.wotmod";
    // A leading separator counts as an empty component, so the name stays below the base instead
    // of replacing it as an absolute path. A "." component is dropped too.
    for (const char* relative : {"\\mods\\1.0\\a.wotmod", "mods/1.0/a.wotmod",
                                 "mods\\\\1.0//a.wotmod\\", "./mods/./1.0\\a.wotmod"}) {
        EXPECT_EQ(join_path(base, relative), expected) << relative;
    }
    // Has to be "/base" without a trailing slash, because std::filesystem::path compares "/base"
    // and "/base/" as different.
    EXPECT_EQ(join_path(base, ""), base);
}

TEST(Paths, ResolveTakesTheOnDiskSpellingOfExistingComponents) {
    test::TempDir dir;
    fs::create_directories(dir / "FILES/512/Mods");
    // The first three components exist and take their disk spelling; "1.0" and "a.txt" do not, and
    // stay as requested.
    EXPECT_EQ(resolve_path(dir.path(), "Files\\512\\mods\\1.0\\a.txt"),
              dir.path() / "FILES/512/Mods/1.0/a.txt");
    // Once "new" is not found, the rest is kept as written; the FILES folder in the root has no
    // say one level down.
    EXPECT_EQ(resolve_path(dir.path(), "new/Files"), dir.path() / "new/Files");
}

TEST(Paths, ResolvePrefersTheExactSpellingElseTheFirstInOrder) {
    test::TempDir dir;
    // Needs a case-sensitive file system, where these are three separate folders.
    for (const char* name : {"data", "Data", "DATA"}) {
        fs::create_directory(dir / name);
    }
    EXPECT_EQ(resolve_path(dir.path(), "Data"), dir.path() / "Data");
    // With no exact match, the first name in byte order wins; capitals sort before small letters,
    // so "DATA" precedes "Data" and "data".
    EXPECT_EQ(resolve_path(dir.path(), "dAtA"), dir.path() / "DATA");
}

TEST(Paths, ResolverMergesNamesItHasHandedOutInAnotherCase) {
    test::TempDir dir;
    PathResolver resolver(dir.path());
    EXPECT_EQ(resolver.resolve("Files/a.txt"), dir.path() / "Files/a.txt");
    // Nothing was created on disk: "Files" is known only from the call before. Without that
    // memory, one batch of files would be spread over two folders.
    EXPECT_EQ(resolver.resolve("FILES\\b.txt"), dir.path() / "Files/b.txt");
}

TEST(Paths, ConfinementRefusesEscapingNames) {
    struct Case {
        const char* name;
        bool strict;
        bool base_rooted;
    };
    // The policies differ only on a single leading separator, which base_rooted accepts. A ".." is
    // refused as a whole component, even where "mods\..\x" would stay inside, while "a..b" and
    // "..c" are ordinary names. Names that mean the base itself, a colon anywhere, a double
    // leading separator and control characters are refused under both.
    const Case cases[] = {
        {"mods/1.0/a.wotmod", true, true},
        {"mods\\1.0\\a.wotmod", true, true},
        {"a..b/..c", true, true},
        {"\\mods\\1.0\\a.wotmod", false, true},
        {"/mods/a", false, true},
        {"", false, false},
        {"\\", false, false},
        {"./.", false, false},
        {"..", false, false},
        {"mods/../..", false, false},
        {"\\..\\x", false, false},
        {"mods\\..\\x", false, false},
        {"C:\\x", false, false},
        {"C:x", false, false},
        {"a:b", false, false},
        {"\\\\server\\share\\x", false, false},
        {"\\\\?\\C:\\x", false, false},
        {"//server/x", false, false},
        {"a\x01z", false, false},
        {"a\nb", false, false},
        {"a\x7F", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_confined_relative_path(c.name, PathPolicy::strict), c.strict) << c.name;
        EXPECT_EQ(is_confined_relative_path(c.name, PathPolicy::base_rooted), c.base_rooted)
            << c.name;
    }
}

TEST(Paths, ConfinedPathResolvesOnlyConfinedNames) {
    test::TempDir dir;
    fs::create_directories(dir / "MODS");
    EXPECT_EQ(confined_path(dir.path(), "\\mods\\1.0\\a.wotmod", PathPolicy::base_rooted),
              dir.path() / "MODS/1.0/a.wotmod");
    EXPECT_EQ(confined_path(dir.path(), "\\mods\\a", PathPolicy::strict), std::nullopt);
    EXPECT_EQ(confined_path(dir.path(), "mods/../../x", PathPolicy::base_rooted), std::nullopt);
}

// A resolver kept across several operations: what it was told about, and what it must not make up.
TEST(Paths, KeptResolverFollowsDeletionsAndRereadsForgottenFolders) {
    test::TempDir dir;
    test::write_file(dir / "Res/Gui/A.xml", "a");
    test::write_file(dir / "Res/Gui/Flash/b.swf", "b");
    PathResolver resolver(dir.path());
    // These two lookups load the listings of Res, Gui and Flash into the resolver. The later steps
    // test that memory, hence ASSERT.
    ASSERT_EQ(resolver.resolve("res/gui/a.xml"), dir.path() / "Res/Gui/A.xml");
    ASSERT_EQ(resolver.resolve("res/gui/flash/B.SWF"), dir.path() / "Res/Gui/Flash/b.swf");

    // A deleted file leaves no name behind: a new file takes its own spelling.
    fs::remove(dir / "Res/Gui/A.xml");
    resolver.note_deleted(dir / "Res/Gui/A.xml");
    EXPECT_FALSE(resolver.has_child(dir / "Res/Gui", "a.xml"));
    EXPECT_EQ(resolver.resolve("res/gui/a.XML"), dir.path() / "Res/Gui/a.XML");

    // A deleted folder takes its listings along.
    fs::remove_all(dir / "Res/Gui/Flash");
    resolver.note_deleted(dir / "Res/Gui/Flash");
    EXPECT_EQ(resolver.resolve("res/gui/FLASH/b.swf"), dir.path() / "Res/Gui/FLASH/b.swf");

    // A lookup for a deletion does not invent the folders it did not find.
    EXPECT_EQ(resolver.look_up_confined("\\res\\Old\\x.xml", PathPolicy::base_rooted),
              dir.path() / "Res/Old/x.xml");
    // Had the lookup recorded "Old", this would return "Res/Old/y.xml"; resolve records new names,
    // look_up_confined does not.
    EXPECT_EQ(resolver.resolve("res/OLD/y.xml"), dir.path() / "Res/OLD/y.xml");
    EXPECT_EQ(resolver.look_up_confined("../x", PathPolicy::base_rooted), std::nullopt);

    // Made by someone else: unseen until the folder is forgotten, then found in any case.
    fs::create_directories(dir / "Res/Configs");
    fs::create_directories(dir / "Res/Gui/Maps");
    resolver.forget_folder(dir / "Res/Gui");
    EXPECT_EQ(resolver.resolve("res/gui/maps"), dir.path() / "Res/Gui/Maps");
    // Forgetting a folder covers the listings below it: Configs lies in Res, not directly in the
    // root.
    resolver.forget_folder(dir.path());
    EXPECT_EQ(resolver.resolve("res/configs"), dir.path() / "Res/Configs");
}

TEST(Paths, LexicallyBelow) {
    EXPECT_TRUE(is_lexically_below("/a/b", "/a/b/c"));
    EXPECT_TRUE(is_lexically_below("/a/b/", "/a/b/c/../d"));
    EXPECT_FALSE(is_lexically_below("/a/b", "/a/b"));
    // Dots are worked out before comparing: "/a/b/c/.." is "/a/b" itself, and a folder is not
    // below itself.
    EXPECT_FALSE(is_lexically_below("/a/b", "/a/b/c/.."));
    // Whole components are compared, so a shared text prefix is not enough.
    EXPECT_FALSE(is_lexically_below("/a/b", "/a/bc"));
    EXPECT_FALSE(is_lexically_below("/a/b", "/a/b/../c"));
}

}  // namespace
}  // namespace vorlix
