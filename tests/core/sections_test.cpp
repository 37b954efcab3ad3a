/*
 * Checks the handling of blocks of lines framed by a start and an end marker inside a larger text
 * list. Reading returns the entries between the first pair, replacing drops the old block and
 * writes a new one at the end, and removing only drops it. Most cases concern damaged input, such
 * as missing, reversed or repeated markers, where reading must give nothing and editing must not
 * lose unrelated lines.
 */
#include "core/sections.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

constexpr std::string_view k_start = "//START-DISABLED-MODS";
constexpr std::string_view k_end = "//END-DISABLED-MODS";

TEST(Sections, EntriesLieStrictlyBetweenTheFirstMarkers) {
    struct Case {
        const char* name;
        TextList lines;
        std::vector<std::string> entries;
    };
    // The first start and the first end are located independently of each other, so an end that
    // precedes the first start leaves the section empty even if a complete pair follows. Markers
    // must equal the whole line, including case and blanks; entries are returned with their
    // blanks, and only empty lines are skipped.
    const Case cases[] = {
        {"plain", {"x", "//START-DISABLED-MODS", "1", "2", "//END-DISABLED-MODS", "y"}, {"1", "2"}},
        {"empty entry lines skipped",
         {"//START-DISABLED-MODS", "", "1", "", "//END-DISABLED-MODS"},
         {"1"}},
        {"no entries", {"//START-DISABLED-MODS", "//END-DISABLED-MODS"}, {}},
        {"start missing", {"1", "//END-DISABLED-MODS"}, {}},
        {"end missing", {"//START-DISABLED-MODS", "1"}, {}},
        {"reversed", {"//END-DISABLED-MODS", "1", "//START-DISABLED-MODS"}, {}},
        {"first end before first start, even with a later end",
         {"//END-DISABLED-MODS", "//START-DISABLED-MODS", "1", "//END-DISABLED-MODS"},
         {}},
        {"first pair wins",
         {"//START-DISABLED-MODS", "1", "//END-DISABLED-MODS", "//START-DISABLED-MODS", "2",
          "//END-DISABLED-MODS"},
         {"1"}},
        {"markers match whole lines only",
         {" //START-DISABLED-MODS", "//START-DISABLED-MODS ", "//start-disabled-mods", "1",
          "//END-DISABLED-MODS"},
         {}},
        {"entries keep their blanks",
         {"//START-DISABLED-MODS", " 1 ", "//END-DISABLED-MODS"},
         {" 1 "}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(section_entries(c.lines, k_start, k_end), c.entries) << c.name;
    }
}

TEST(Sections, FindLineTakesTheFirstMatch) {
    const TextList lines{"a", "//MOD_ID:512_BEGIN", "b", "//MOD_ID:512_BEGIN"};
    // The index counts from 0, and the identical line at index 3 is not reached.
    EXPECT_EQ(find_line(lines, "//MOD_ID:512_BEGIN"), 1u);
    EXPECT_EQ(find_line(lines, "a"), 0u);
    EXPECT_EQ(find_line(lines, "//mod_id:512_begin"), std::nullopt);
    EXPECT_EQ(find_line(lines, "//mod_id:512_begin", LineMatch::ignore_case), 1u);
    // Ignoring case still compares whole lines, so the ID 51 does not match the line for 512.
    EXPECT_EQ(find_line(lines, "//MOD_ID:51_BEGIN", LineMatch::ignore_case), std::nullopt);
    // An empty search text is no wildcard: it matches nothing here, as the list has no empty line.
    EXPECT_EQ(find_line(lines, ""), std::nullopt);
    EXPECT_EQ(find_line({}, "a"), std::nullopt);
}

TEST(Sections, ReplaceMovesTheBlockToTheEndAndRemoveDeletesIt) {
    struct Case {
        const char* name;
        TextList lines;
        TextList replaced;  // after replace_block with entries {"7", "8"}
        TextList removed;
    };
    // In each case the replaced list is the removed list plus the new block at the end. Content is
    // deleted only between a start and the end that follows it; a marker without a partner goes
    // alone. In "reversed", both markers vanish but "1" and "2" survive.
    const Case cases[] = {
        {"block in the middle",
         {"a", "//START-DISABLED-MODS", "1", "//END-DISABLED-MODS", "b"},
         {"a", "b", "//START-DISABLED-MODS", "7", "8", "//END-DISABLED-MODS"},
         {"a", "b"}},
        {"no block", {"a"}, {"a", "//START-DISABLED-MODS", "7", "8", "//END-DISABLED-MODS"}, {"a"}},
        // A start without an end: only the marker goes, the lines after it may be anything.
        {"end missing",
         {"a", "//START-DISABLED-MODS", "1", "b"},
         {"a", "1", "b", "//START-DISABLED-MODS", "7", "8", "//END-DISABLED-MODS"},
         {"a", "1", "b"}},
        {"start missing",
         {"a", "1", "//END-DISABLED-MODS", "b"},
         {"a", "1", "b", "//START-DISABLED-MODS", "7", "8", "//END-DISABLED-MODS"},
         {"a", "1", "b"}},
        {"reversed",
         {"//END-DISABLED-MODS", "1", "//START-DISABLED-MODS", "2"},
         {"1", "2", "//START-DISABLED-MODS", "7", "8", "//END-DISABLED-MODS"},
         {"1", "2"}},
        {"an end before a complete block",
         {"//END-DISABLED-MODS", "a", "//START-DISABLED-MODS", "1", "//END-DISABLED-MODS", "b"},
         {"a", "b", "//START-DISABLED-MODS", "7", "8", "//END-DISABLED-MODS"},
         {"a", "b"}},
        {"duplicate blocks all go",
         {"//START-DISABLED-MODS", "1", "//END-DISABLED-MODS", "a", "//START-DISABLED-MODS", "2",
          "//END-DISABLED-MODS"},
         {"a", "//START-DISABLED-MODS", "7", "8", "//END-DISABLED-MODS"},
         {"a"}},
    };
    for (const Case& c : cases) {
        // Both functions edit the list in place, so each starts from its own copy of the case's
        // lines.
        TextList replaced = c.lines;
        replace_block(replaced, k_start, k_end, {"7", "8"});
        EXPECT_EQ(replaced, c.replaced) << c.name;
        // Reading back shows why stray markers must go as well: an old end left above the new
        // block would be found first, and the section would read as empty.
        EXPECT_EQ(section_entries(replaced, k_start, k_end), (std::vector<std::string>{"7", "8"}))
            << c.name;

        TextList removed = c.lines;
        remove_block(removed, k_start, k_end);
        EXPECT_EQ(removed, c.removed) << c.name;
    }
}

TEST(Sections, ReplaceLeavesOtherBlocksAlone) {
    TextList lines{"//MOD_ID:1_BEGIN", "x", "//MOD_ID:1_END",
                   "//MOD_ID:2_BEGIN", "y", "//MOD_ID:2_END"};
    // Empty entries still write the marker pair, so the block stays present but holds nothing, and
    // it moves behind block 2.
    replace_block(lines, "//MOD_ID:1_BEGIN", "//MOD_ID:1_END", {});
    EXPECT_EQ(lines, (TextList{"//MOD_ID:2_BEGIN", "y", "//MOD_ID:2_END", "//MOD_ID:1_BEGIN",
                               "//MOD_ID:1_END"}));
}

}  // namespace
}  // namespace vorlix
