/*
 * Checks how catalog and choices texts are read and how the two are combined into the groups a
 * user sees. Most inputs come from the builder; find_mod_block cuts out one mod, find_option one
 * option of it, and OptionBlock reads that option's items and actions. The model tests join such a
 * catalog with saved choices through load_mod_options, and one of them writes the result back.
 * Tests that need files make a TempDir of their own, so they share no state.
 */
#include "mods/option_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "mods/mod_options_model.h"
#include "mods/option_choices.h"
#include "option_catalog_builder.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

TEST(OptionCatalog, FindsModAndOptionBlocksByTheirMarkersWithoutCase) {
    // Mod 7 also has an option 1, in the other mode, so an option taken from the wrong mod's block
    // shows up below.
    TextList catalog = test::mod_block_lines("7", {{1, "FR", {{"Seven", {"a", "b"}}}}});
    const TextList other = {
        "//mod_id:512_begin", "//OPTION_ID:1_begin", "2", "Clock", "SR", "Option1", "Off",
        "//option_id:1_END",  "//Mod_Id:512_End"};
    catalog.insert(catalog.end(), other.begin(), other.end());
    catalog.push_back("//MOD_ID:99_BEGIN");  // no END line

    const std::optional<TextList> block = find_mod_block(catalog, "512");
    ASSERT_TRUE(block);
    EXPECT_EQ(*block, other);
    EXPECT_FALSE(find_mod_block(catalog, "99"));
    // The beginning of an id must not match: 51 is the start of 512.
    EXPECT_FALSE(find_mod_block(catalog, "51"));

    const std::optional<OptionBlock> option = find_option(*block, 1);
    ASSERT_TRUE(option);
    EXPECT_EQ(option->default_choice(), "2");
    EXPECT_EQ(option->caption(), "Clock");
    EXPECT_EQ(option->mode(), OptionMode::string_replace);
    EXPECT_FALSE(find_option(*block, 2));
    EXPECT_EQ(find_option(*find_mod_block(catalog, "7"), 1)->mode(), OptionMode::file_replace);
}

TEST(OptionCatalog, ModeWordsAndItemLinesMatchExactly) {
    // Markers ignore case but mode words do not: lower-case sr, and FR with a trailing space, both
    // give unknown.
    const TextList block = test::mod_block_lines(
        "1", {{1, "sr", {{"First \xC3\xA4", {}}, {"Second", {}}}}, {2, "FR ", {}}});
    const OptionBlock option = *find_option(block, 1);
    EXPECT_EQ(option.mode(), OptionMode::unknown);
    EXPECT_EQ(find_option(block, 2)->mode(), OptionMode::unknown);
    EXPECT_EQ(option.item_captions(), (std::vector<std::string>{"First \xC3\xA4", "Second"}));

    TextList lowered = block;
    // Only the marker line of the second item changes, so that item is no longer recognised while
    // the first still is.
    std::replace(lowered.begin(), lowered.end(), std::string("Option2"), std::string("option2"));
    const OptionBlock lowered_option = *find_option(lowered, 1);
    EXPECT_EQ(lowered_option.item_captions(), (std::vector<std::string>{"First \xC3\xA4"}));
    EXPECT_FALSE(lowered_option.find_item(2));
    EXPECT_EQ(lowered_option.find_item(1), 4U);
}

TEST(OptionCatalog, ActionsReadOnIntoTheNextItemButNotPastTheOptionEnd) {
    const TextList sr = test::mod_block_lines(
        "1", {{1, "SR", {{"One", {"f1", "l1", "r1"}}, {"Two", {"f2", "l2", "r2"}}}}});
    const OptionBlock sr_option = *find_option(sr, 1);
    const std::vector<LineReplacement> first = sr_option.line_replacements(*sr_option.find_item(1));
    // After the caption One come f1 l1 r1, then Option2 Two f2, then l2 r2. The first six lines
    // make two triples; the remaining two are cut short by the END line and dropped.
    ASSERT_EQ(first.size(), 2U);
    EXPECT_EQ(first[0].file, "f1");
    EXPECT_EQ(first[0].line, "l1");
    EXPECT_EQ(first[0].replacement, "r1");
    EXPECT_EQ(first[1].file, "Option2");
    EXPECT_EQ(first[1].line, "Two");
    EXPECT_EQ(first[1].replacement, "f2");
    const std::vector<LineReplacement> second =
        sr_option.line_replacements(*sr_option.find_item(2));
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(second[0].file, "f2");

    std::vector<std::string> five_pairs;
    // Six pairs go in. With the next item's marker and caption, and that item's own pair, eight
    // are within reach, but file_copies stops at five, so s5 is left out.
    for (int i = 0; i < 6; ++i) {
        five_pairs.push_back("s" + std::to_string(i));
        five_pairs.push_back("d" + std::to_string(i));
    }
    const TextList fr =
        test::mod_block_lines("1", {{1, "FR", {{"Many", five_pairs}, {"Last", {"s", "d"}}}}});
    const OptionBlock fr_option = *find_option(fr, 1);
    const std::vector<FileCopy> copies = fr_option.file_copies(*fr_option.find_item(1));
    ASSERT_EQ(copies.size(), 5U);
    EXPECT_EQ(copies[4].source, "s4");
    EXPECT_EQ(copies[4].destination, "d4");
    const std::vector<FileCopy> last = fr_option.file_copies(*fr_option.find_item(2));
    ASSERT_EQ(last.size(), 1U);
    EXPECT_EQ(last[0].source, "s");
}

TEST(OptionCatalog, XvmPagesAreFilesBesideTheCatalog) {
    test::TempDir dir;
    const LocalData data(dir.path());
    EXPECT_FALSE(has_xvm_pages(data, "512"));
    // A second page alone does not count; the file of page 1 decides whether the mod has pages.
    test::write_file(dir / "512_XVM_2.txt", "Second\r\n");
    EXPECT_FALSE(has_xvm_pages(data, "512"));
    // The first line is the page's caption and the rest its catalog. With no options given, the
    // block is just its BEGIN and END lines.
    test::write_file(dir / "512_XVM_1.txt", "Colours\r\n" + test::catalog_text("512", {}));
    EXPECT_TRUE(has_xvm_pages(data, "512"));

    const XvmPage page = load_xvm_page(xvm_page_path(data, "512", 1));
    EXPECT_EQ(page.caption, "Colours");
    EXPECT_TRUE(find_mod_block(page.catalog, "512"));
    // The choices file has the same name as the page but lies under OPT. Page 3 has no file here,
    // so the path is built without needing one.
    EXPECT_EQ(xvm_choices_path(data, "512", 3), dir / "OPT" / "512_XVM_3.txt");
}

TEST(OptionChoices, ReadsTheChoicesOfTheModsBlockOnly) {
    // Mod 7 sets option 1 to 5, and option 2 with choice 4 is added after the END line of 512.
    // Neither may reach the choices read for 512.
    TextList file = split_lines(test::choices_text("7", {{1, "5"}}) +
                                test::choices_text("512", {{3, "2"}, {1, "-1"}, {10, ""}}));
    file.push_back("//Option_ID:2");
    file.push_back("4");

    const std::optional<ModChoices> choices = read_mod_choices(file, "512");
    ASSERT_TRUE(choices);
    // Option n sits at index n - 1, so option 3 is at 2 and option 10 at 9. An option that is not
    // mentioned reads as empty text, just like option 10 with its empty line.
    EXPECT_EQ((*choices)[0], "-1");
    EXPECT_EQ((*choices)[1], "");
    EXPECT_EQ((*choices)[2], "2");
    EXPECT_EQ((*choices)[9], "");
    EXPECT_FALSE(read_mod_choices(file, "8"));
    // A block without its END line counts as no block.
    EXPECT_FALSE(read_mod_choices({"//MOD_ID:8_BEGIN", "//Option_ID:1", "0"}, "8"));
}

TEST(OptionChoices, ParsesDecimalChoicesOnly) {
    // One sign is accepted, plus or minus, but no blanks, no fraction and no second sign. The last
    // case is made of digits only and fails because the number does not fit an int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"9", 9},
        {"-1", -1},
        {"+2", 2},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"x", std::nullopt},
        {"1.0", std::nullopt},
        {"+-1", std::nullopt},
        {"-", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parse_choice(text), expected) << text;
    }
}

TEST(OptionChoices, SavingReplacesTheModsBlockAtTheEnd) {
    test::TempDir dir;
    const std::filesystem::path file = dir / "Main.txt";
    save_mod_choices(file, "512", {{1, 0}});
    // Mod 7's block now follows that of 512, so the next save has to move 512 behind it.
    test::write_file(file, test::read_file(file) + test::choices_text("7", {{1, "3"}}));

    // The old block of 512 goes from the top and the new one is written after mod 7. Its options
    // come out in rising order although they are given as 3, then 1.
    save_mod_choices(file, "512", {{3, -1}, {1, 2}});
    EXPECT_EQ(test::read_file(file), test::choices_text("7", {{1, "3"}}) +
                                         test::choices_text("512", {{1, "2"}, {3, "-1"}}));

    create_empty_choices_file(file);
    EXPECT_EQ(test::read_file(file), "");
}

TEST(ModOptionsModel, GroupsShowDefaultsUnlessTheProfileSavedAChoice) {
    test::TempDir dir;
    const LocalData data(dir.path());
    // Each option stands for one case: 1 has no saved choice, 2 has one, 3 has no items, 4 has a
    // default beyond its items, and 5 has a saved choice that is not a number.
    const TextList catalog =
        test::mod_block_lines("512", {{1, "SR", {{"A", {}}, {"B", {}}, {"C", {}}}, "1", "Letters"},
                                      {2,
                                       "FR",
                                       {{"Gr\xC3\xBC"
                                         "n",
                                         {}},
                                        {"bad \xFF", {}}},
                                       "0",
                                       "Farbe \xE4"},
                                      {3, "SR", {}, "0", "No items"},
                                      {4, "SR", {{"Only", {}}}, "7", "Out of range"},
                                      {5, "SR", {{"X", {}}, {"Y", {}}}, "0", "Damaged choice"}});
    const TextList choices =
        split_lines(test::choices_text("512", {{2, "1"}, {4, "0"}, {5, "abc"}}));

    const ModOptionsModel model = load_mod_options(data, catalog, choices, "512");
    EXPECT_TRUE(model.has_options);
    EXPECT_TRUE(model.pages.empty());
    ASSERT_EQ(model.groups.size(), 4U);
    EXPECT_EQ(model.groups[0].number, 1);
    EXPECT_EQ(model.groups[0].caption, "Letters");
    EXPECT_EQ(model.groups[0].default_choice, 1);
    EXPECT_EQ(model.groups[0].selected, 1);
    EXPECT_EQ(model.groups[1].caption, "Farbe \xE4");
    // The stray byte FF in an item becomes U+FFFD, the bytes EF BF BD, while the caption above
    // keeps its stray byte E4 unchanged.
    EXPECT_EQ(model.groups[1].items, (std::vector<std::string>{"Gr\xC3\xBCn", "bad \xEF\xBF\xBD"}));
    EXPECT_EQ(model.groups[1].selected, 1);
    EXPECT_EQ(model.groups[2].number, 4);
    // A default of 7 with a single item turns into -1, meaning no default. The saved 0 is in range
    // and is selected.
    EXPECT_EQ(model.groups[2].default_choice, -1);
    EXPECT_EQ(model.groups[2].selected, 0);
    // The saved abc cannot be parsed, so the selection falls back to the default 0.
    EXPECT_EQ(model.groups[3].selected, 0);

    EXPECT_FALSE(load_mod_options(data, catalog, choices, "7").has_options);

    const std::filesystem::path file = dir / "OPT" / "Main.txt";
    std::filesystem::create_directories(file.parent_path());
    save_option_groups(file, "512", model.groups);
    // Saving writes what is selected, not what was stored: option 1 gets its default spelled out,
    // option 5 gets 0 in place of abc, and option 3 is absent because it has no group.
    EXPECT_EQ(test::read_file(file),
              test::choices_text("512", {{1, "1"}, {2, "1"}, {4, "0"}, {5, "0"}}));
}

TEST(ModOptionsModel, XvmModsShowTheirPagesWithThePageChoices) {
    test::TempDir dir;
    const LocalData data(dir.path());
    const std::string page_catalog =
        test::catalog_text("512", {{1, "SR", {{"Off", {}}, {"On", {}}}, "0", "Clock"}});
    test::write_file(dir / "512_XVM_1.txt", "Page one\r\n" + page_catalog);
    test::write_file(dir / "512_XVM_3.txt", "Page three\r\n" + page_catalog);
    test::write_file(dir / "OPT" / "512_XVM_3.txt", test::choices_text("512", {{1, "1"}}));
    // This option of the main catalog must not show up: when a mod has pages, the model's own
    // groups stay empty.
    const TextList main_catalog = test::mod_block_lines("512", {{1, "SR", {{"Main", {}}}}});

    const ModOptionsModel model = load_mod_options(data, main_catalog, {}, "512");
    EXPECT_TRUE(model.has_options);
    EXPECT_TRUE(model.groups.empty());
    ASSERT_EQ(model.pages.size(), 2U);
    EXPECT_EQ(model.pages[0].number, 1);
    EXPECT_EQ(model.pages[0].caption, "Page one");
    ASSERT_EQ(model.pages[0].groups.size(), 1U);
    // Page 1 has no choices file, so its default 0 is selected.
    EXPECT_EQ(model.pages[0].groups[0].selected, 0);
    // Page 2 does not exist. The list closes the gap, so page 3 is at index 1, but it keeps the
    // number 3 that its file names use.
    EXPECT_EQ(model.pages[1].number, 3);
    EXPECT_EQ(model.pages[1].caption, "Page three");
    EXPECT_EQ(model.pages[1].groups[0].items, (std::vector<std::string>{"Off", "On"}));
    EXPECT_EQ(model.pages[1].groups[0].selected, 1);
}

}  // namespace
}  // namespace vorlix
