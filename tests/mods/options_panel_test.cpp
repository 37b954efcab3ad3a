/*
 * Drives the options panel through the mod editor, as a user would by ticking mods and pressing
 * buttons, and checks what reaches the view, the choices files under OPT and the install marks.
 * The fixture starts each test with mod 101 in Looks and mod 102 in Tools; a test then writes a
 * main catalog or pages for its mod before it opens the panel. m_view records the steps and the
 * last panel contents, so a check made after an action sees that action's result. Two plain tests
 * at the end cover picture names and group heights without an editor.
 */
#include "mods/options_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text_list.h"
#include "mod_editor_fixture.h"
#include "mods/option_choices.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::catalog_text;
using test::ModEditorTest;
using test::OptionDefinition;
using test::write_file;

// Option 1 with three items (the second is the default), option 3 with two; options 2 and 4..10
// have no block.
std::vector<OptionDefinition> two_options(const std::string& tag) {
    // The tag goes into the captions, so a test can tell which catalog or page filled the panel.
    // Choices count from 0: the default "1" is the item ending in b.
    return {{1, "SR", {{tag + " a", {}}, {tag + " b", {}}, {tag + " c", {}}}, "1", tag + " first"},
            {3, "FR", {{"Gr\xC3\xBCn", {}}, {"Rot", {}}}, "0", tag + " third"}};
}

class OptionsPanelTest : public ModEditorTest {
protected:
    void SetUp() override {
        ModEditorTest::SetUp();
        write_catalog({record("101", "Looks"), record("102", "Tools")});
        // Only 101 gets an archive on the server here; 102 is just a catalog record until a test
        // adds more.
        put_server_archive("101", "content 101");
    }

    void give_pages(const std::vector<int>& pages) {
        for (int page : pages) {
            const std::string tag = "p" + std::to_string(page);
            // Page 2, for example, becomes 101_XVM_2.txt with the caption line "Page 2", and its
            // option 1 is captioned "p2 first".
            write_file(
                data() / ("101_XVM_" + std::to_string(page) + ".txt"),
                "Page " + std::to_string(page) + "\r\n" + catalog_text("101", two_options(tag)));
        }
    }

    TextList choices(const std::string& file) const {
        return load_text_list(data() / "OPT" / file);
    }

    // Asks the editor anew on each call, so no test holds on to a panel across a call of
    // make_editor.
    OptionsPanel& panel() { return m_editor->options_panel(); }
};

TEST_F(OptionsPanelTest, ClosingWithYesOverTheOpenPanelSavesAndInstallsTheMarks) {
    // Mode 0 shows the panel for a newly ticked mod; "save options" alone installs only a mod
    // that is installed already, so closing must still start the batch.
    write_file(data() / "optionenkatalog.txt", catalog_text("101", two_options("m")));
    m_editor->set_settings({0, true});
    m_editor->select_category("Looks");
    tick("Mod 101");
    ASSERT_TRUE(panel().shown());
    // Drops the steps recorded while ticking, so the count below covers only the closing.
    m_view.steps.clear();
    m_view.answer = DialogAnswer::yes;

    // The window refuses to close for now, since the install has to run first; close_when_done is
    // the mark that remembers the wish to close.
    EXPECT_FALSE(m_editor->close_window());

    EXPECT_FALSE(panel().shown());
    EXPECT_EQ(choices("Main.txt").front(), "//MOD_ID:101_BEGIN");
    // Saving the panel and closing the window could each start the batch, so the count must be
    // exactly one.
    EXPECT_EQ(std::count(m_view.steps.begin(), m_view.steps.end(), "press install"), 1);
    EXPECT_TRUE(m_editor->marks().close_when_done);
}

TEST_F(OptionsPanelTest, OptionModeOneStoresTheDefaultsWithoutShowingThePanel) {
    write_file(data() / "optionenkatalog.txt", catalog_text("101", two_options("m")));
    m_editor->set_settings({1, true});
    m_editor->select_category("Looks");
    tick("Mod 101");

    EXPECT_FALSE(m_view.took("show panel"));
    EXPECT_FALSE(panel().shown());
    // Both options are written although nobody chose anything: option 1 with its default 1, option
    // 3 with its default 0.
    EXPECT_EQ(choices("Main.txt"), (TextList{"//MOD_ID:101_BEGIN", "//Option_ID:1", "1",
                                             "//Option_ID:3", "0", "//MOD_ID:101_END"}));
    EXPECT_TRUE(m_view.took("tools on"));
    // The mod is not installed, so nothing is installed yet; it is only marked.
    EXPECT_FALSE(m_view.took("press install"));
    EXPECT_EQ(m_editor->marks().marked_count(), 1u);
}

TEST_F(OptionsPanelTest, OptionModeZeroShowsTheGroupsWithTheSavedChoices) {
    write_file(data() / "optionenkatalog.txt", catalog_text("101", two_options("m")));
    // Only option 1 has a saved choice, 2 instead of its default 1. Option 3 has none and so must
    // show its default 0.
    write_file(data() / "OPT/Main.txt",
               "//MOD_ID:101_BEGIN\r\n//Option_ID:1\r\n2\r\n//MOD_ID:101_END\r\n");
    m_editor->set_settings({0, true});
    m_editor->select_category("Looks");
    tick("Mod 101");

    EXPECT_TRUE(m_view.took("show panel"));
    ASSERT_TRUE(panel().shown());
    const OptionsPanelContents& shown = m_view.panel;
    EXPECT_EQ(shown.title, "Mod 101");
    // Without pages there are no tabs, so current_tab is 0, and there is no close button.
    EXPECT_FALSE(shown.close_button);
    EXPECT_EQ(shown.current_tab, 0);
    ASSERT_EQ(shown.groups.size(), 2u);
    EXPECT_EQ(shown.groups[0].number, 1);
    EXPECT_EQ(shown.groups[0].caption, "m first");
    EXPECT_EQ(shown.groups[0].selected, 2);
    EXPECT_EQ(shown.groups[1].number, 3);
    EXPECT_EQ(shown.groups[1].items, (std::vector<std::string>{"Gr\xC3\xBCn", "Rot"}));
    EXPECT_EQ(shown.groups[1].selected, 0);

    // The first argument is the option's number, not its position in the groups; the second is the
    // item counted from 0, here "Rot".
    panel().choose(3, 1);
    panel().press_save();
    EXPECT_FALSE(panel().shown());
    // The save writes the whole block: option 1 keeps the 2 that was loaded, next to the new
    // choice for option 3.
    EXPECT_EQ(choices("Main.txt"), (TextList{"//MOD_ID:101_BEGIN", "//Option_ID:1", "2",
                                             "//Option_ID:3", "1", "//MOD_ID:101_END"}));
}

TEST_F(OptionsPanelTest, AModWithoutOptionsOpensNothing) {
    m_editor->set_settings({0, true});
    m_editor->select_category("Looks");
    m_editor->select_item(0);
    // Selecting the mod is enough to switch the options button off; no tick is needed.
    EXPECT_EQ(m_view.options_button, false);
    tick("Mod 101");
    EXPECT_FALSE(m_view.took("fill panel"));
    EXPECT_FALSE(m_view.took("show panel"));
    EXPECT_FALSE(panel().shown());
}

TEST_F(OptionsPanelTest, PagesShowAsTabsAndATabChangeSavesThePageLeft) {
    give_pages({1, 2});
    m_editor->set_settings({0, true});
    m_editor->select_category("Looks");
    tick("Mod 101");

    ASSERT_TRUE(panel().shown());
    const OptionsPanelContents& shown = m_view.panel;
    // Slots count from 0 and pages from 1, so page 1 is in slot 0. Slots without a page file stay
    // empty.
    EXPECT_EQ(shown.tabs[0], std::optional<std::string>("Page 1"));
    EXPECT_EQ(shown.tabs[1], std::optional<std::string>("Page 2"));
    for (std::size_t tab = 2; tab < shown.tabs.size(); ++tab) {
        EXPECT_FALSE(shown.tabs[tab]);
    }
    EXPECT_TRUE(shown.close_button);
    EXPECT_EQ(shown.current_tab, 1);
    EXPECT_EQ(shown.groups[0].caption, "p1 first");

    // Differs from the default 1, so the file of page 1 shows whether the choice was saved when
    // the tab was left.
    panel().choose(1, 0);
    panel().change_tab(2);
    EXPECT_EQ(choices("101_XVM_1.txt"), (TextList{"//MOD_ID:101_BEGIN", "//Option_ID:1", "0",
                                                  "//Option_ID:3", "0", "//MOD_ID:101_END"}));
    // Page 2 is only being shown; its file appears once the page itself is left or closed.
    EXPECT_FALSE(fs::exists(data() / "OPT/101_XVM_2.txt"));
    EXPECT_EQ(m_view.panel.current_tab, 2);
    EXPECT_EQ(m_view.panel.groups[0].caption, "p2 first");
    // Page 2 shows its own default 1, untouched by the 0 chosen for the same option number on page
    // 1.
    EXPECT_EQ(m_view.panel.groups[0].selected, 1);

    // Closing saves the page on show, even with no choice made on it, and then starts the install.
    panel().press_close();
    EXPECT_FALSE(panel().shown());
    EXPECT_TRUE(fs::exists(data() / "OPT/101_XVM_2.txt"));
    EXPECT_TRUE(m_view.took("press install"));
}

TEST_F(OptionsPanelTest, ATabChangeToAMissingPageIsLogged) {
    give_pages({1});
    m_editor->set_settings({0, true});
    m_editor->select_category("Looks");
    tick("Mod 101");
    // Page 3 has no file; the log must name the full path that was looked for.
    panel().change_tab(3);
    EXPECT_TRUE(
        log_has("ERROR: XVM Loading file not found: " + (data() / "101_XVM_3.txt").string()));
}

TEST_F(OptionsPanelTest, ThePageSaveOfAnInstalledModMarksItInEveryMode) {
    give_pages({1});
    install("101");
    m_editor->set_settings({0, true});
    m_editor->select_category("Looks");
    panel().press_options_button();
    ASSERT_TRUE(panel().shown());
    // Clears the marks that opening the panel may have set, so the install mark checked below
    // comes from the save.
    m_editor->marks() = {};

    panel().press_save();

    EXPECT_TRUE(log_has("Admin: xvm added too: Normal"));
    EXPECT_FALSE(log_has("Admin: before xvm install"));
    EXPECT_EQ(m_editor->marks().install_list, std::vector<std::string>{"101"});
    EXPECT_TRUE(fs::exists(data() / "OPT/101_XVM_1.txt"));
}

TEST_F(OptionsPanelTest, TheOptionsButtonInASingleCategoryKeepsTheOwnListAndMarksTheMod) {
    write_catalog({record("101", "Tools"), record("102", "Tools")});
    write_file(data() / "optionenkatalog.txt", catalog_text("102", two_options("m")));
    // Both mods are installed in the same category, so opening the options of 102 has to take 101
    // out.
    install("101");
    install("102");
    m_editor->select_category("Tools");
    m_editor->select_item(item_index("Mod 102"));

    panel().press_options_button();

    EXPECT_TRUE(panel().shown());
    // For 101 both the game file and the installed-files list go, unlike for the selected mod
    // below.
    EXPECT_FALSE(installed("101"));
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/101.wotmod"));
    // The selected mod's files go, its list stays: it is installed again at once.
    EXPECT_TRUE(installed("102"));
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/102.wotmod"));
    EXPECT_EQ(m_editor->marks().install_list, std::vector<std::string>{"102"});
    EXPECT_FALSE(m_editor->items()[item_index("Mod 101")].ticked);
    EXPECT_TRUE(m_editor->items()[item_index("Mod 102")].ticked);
    // The caption counts the marked mods, here just 102.
    EXPECT_EQ(m_view.install_caption, "Install (1)");

    // The files of 102 are gone at this point, so the save has to start the install that brings
    // them back.
    panel().press_save();
    EXPECT_TRUE(m_view.took("press install"));
}

TEST_F(OptionsPanelTest, TheOptionsButtonRefusesWithoutProfileAndForADisabledMod) {
    write_file(data() / "optionenkatalog.txt", catalog_text("101", two_options("m")));
    m_editor->select_category("Looks");
    m_editor->select_item(0);
    // With this name the editor behaves as if no profile were chosen: it asks for a name and opens
    // nothing.
    m_editor->set_profile_name("New profile");
    panel().press_options_button();
    EXPECT_TRUE(m_view.took("message Enter a profile name"));
    EXPECT_TRUE(m_view.took("blink"));
    EXPECT_FALSE(panel().shown());

    m_editor->set_profile_name("Main");
    ServerSections sections;
    sections.disabled_mods = {"101"};
    // Replaced after the editor was made and the mod selected; the next press must already respect
    // it.
    m_restrictions = ModRestrictions(sections);
    panel().press_options_button();
    EXPECT_TRUE(m_view.took("grey 0"));
    EXPECT_FALSE(panel().shown());
}

TEST_F(OptionsPanelTest, AFailingSizeRequestStillPutsTheModOnTheOptionalList) {
    write_file(data() / "optionenkatalog.txt", catalog_text("101", two_options("m")));
    net::FtpSettings nowhere;
    nowhere.host = "127.0.0.1";
    // Nothing is expected to listen on port 1 of the local machine, so the size request fails
    // without any real server. The timeout limits the wait if the connection behaves otherwise.
    nowhere.port = 1;
    nowhere.read_timeout = std::chrono::milliseconds(2000);
    net::FtpConnection lost(nowhere);
    make_editor(false, lost);
    m_editor->select_category("Looks");
    m_editor->select_item(0);

    panel().press_options_button();

    ASSERT_EQ(m_log.size(), 1u);
    // rfind with position 0 tests only the start of the line, because the rest of the error text
    // depends on the system.
    EXPECT_EQ(m_log.lines()[0].rfind("Error: Server Operation: ", 0), 0u);
    // The failure is logged, yet the mod is listed as it would be after a successful request.
    EXPECT_EQ(m_editor->marks().optional_list, std::vector<std::string>{"101"});
}

TEST_F(OptionsPanelTest, OptionNinesPicturesShowLikeEveryOtherOption) {
    std::vector<OptionDefinition> options;
    for (int number : {1, 9}) {
        options.push_back({number, "SR", {{"a", {}}, {"b", {}}}});
    }
    write_file(data() / "optionenkatalog.txt", catalog_text("101", options));
    for (int picture = 1; picture <= 3; ++picture) {
        write_file(data() / ("MEDIA/101_OPT9_PIC" + std::to_string(picture) + ".jpg"), "jpg");
    }
    write_file(data() / "MEDIA/101_OPT1_PIC2.jpg", "jpg");
    write_file(data() / "MEDIA/101-3.jpg", "jpg");
    m_editor->set_settings({0, true});
    m_editor->select_category("Looks");
    m_editor->select_item(0);
    panel().press_options_button();
    ASSERT_TRUE(panel().shown());

    // The first hover returns three picture slots, where picture n sits in slot n - 1.
    const std::optional<PictureSlots> nine = panel().hover_option(9);
    ASSERT_TRUE(nine);
    for (int picture = 1; picture <= 3; ++picture) {
        EXPECT_EQ((*nine)[static_cast<std::size_t>(picture - 1)],
                  data() / "MEDIA" / ("101_OPT9_PIC" + std::to_string(picture) + ".jpg"));
    }
    // Hovering the same option again returns nothing, because the pictures on show already belong
    // to it.
    EXPECT_FALSE(panel().hover_option(9));
    // Small pictures count from 1 and refer to the option hovered last, so 2 means the second
    // picture of option 9.
    const LargePictureUpdate small = panel().hover_small_picture(2);
    EXPECT_TRUE(small.changes);
    EXPECT_EQ(small.picture, data() / "MEDIA/101_OPT9_PIC2.jpg");

    const std::optional<PictureSlots> one = panel().hover_option(1);
    ASSERT_TRUE(one);
    // A missing picture leaves its slot empty and the others do not move up: option 1 has only its
    // second picture.
    EXPECT_FALSE((*one)[0]);
    EXPECT_EQ((*one)[1], data() / "MEDIA/101_OPT1_PIC2.jpg");
    EXPECT_FALSE((*one)[2]);
    // The panel has no option 5, so hovering it changes nothing.
    EXPECT_FALSE(panel().hover_option(5));

    // Hidden, a small picture shows the mod's own picture when it has one.
    panel().press_save();
    EXPECT_EQ(panel().hover_small_picture(3).picture, data() / "MEDIA/101-3.jpg");
    EXPECT_FALSE(panel().hover_small_picture(1).changes);
}

TEST(OptionPictures, PagesTakeTheirOwnKey) {
    test::TempDir folder;
    const LocalData data(folder.path());
    write_file(folder / "MEDIA/512_2_OPT10_PIC1.jpg", "jpg");
    write_file(folder / "MEDIA/512_OPT10_PIC1.jpg", "jpg");
    // The third argument is the page. Page 2 adds "_2" to the mod id in the file name, while 0
    // stands for the main catalog and adds nothing.
    EXPECT_EQ(option_pictures(data, "512", 2, 10)[0], folder / "MEDIA/512_2_OPT10_PIC1.jpg");
    EXPECT_EQ(option_pictures(data, "512", 0, 10)[0], folder / "MEDIA/512_OPT10_PIC1.jpg");
    // Option 1 must not pick up the pictures of option 10, whose file name starts the same way.
    EXPECT_FALSE(option_pictures(data, "512", 2, 1)[0]);
}

TEST(OptionGroupHeight, FollowsTheNumberOfItems) {
    // An odd count gets the height of the next even one: 3 and 4 items both give 63. Below two
    // items there is no height. The steps are uneven, 24, 8, 24 and 10, so each count is listed.
    const std::pair<std::size_t, std::optional<int>> cases[] = {
        {0, std::nullopt}, {1, std::nullopt}, {2, 39}, {3, 63},  {4, 63},  {5, 71},
        {6, 71},           {7, 95},           {8, 95}, {9, 105}, {10, 105}};
    for (const auto& [count, height] : cases) {
        EXPECT_EQ(option_group_height(count), height) << count;
    }
}

}  // namespace
}  // namespace vorlix
