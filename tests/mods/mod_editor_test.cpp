/*
 * Drives a ModEditor through its public calls and checks the three places where the result shows:
 * the marks for a later installation, the steps recorded by the view, and the files in the data
 * and game folders. Ticking a mod that is not installed only marks it, while unticking an
 * installed one deletes its files at once, and many checks rest on this difference. Most tests
 * fill the catalog, select a category to build the list and then tick by name. Table-driven tests
 * reuse one editor, so they reset marks, steps or files between cases.
 */
#include "mods/mod_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/file_ops.h"
#include "core/text_list.h"
#include "mod_editor_fixture.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::ModEditorTest;
using test::read_file;
using test::write_file;

// The 1000 bytes over two full megabytes, and the few that the zip format adds, are lost in the
// division: 2098152 / 1048576 gives 2.
constexpr std::size_t k_padding = 2 * 1048576 + 1000;  // the archive's size div 1 MiB is 2

TEST_F(ModEditorTest, TickingInSingleCategoryTakesOutTheInstalledModAndMarksTheNewOne) {
    write_catalog({record("101", "Tools"), record("102", "Tools")});
    install("101");
    put_server_archive("102", "content 102", k_padding);
    m_editor->select_category("Tools");
    ASSERT_EQ(m_view.list.size(), 2u);
    // The tick comes from the installed files alone, as nothing has been marked yet.
    EXPECT_TRUE(m_view.list[0].ticked);
    EXPECT_EQ(m_view.list_highlight, std::optional<std::size_t>(0));

    tick("Mod 102");

    // The two halves of the exchange happen at different times: the files of 101 are deleted
    // during the tick, whereas 102 only gets a mark and is not installed yet.
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/101.wotmod"));
    EXPECT_FALSE(installed("101"));
    EXPECT_TRUE(m_view.took("tick 0 0"));
    EXPECT_FALSE(m_editor->items()[0].ticked);
    EXPECT_TRUE(m_editor->items()[1].ticked);
    EXPECT_EQ(m_editor->marks().optional_list, std::vector<std::string>{"102"});
    // The archive of 102 is not cached, so its whole size counts as still to be downloaded.
    EXPECT_EQ(m_editor->marks().download_counter_mb, 2);
    EXPECT_EQ(m_view.counter, "DLC: 2 MB");
    EXPECT_EQ(m_view.install_caption, "Install (1)");
    EXPECT_TRUE(m_view.list_enabled);

    // Closing with No drops the mark; the other mod's files stay gone.
    m_view.answer = DialogAnswer::no;
    EXPECT_TRUE(m_editor->close_window());
    EXPECT_EQ(m_editor->marks().marked_count(), 0u);
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/101.wotmod"));
    EXPECT_FALSE(installed("102"));
}

TEST_F(ModEditorTest, AModTakenOutOfTheOptionalListTakesItsMegabytesAlong) {
    write_catalog({record("101", "Tools"), record("102", "Tools")});
    // Only 101 is padded. The archive of 102 is far below one megabyte and adds 0 to the counter.
    put_server_archive("101", "content 101", k_padding);
    put_server_archive("102", "content 102");
    m_editor->select_category("Tools");
    tick("Mod 101");
    ASSERT_EQ(m_editor->marks().download_counter_mb, 2);

    // Tools is a single category, so this also drops the mark of 101. The counter goes from 2 to 2
    // - 2 + 0 = 0; if the megabytes stayed behind, it would still show 2.
    tick("Mod 102");

    EXPECT_EQ(m_editor->marks().optional_list, std::vector<std::string>{"102"});
    EXPECT_EQ(m_editor->marks().download_counter_mb, 0);
    EXPECT_EQ(m_view.counter, "DLC: 0 MB");
}

TEST_F(ModEditorTest, TickingAnIncompatibleModIsRefusedWithTheConflictNamed) {
    // skins tells whether the favourites file Fav.skin has an entry, which is what brings in a
    // conflict with skins.
    struct Case {
        const char* incompatible;  // MEDIA\102_IncompatibleWith.txt, or none
        bool skins;
        const char* message;
    };
    const Case cases[] = {
        // The last installed or marked id of the file names the conflict.
        // Names and captions are UTF-8 as they are held, decoded from no code page again.
        {"101\r\n201\r\n555\r\n", false,
         "message Not compatible with M\xC3\xB6"
         "d 201 (\xD0\x9F\xD0\xB0\xD0\xBD\xD0\xB5\xD0\xBB\xD0\xB8 "
         "\xD1\x83\xD1\x80\xD0\xBE\xD0\xBD\xD0\xB0)"},
        {"201\r\n101\r\n", false, "message Not compatible with Mod 101 (Optik)"},
        {nullptr, true, "message Not compatible with SKINS"},
    };
    write_catalog({record("101", "Looks"), record("102", "Looks"),
                   "M\xC3\xB6"
                   "d 201,201,Tools,01.01.2026,none,none",
                   record("555", "Tools")});
    // 101 and 201 are installed, 555 is merely in the catalog. The first file therefore ends its
    // search at 201 although 555 stands below it, and the second, with the same two ids the other
    // way round, names 101.
    install("101");
    install("201");
    ServerSections sections;
    // This makes 102 conflict with skins in every case, but it has no effect in the first two,
    // where Fav.skin does not exist.
    sections.skin_conflict_mods = {"102"};
    m_restrictions = ModRestrictions(sections);
    m_category_items = {{"Tools",
                         "\xD0\x9F\xD0\xB0\xD0\xBD\xD0\xB5\xD0\xBB\xD0\xB8 "
                         "\xD1\x83\xD1\x80\xD0\xBE\xD0\xBD\xD0\xB0"},
                        {"Looks", "Optik"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Takes away what the case before may have written. fs::remove merely returns false when
        // there is no such file.
        fs::remove(data() / "MEDIA/102_IncompatibleWith.txt");
        fs::remove(data() / "Fav.skin");
        if (c.incompatible) {
            write_file(data() / "MEDIA/102_IncompatibleWith.txt", c.incompatible);
        }
        if (c.skins) {
            write_file(data() / "Fav.skin", "skin one\r\n");
        }
        // Without this, a message or untick step from an earlier case could satisfy the checks
        // below.
        m_view.steps.clear();
        m_editor->select_category("Looks");
        tick("Mod 102");
        EXPECT_TRUE(m_view.took(c.message));
        EXPECT_FALSE(m_editor->items()[item_index("Mod 102")].ticked);
        // The click has already ticked the box on screen, so the editor has to send an untick of
        // its own besides keeping its item unticked.
        EXPECT_TRUE(m_view.took("tick " + std::to_string(item_index("Mod 102")) + " 0"));
        EXPECT_TRUE(m_view.list_enabled);
        EXPECT_EQ(m_editor->marks().marked_count(), 0u);
    }
}

TEST_F(ModEditorTest, TickingWithoutAProfileNameShowsTheMessageAndLeavesTheItemUnticked) {
    write_catalog({record("102", "Looks")});
    put_server_archive("102", "content 102");
    // The placeholder entry and an empty name both count as having no profile.
    for (const char* name : {"New profile", ""}) {
        SCOPED_TRACE(name);
        m_editor->set_profile_name(name);
        m_editor->select_category("Looks");
        // Cleared after the list is built, so that the steps checked below come from the tick
        // alone.
        m_view.steps.clear();
        tick("Mod 102");
        EXPECT_TRUE(m_view.took("message Enter a profile name"));
        EXPECT_TRUE(m_view.took("tick 0 0"));
        EXPECT_FALSE(m_editor->items()[0].ticked);
        EXPECT_TRUE(m_view.list_enabled);
        EXPECT_EQ(m_editor->marks().marked_count(), 0u);
        // The refusal comes before the profile is saved, so no profile list appears on disk.
        EXPECT_FALSE(fs::exists(data() / "user_profiles.txt"));
    }
}

TEST_F(ModEditorTest, UntickingAMarkedModLogsNothingAndGivesBackItsMegabytes) {
    write_catalog({record("102", "Looks")});
    put_server_archive("102", "content 102", k_padding);
    m_editor->select_category("Looks");
    tick("Mod 102");
    ASSERT_EQ(m_editor->marks().download_counter_mb, 2);

    tick("Mod 102", false);

    // A mark has no files behind it, so there is no removal to report. Unticking an installed mod
    // does write a line, as the next test shows.
    EXPECT_EQ(m_log.size(), 0u);
    EXPECT_TRUE(m_editor->marks().optional_list.empty());
    EXPECT_EQ(m_editor->marks().download_counter_mb, 0);
    EXPECT_EQ(m_view.counter, "DLC: 0 MB");
    EXPECT_EQ(m_view.install_caption, "Install (0)");
}

TEST_F(ModEditorTest, UntickingAnInstalledModRemovesItsFiles) {
    write_catalog({record("101", "Looks")});
    install("101");
    m_editor->select_category("Looks");

    // No mark exists here. The editor finds the mod installed and removes it directly, without
    // waiting for the install button.
    tick("Mod 101", false);

    EXPECT_TRUE(log_has("INFO: Mod removed from Wot: Mod 101"));
    EXPECT_FALSE(installed("101"));
    EXPECT_FALSE(fs::exists(game() / "mods/1.0/101.wotmod"));
}

TEST_F(ModEditorTest, ADisabledInstalledModIsGreyedUntickedAndMissed) {
    write_catalog({record("101", "Looks"), record("102", "Looks")});
    install("101");
    ServerSections sections;
    sections.disabled_mods = {"101"};
    m_restrictions = ModRestrictions(sections);

    // Showing the category is all it takes: the disabled mod is listed greyed and without its
    // tick, and its id is noted in the missed-mods file of the profile.
    m_editor->select_category("Looks");

    ASSERT_EQ(m_view.list.size(), 2u);
    EXPECT_FALSE(m_view.list[0].enabled);
    EXPECT_FALSE(m_view.list[0].ticked);
    EXPECT_TRUE(m_view.list[1].enabled);
    // With 101 unticked and 102 not installed, no ticked item is left to highlight.
    EXPECT_EQ(m_view.list_highlight, std::nullopt);
    EXPECT_EQ(load_text_list(data() / "Main_missedmods.txt"), TextList{"101"});
}

TEST_F(ModEditorTest, TheListFillSortsWithoutCaseAndHighlightsTheTopmostTickedItem) {
    // The catalog order, the ids and the sorted order all differ, so a mix-up of index and id
    // would show: "beta" has id 2, stands third in the catalog and lands at index 1. "Other"
    // belongs to another category and must not appear.
    write_catalog({"zeta,3,Looks,s,none,none", "Alpha,1,Looks,s,none,none",
                   "beta,2,Looks,s,none,none", "Other,4,Tools,s,none,none"});
    install("2");
    m_editor->select_category("Looks");
    ASSERT_EQ(m_view.list.size(), 3u);
    EXPECT_EQ(m_view.list[0].name, "Alpha");
    EXPECT_EQ(m_view.list[1].name, "beta");
    EXPECT_EQ(m_view.list[2].name, "zeta");
    EXPECT_EQ(m_view.list_highlight, std::optional<std::size_t>(1));
    EXPECT_EQ(m_editor->selected_mod(), "2");

    // A category without mods must also clear the selection and hide the buttons, or those of the
    // mod selected before would stay in use.
    m_editor->select_category("Empty");
    EXPECT_TRUE(m_view.list.empty());
    EXPECT_EQ(m_editor->selected_mod(), "");
    EXPECT_TRUE(m_view.took("hide media+options"));
}

TEST_F(ModEditorTest, TheListIsChosenByTheCachedArchiveSize) {
    struct Case {
        const char* name;
        bool cached;
        bool same_size;
        bool install_list;
        std::int64_t counter;
    };
    // Only a cached archive of the server's size can be installed without a download, so it goes
    // to the install list and adds no megabytes. A different size counts like a missing archive:
    // the mod goes to the optional list and its 2 MB are added.
    const Case cases[] = {
        {"cached with the server's size", true, true, true, 0},
        {"cached with another size", true, false, false, 2},
        {"not cached", false, false, false, 2},
    };
    int id = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new id for each case keeps the archives of one case from being found by the next.
        const std::string mod = std::to_string(++id);
        write_catalog({record(mod, "Looks")});
        // The counter is a running total in the marks; left alone, the third case would show 4
        // instead of 2.
        m_editor->marks() = {};
        if (c.cached) {
            put_cached_archive(mod, "content");
        }
        if (c.same_size) {
            // Copying the cached archive guarantees equal sizes, which two separately built
            // archives would not.
            fs::copy_file(data() / "ZIP" / (mod + ".zip"), server_file(mod + ".zip"));
        } else {
            put_server_archive(mod, "content", k_padding);
        }
        m_editor->select_category("Looks");
        tick("Mod " + mod);
        EXPECT_EQ(m_editor->marks().install_list.size(), c.install_list ? 1u : 0u);
        EXPECT_EQ(m_editor->marks().optional_list.size(), c.install_list ? 0u : 1u);
        EXPECT_EQ(m_editor->marks().download_counter_mb, c.counter);
    }
}

TEST_F(ModEditorTest, SelectingAModShowsTheOptionsButtonByModeAndPages) {
    struct Case {
        bool block;
        bool pages;
        int mode;
        bool visible;
    };
    // An entry in the option catalog shows the button in modes 0 and 1 but not in mode 2, while a
    // page file shows it in mode 2 even without a catalog entry.
    const Case cases[] = {
        {false, false, 0, false}, {true, false, 0, true}, {true, false, 1, true},
        {true, false, 2, false},  {false, true, 2, true},
    };
    write_catalog({record("101", "Looks")});
    // The admin caption with the mod's id is checked below, so the editor from SetUp, made without
    // admin rights, is replaced.
    make_editor(true, *m_ftp);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.block ? " block" : "") +
                     (c.pages ? " pages" : ""));
        // The file is written in every case, empty where there is no block, so that the entry of
        // an earlier case does not linger.
        write_file(data() / "optionenkatalog.txt",
                   c.block ? test::catalog_text("101", {{1, "SR", {{"One", {}}}}}) : "");
        fs::remove(data() / "101_XVM_1.txt");
        if (c.pages) {
            write_file(data() / "101_XVM_1.txt", "Page\r\n");
        }
        // The mode has to be set before the mod is selected, because the button is decided during
        // the selection.
        m_editor->set_settings({c.mode, true});
        m_editor->select_category("Looks");
        m_editor->select_item(0);
        EXPECT_EQ(m_view.options_button, c.visible);
        EXPECT_TRUE(m_view.took("admin Admin (101)"));
        EXPECT_TRUE(m_view.took("media 101"));
    }
}

TEST_F(ModEditorTest, SaveProfileInsertsANewNameBeforeTheNewProfileEntry) {
    m_editor->set_profile_name("Second");
    // The result is the index of the name in the profile list. "Second" takes index 1 and pushes
    // the new-profile entry to 2.
    EXPECT_EQ(m_editor->save_profile(), 1u);
    EXPECT_EQ(m_view.selected_profile, 1u);
    EXPECT_EQ(m_profiles, (TextList{"Main", "Second", "New profile"}));
    EXPECT_EQ(load_text_list(data() / "user_profiles.txt"), m_profiles);
    EXPECT_EQ(load_text_list(data() / "settings_local.txt")[1], "Second");
    EXPECT_TRUE(fs::exists(data() / "OPT/Second.txt"));

    // An existing name keeps its place; the new-profile entry stands for no profile.
    m_editor->set_profile_name("Main");
    EXPECT_EQ(m_editor->save_profile(), 0u);
    m_editor->set_profile_name("New profile");
    EXPECT_EQ(m_editor->save_profile(), 2u);
    EXPECT_EQ(m_profiles.size(), 3u);
    // For the placeholder the word "none" is stored, not its caption, and the list stays at three
    // entries.
    EXPECT_EQ(load_text_list(data() / "settings_local.txt")[1], "none");
}

TEST_F(ModEditorTest, DeferredSavesWriteTheProfileFilesOnceWhenTheBatchSavesThem) {
    write_catalog({record("101", "Looks"), record("102", "Looks"), record("103", "Looks")});
    for (const char* id : {"101", "102", "103"}) {
        put_server_archive(id, std::string("content ") + id);
    }
    // The name is not in the list yet, so the first tick has to save the profile; that makes the
    // deferral visible.
    m_editor->set_profile_name("Second");
    m_editor->select_category("Looks");
    m_editor->set_deferring_profile_saves(true);
    for (const char* item : {"Mod 101", "Mod 102", "Mod 103"}) {
        tick(item);
    }
    EXPECT_EQ(m_editor->marks().marked_count(), 3u);
    // Deferring holds back the two files only. The list and the current profile in memory change
    // at once, so the later ticks already find the profile.
    EXPECT_EQ(m_profiles, (TextList{"Main", "Second", "New profile"}));
    EXPECT_EQ(m_current_profile, "Second");
    EXPECT_TRUE(fs::exists(data() / "OPT/Second.txt")) << "the options file is made at once";
    EXPECT_FALSE(fs::exists(data() / "user_profiles.txt"));
    EXPECT_FALSE(fs::exists(data() / "settings_local.txt"));

    m_editor->save_deferred_profile_files();
    EXPECT_EQ(load_text_list(data() / "user_profiles.txt"), m_profiles);
    EXPECT_EQ(load_text_list(data() / "settings_local.txt")[1], "Second");

    // Saved already: ending the deferral writes nothing again; without it every save writes.
    write_file(data() / "user_profiles.txt", "untouched");
    m_editor->set_deferring_profile_saves(false);
    EXPECT_EQ(read_file(data() / "user_profiles.txt"), "untouched");
    // The deferral is off now, so this call replaces the marker text with the real list without a
    // separate save.
    m_editor->save_profile();
    EXPECT_EQ(load_text_list(data() / "user_profiles.txt"), m_profiles);
}

TEST_F(ModEditorTest, ClosingAsksOnlyWithMarksAndFollowsTheAnswer) {
    struct Case {
        DialogAnswer answer;
        bool closes;
        std::size_t marks_left;
        bool installs;
    };
    // Yes does not close the window yet: it presses the install button, keeps the mark and sets
    // close_when_done. Cancel keeps the mark and does nothing else, and No drops the mark and
    // closes.
    const Case cases[] = {
        {DialogAnswer::yes, false, 1, true},
        {DialogAnswer::cancel, false, 1, false},
        {DialogAnswer::no, true, 0, false},
    };
    write_catalog({record("102", "Looks")});
    put_server_archive("102", "content 102");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Yes and Cancel leave their mark behind and Yes also sets close_when_done, so each case
        // has to start from empty marks.
        m_editor->marks() = {};
        m_editor->select_category("Looks");
        tick("Mod 102");
        m_view.steps.clear();
        m_view.answer = c.answer;
        EXPECT_EQ(m_editor->close_window(), c.closes);
        ASSERT_TRUE(m_view.question_asked);
        EXPECT_EQ(m_view.question_asked->message, "Save changes?");
        EXPECT_EQ(m_view.question_asked->caption, "Vorlix");
        const std::vector<DialogButton>& buttons = m_view.question_asked->buttons;
        // The captions come from the language texts filled in by SetUp, not from fixed words, and
        // the last button must carry the cancel answer.
        ASSERT_EQ(buttons.size(), 3u);
        EXPECT_EQ(buttons[0].text, "Ja");
        EXPECT_EQ(buttons[1].text, "Nein");
        EXPECT_EQ(buttons[2].text, "Abbrechen");
        EXPECT_EQ(buttons[2].answer, DialogAnswer::cancel);
        EXPECT_EQ(m_editor->marks().marked_count(), c.marks_left);
        EXPECT_EQ(m_view.took("press install"), c.installs);
        EXPECT_EQ(m_editor->marks().close_when_done, c.installs);
    }
    // The question of the last case is still stored and would hide whether a new one was asked.
    m_view.question_asked.reset();
    m_editor->marks() = {};
    EXPECT_TRUE(m_editor->close_window());
    EXPECT_FALSE(m_view.question_asked);
    EXPECT_TRUE(fs::exists(data() / "vxloghistory.log"));
}

TEST_F(ModEditorTest, ProfileCountersCountInstalledListsAndFavouriteSkins) {
    EXPECT_EQ(m_editor->profile_counters().mods, 0u);
    EXPECT_EQ(m_editor->profile_counters().skins, 0u);
    install("A");
    install("B");
    // The count takes in files in subfolders and does not compare them with the catalog, so this
    // one makes the total 3 along with A and B.
    write_file(data() / "inf_active/Main/old/stray.txt", "");
    write_file(data() / "Fav.skin", "skin one\r\nskin two\r\nskin three\r\n");
    EXPECT_EQ(m_editor->profile_counters().mods, 3u);
    EXPECT_EQ(m_editor->profile_counters().skins, 3u);
    // A name that cannot be a folder of its own gives a count of 0 here, where a path request to
    // ModContext would throw.
    for (const std::string name : {"", "..", "a/b"}) {
        m_editor->set_profile_name(name);
        EXPECT_EQ(m_editor->profile_counters().mods, 0u) << name;
    }
}

}  // namespace
}  // namespace vorlix
