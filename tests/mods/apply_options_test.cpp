/*
 * Writes small option catalogs and choice files into a temporary data folder, applies them to a
 * temporary game folder and compares the game files byte for byte. Options of type SR replace
 * lines through triples of file, line and replacement; options of type FR copy files through pairs
 * of source and destination. The fixture's Variant selects between apply_mod_options, which reads
 * the main catalog and the profile's choices, and apply_xvm_options, which reads numbered page
 * files. The two differ in how they treat a failing SR entry, and several tests pin that
 * difference down. Data and game folder lie side by side in one temporary folder, which the tests
 * for escaping paths rely on.
 */
#include "mods/apply_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "option_catalog_builder.h"
#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

using test::OptionDefinition;

// The number also appears written out in the page file names and in the FILES/512 folder below, so
// a change has to be made there too.
constexpr std::string_view k_mod = "512";
const std::string k_clock_xml =
    "<root>\r\n  <clock>off</clock>\r\n  <size>10</size>\r\n</root>\r\n";

enum class Variant { plain, xvm };

class ApplyOptions : public ::testing::Test {
protected:
    void SetUp() override {
        m_data.create_folders();
        std::filesystem::create_directories(m_game);
    }

    // "Main" is the profile, whose choices the plain variant reads from data/OPT/Main.txt. With
    // admin set, the tests expect log lines that start with "Admin:".
    ModContext context(bool admin = false) { return {m_data, m_game, "Main", m_log, admin}; }

    // The catalog and choices of page 1 for the XVM variant, of the main files otherwise.
    void write_options(Variant variant, const std::vector<OptionDefinition>& options,
                       const std::vector<std::pair<int, std::string>>& choices) {
        const std::string catalog = test::catalog_text(k_mod, options);
        const std::string choice_lines = test::choices_text(k_mod, choices);
        if (variant == Variant::plain) {
            test::write_file(m_dir / "data/optionenkatalog.txt", catalog);
            test::write_file(m_dir / "data/OPT/Main.txt", choice_lines);
        } else {
            // The main catalog is left empty, so an option applied in the XVM variant can only
            // have come from the page file.
            test::write_file(m_dir / "data/optionenkatalog.txt", "");
            // A page file carries a title line ahead of its catalog text.
            test::write_file(m_dir / "data/512_XVM_1.txt", "Page one\r\n" + catalog);
            test::write_file(m_dir / "data/OPT/512_XVM_1.txt", choice_lines);
        }
    }

    void apply(Variant variant, bool admin = false) {
        if (variant == Variant::plain) {
            apply_mod_options(context(admin), k_mod);
        } else {
            apply_xvm_options(context(admin), k_mod);
        }
    }

    void write_game(std::string_view relative, std::string_view bytes) {
        test::write_file(m_game / relative, bytes);
    }
    std::string read_game(std::string_view relative) { return test::read_file(m_game / relative); }

    // Comes first because the data and game paths are built from it, and members are initialised
    // in declaration order.
    test::TempDir m_dir;
    LocalData m_data{m_dir / "data"};
    std::filesystem::path m_game = m_dir / "game";
    LiveLog m_log;
};

// Two items that switch the clock line of an installed XML file; the second names the file in
// another letter case, the way catalogs written on Windows often do.
OptionDefinition clock_option(int number = 1) {
    // Choices count the items from 0, so "1" picks "On", which looks for the "off" line and writes
    // the "on" line. The leading backslash must not make the path absolute, and the search text
    // includes the two blanks of indentation in the file.
    return {number,
            "SR",
            {{"Off",
              {"\\res_mods\\1.0\\gui\\clock.xml", "  <clock>on</clock>", "  <clock>off</clock>"}},
             {"On",
              {"\\RES_MODS\\1.0\\GUI\\Clock.xml", "  <clock>off</clock>", "  <clock>on</clock>"}}}};
}

TEST_F(ApplyOptions, ChosenSrItemChangesExactlyItsLineOnce) {
    write_game("res_mods/1.0/gui/clock.xml", k_clock_xml);
    write_options(Variant::plain, {clock_option()}, {{1, "1"}});

    apply(Variant::plain);
    const std::string expected =
        "<root>\r\n  <clock>on</clock>\r\n  <size>10</size>\r\n</root>\r\n";
    EXPECT_EQ(read_game("res_mods/1.0/gui/clock.xml"), expected);

    // The second run finds no "off" line any more and must leave the file as it is, without an
    // error or a doubled line.
    apply(Variant::plain);
    EXPECT_EQ(read_game("res_mods/1.0/gui/clock.xml"), expected);
}

TEST_F(ApplyOptions, OptionWithoutChoiceIsLeftAlone) {
    const OptionDefinition size_option{
        2,
        "SR",
        {{"Big", {"res_mods\\1.0\\gui\\clock.xml", "  <size>10</size>", "  <size>20</size>"}}}};
    // Three ways of having no choice for option 2: the value -1, an empty value and no entry at
    // all. Option 1 is chosen in each, which shows that the rest is still applied.
    const std::vector<std::vector<std::pair<int, std::string>>> cases = {
        {{1, "1"}, {2, "-1"}},
        {{1, "1"}, {2, ""}},
        {{1, "1"}},
    };
    for (const auto& choices : cases) {
        // Written afresh for each case, because the previous one has already switched the clock
        // line.
        write_game("res_mods/1.0/gui/clock.xml", k_clock_xml);
        write_options(Variant::plain, {clock_option(), size_option}, choices);
        apply(Variant::plain);
        EXPECT_EQ(read_game("res_mods/1.0/gui/clock.xml"),
                  "<root>\r\n  <clock>on</clock>\r\n  <size>10</size>\r\n</root>\r\n")
            << choices.size();
    }
}

TEST_F(ApplyOptions, RaisesForNonNumericChoiceAndUnreadableFirstSrFile) {
    struct Case {
        Variant variant;
        std::string choice;
        std::string first_file;
    };
    // "one" is no number and "1x" only starts like one; both must be refused, not read in part. In
    // the last case the choice is valid, but the first file of the item does not exist.
    const Case cases[] = {
        {Variant::plain, "one", "clock.xml"},
        {Variant::xvm, "1x", "clock.xml"},
        {Variant::plain, "0", "missing.xml"},
    };
    write_game("clock.xml", k_clock_xml);
    for (const Case& c : cases) {
        write_options(c.variant, {{1, "SR", {{"Item", {c.first_file, "</root>", "</x>"}}}}},
                      {{1, c.choice}});
        EXPECT_THROW(apply(c.variant), Error) << c.choice << " " << c.first_file;
        EXPECT_EQ(read_game("clock.xml"), k_clock_xml);
    }
}

TEST_F(ApplyOptions, MissingFirstSrLineStopsThePlainItemButNotTheXvmOne) {
    const OptionDefinition option{1,
                                  "SR",
                                  {{"Item",
                                    {"a.xml", "not in the file", "x",  //
                                     "b.xml", "b", "B",                //
                                     "c.xml", "c", "C"}}}};
    for (const Variant variant : {Variant::plain, Variant::xvm}) {
        // Both variants start from the same files, so the second result does not depend on the
        // first.
        write_game("a.xml", "a\r\n");
        write_game("b.xml", "b\r\n");
        write_game("c.xml", "c\r\n");
        write_options(variant, {option}, {{1, "0"}});
        apply(variant);
        // The line of the first triple is missing from a.xml. The plain variant then gives up the
        // whole item, while the XVM variant goes on and changes b.xml and c.xml.
        const bool applied = variant == Variant::xvm;
        EXPECT_EQ(read_game("a.xml"), "a\r\n");
        EXPECT_EQ(read_game("b.xml"), applied ? "B\r\n" : "b\r\n");
        EXPECT_EQ(read_game("c.xml"), applied ? "C\r\n" : "c\r\n");
    }
}

TEST_F(ApplyOptions, XvmTriplesAreSkippedOrLoggedOnTheirOwn) {
    write_game("b.xml", "b\r\n");
    write_game("e.xml", "e\r\n");
    std::filesystem::create_directories(m_game / "folder.xml");
    // Each triple meets another outcome: a missing file is skipped, an empty replacement leaves
    // the line alone, a folder in place of a file fails and is logged, and the last one is applied
    // in spite of the failure before it.
    const OptionDefinition option{1,
                                  "SR",
                                  {{"Item",
                                    {"missing.xml", "a", "A",  //
                                     "b.xml", "b", "",         //
                                     "folder.xml", "d", "D",   //
                                     "e.xml", "e", "E"}}}};
    write_options(Variant::xvm, {option}, {{1, "0"}});
    apply(Variant::xvm, true);

    EXPECT_EQ(read_game("b.xml"), "b\r\n");
    EXPECT_EQ(read_game("e.xml"), "E\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_game / "missing.xml"));
    const TextList lines = m_log.lines();
    ASSERT_EQ(lines.size(), 1U);
    // The number is the position of the triple counted from 1, skipped ones included: folder.xml
    // is the third. The two skipped triples leave no log line.
    EXPECT_EQ(lines[0].rfind("Admin: Fail SR 3 ", 0), 0U) << lines[0];
}

TEST_F(ApplyOptions, XvmAppliesTheExistingPagesAndGivesChoicelessPagesAnEmptyFile) {
    // The gaps at 2 and 4 show that a missing page does not end the search for later ones.
    for (const int page : {1, 3, 5}) {
        const std::string file = "page" + std::to_string(page) + ".txt";
        write_game(file, "old\r\n");
        test::write_file(
            m_dir / ("data/512_XVM_" + std::to_string(page) + ".txt"),
            "Page\r\n" + test::catalog_text(k_mod, {{1, "SR", {{"New", {file, "old", "new"}}}}}));
        // Page 5 has a catalog but no choices, so its game file stays as it was and an empty
        // choices file is created for it. Page 2 has no catalog and must not get a choices file.
        if (page != 5) {
            test::write_file(m_dir / ("data/OPT/512_XVM_" + std::to_string(page) + ".txt"),
                             test::choices_text(k_mod, {{1, "0"}}));
        }
    }
    apply(Variant::xvm);

    EXPECT_EQ(read_game("page1.txt"), "new\r\n");
    EXPECT_EQ(read_game("page3.txt"), "new\r\n");
    EXPECT_EQ(read_game("page5.txt"), "old\r\n");
    EXPECT_EQ(test::read_file(m_dir / "data/OPT/512_XVM_5.txt"), "");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "data/OPT/512_XVM_2.txt"));
}

TEST_F(ApplyOptions, MissingProfileChoicesFileIsCreatedEmpty) {
    write_game("res_mods/1.0/gui/clock.xml", k_clock_xml);
    write_options(Variant::plain, {clock_option()}, {});
    // Removed again because write_options has just created it; the catalog stays, so only the
    // choices are missing.
    std::filesystem::remove(m_dir / "data/OPT/Main.txt");
    apply(Variant::plain);
    EXPECT_EQ(test::read_file(m_dir / "data/OPT/Main.txt"), "");
    EXPECT_EQ(read_game("res_mods/1.0/gui/clock.xml"), k_clock_xml);
}

// A mod without choices needs nothing from the catalog, so an unreadable catalog fails only the
// mods that have some.
TEST_F(ApplyOptions, AnUnreadableCatalogFailsOnlyAModWithChoices) {
    write_game("res_mods/1.0/gui/clock.xml", k_clock_xml);
    // This first run comes before any write_options call, so the test has written no catalog yet.
    test::write_file(m_dir / "data/OPT/Main.txt", "");
    EXPECT_NO_THROW(apply(Variant::plain));

    write_options(Variant::plain, {clock_option()}, {{1, "1"}});
    std::filesystem::remove(m_dir / "data/optionenkatalog.txt");
    EXPECT_THROW(apply(Variant::plain), Error);
    // The failure must come before any game file is touched.
    EXPECT_EQ(read_game("res_mods/1.0/gui/clock.xml"), k_clock_xml);
}

TEST_F(ApplyOptions, ReplacedFilesKeepTheirEncodingAndLineEnds) {
    struct Case {
        const char* name;
        std::string before;
        std::string line;
        std::string replacement;
        std::string after;
    };
    // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
    // that follows: the "f" of "first" or the "e" of "erste" would become part of \xBF. The mark
    // must neither hide the first line from the search nor get lost. The 8-bit bytes are not valid
    // UTF-8 and must come through unchanged, and the last case must gain neither a CR nor a final
    // line end.
    const Case cases[] = {
        {"UTF-8 with byte-order mark, first line",
         "\xEF\xBB\xBF"
         "first\r\nzwei \xC3\xA4\r\n",
         "first", "erste \xC3\xB6",
         "\xEF\xBB\xBF"
         "erste \xC3\xB6\r\nzwei \xC3\xA4\r\n"},
        {"8-bit", "a\xE4\r\nb\xF6\r\n", "b\xF6", "c\xFC", "a\xE4\r\nc\xFC\r\n"},
        {"LF line ends, no final line end", "one\ntwo\nthree", "two", "TWO", "one\nTWO\nthree"},
    };
    for (const Case& c : cases) {
        write_game("text.txt", c.before);
        write_options(Variant::plain, {{1, "SR", {{"Item", {"text.txt", c.line, c.replacement}}}}},
                      {{1, "0"}});
        apply(Variant::plain);
        EXPECT_EQ(read_game("text.txt"), c.after) << c.name;
    }
}

TEST_F(ApplyOptions, FrCopiesPairsUntilTheFirstFailingCopy) {
    test::write_file(m_dir / "data/FILES/512/VX_Files/red/marker.png", "red marker");
    test::write_file(m_dir / "data/FILES/512/VX_Files/red/sight.xml", "red sight");
    const std::string gui = "res_mods\\1.0\\gui\\";
    // Sources are looked up under data/FILES/512 regardless of letter case, so "\vx_files\RED"
    // finds VX_Files/red; destinations lie under the game folder. For choice 2, z1.png is copied,
    // z2.png fails for lack of a source and z3.png is not tried, though its source exists. What
    // was copied before the failure stays.
    const OptionDefinition option{1,
                                  "FR",
                                  {{"Red",
                                    {"VX_Files\\red\\marker.png", gui + "marker.png",  //
                                     "\\vx_files\\RED\\sight.xml", "\\" + gui + "sight.xml"}},
                                   {"First fails",
                                    {"VX_Files\\missing.png", gui + "x.png",  //
                                     "VX_Files\\red\\marker.png", gui + "y.png"}},
                                   {"Second fails",
                                    {"VX_Files\\red\\marker.png", gui + "z1.png",  //
                                     "VX_Files\\missing.png", gui + "z2.png",      //
                                     "VX_Files\\red\\marker.png", gui + "z3.png"}}}};
    write_game("res_mods/1.0/gui/marker.png", "old marker");
    write_game("res_mods/1.0/gui/sight.xml", "old sight");

    // The game folder is not reset between the choices. Each item writes destinations of its own,
    // so the checks after the loop can still tell them apart.
    for (const char* choice : {"0", "1", "2"}) {
        write_options(Variant::plain, {option}, {{1, choice}});
        apply(Variant::plain);
    }
    EXPECT_EQ(read_game("res_mods/1.0/gui/marker.png"), "red marker");
    EXPECT_EQ(read_game("res_mods/1.0/gui/sight.xml"), "red sight");
    EXPECT_EQ(read_game("res_mods/1.0/gui/z1.png"), "red marker");
    for (const char* absent : {"x.png", "y.png", "z2.png", "z3.png"}) {
        EXPECT_FALSE(std::filesystem::exists(m_game / "res_mods/1.0/gui" / absent)) << absent;
    }
}

TEST_F(ApplyOptions, PathsLeavingTheGameOrCacheFolderChangeNothingOutside) {
    test::write_file(m_dir / "data/FILES/512/VX_Files/new.txt", "new\r\n");
    test::write_file(m_dir / "outside.txt", "keep\r\n");
    // The relative paths lead to the real outside.txt: one step up from the game folder, or three
    // up from data/FILES/512 through FILES and data. A path followed by mistake would therefore
    // change or copy that file and be noticed.
    const OptionDefinition cases[] = {
        {1, "SR", {{"Up", {"..\\outside.txt", "keep", "changed"}}}},
        {1, "SR", {{"Rooted up", {"\\..\\outside.txt", "keep", "changed"}}}},
        {1, "SR", {{"Network", {"\\\\server\\share\\outside.txt", "keep", "changed"}}}},
        {1, "SR", {{"Drive", {"C:\\outside.txt", "keep", "changed"}}}},
        {1, "FR", {{"Destination up", {"VX_Files\\new.txt", "..\\outside.txt"}}}},
        {1, "FR", {{"Source up", {"..\\..\\..\\outside.txt", "copied.txt"}}}},
        // Lexically inside, but through links that lead out.
        {1, "SR", {{"Folder link", {"res_mods\\linked\\outside.txt", "keep", "changed"}}}},
        {1, "SR", {{"File link", {"res_mods\\outside_link.txt", "keep", "changed"}}}},
        {1, "FR", {{"Destination link", {"VX_Files\\new.txt", "res_mods\\outside_link.txt"}}}},
        {1, "FR", {{"Source link", {"VX_Files\\linked.txt", "copied.txt"}}}},
    };
    std::filesystem::create_directories(m_game / "res_mods");
    // This link leads to the folder that holds outside.txt, so res_mods/linked/outside.txt names
    // that file although the path itself contains no step upwards.
    std::filesystem::create_directory_symlink(m_dir.path(), m_game / "res_mods/linked");
    std::filesystem::create_symlink(m_dir / "outside.txt", m_game / "res_mods/outside_link.txt");
    std::filesystem::create_symlink(m_dir / "outside.txt",
                                    m_dir / "data/FILES/512/VX_Files/linked.txt");
    for (const OptionDefinition& option : cases) {
        // The log grows over all cases, so only lines from here on count; otherwise the refusal of
        // an earlier case would satisfy a later one.
        const size_t first_line = m_log.size();
        write_options(Variant::plain, {option}, {{1, "0"}});
        // A refused path is reported in the log and does not raise an error, unlike a choice that
        // is not a number.
        EXPECT_NO_THROW(apply(Variant::plain, true)) << option.items[0].caption;
        EXPECT_EQ(test::read_file(m_dir / "outside.txt"), "keep\r\n") << option.items[0].caption;
        // Only the two cases with an outside source name copied.txt as destination; the file would
        // appear if the source had been followed.
        EXPECT_FALSE(std::filesystem::exists(m_game / "copied.txt"));
        const TextList lines = m_log.lines();
        EXPECT_TRUE(std::any_of(
            lines.begin() + static_cast<std::ptrdiff_t>(first_line), lines.end(),
            [](const std::string& line) { return line.starts_with("Admin: option path refused"); }))
            << option.items[0].caption;
    }
}

}  // namespace
}  // namespace vorlix
