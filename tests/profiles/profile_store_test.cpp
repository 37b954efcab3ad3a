/*
 * Runs the operations on the profile list against real files: emptying the game's mod folders,
 * then adding, copying, deleting and renaming profiles. A typical test seeds lists, options and
 * game files through the fixture, calls one operation and compares three records of the result:
 * the list in memory, the files under the data and game folders, and the calls the views received.
 * Profiles are addressed by their position in the list, and the last position belongs to the
 * new-profile entry. Deleting and renaming are also given the current profile's name, which
 * decides whether the game or the saved settings are touched as well.
 */
#include "profiles/profile_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mods/install_engine.h"
#include "platform/error.h"
#include "profile_fixture.h"
#include "profiles/profile_name.h"
#include "server_settings_builder.h"

namespace vorlix {
namespace {

using test::read_file;
using test::tree_entries;
using test::write_file;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
namespace fs = std::filesystem;

// Adds a way to put a profile's mods into the game without running a whole switch, and a view of
// the list as it stands on disk, to hold against the list in memory.
class ProfileStore : public test::ProfileTest {
protected:
    // Mod `<id>` of profile `profile` installed into the game from its cache, as a switch leaves
    // it.
    void install(const std::string& profile, const std::string& id) {
        // The cached copy has to exist before install_mod_files runs, because that is where the
        // files come from. The id is part of the content, so two mods never carry the same bytes.
        put_cached_mod(id, "content " + id);
        install_mod_files(ModContext{m_data, game(), profile, m_log}, id);
    }

    // Returns the raw text, so a test also checks the order of the names, the CRLF after each one
    // and that the new-profile entry is written as the last line.
    std::string saved_profiles() const { return read_file(data() / "user_profiles.txt"); }
};

// A file's fate depends on the installed-files lists: 7.wotmod is named in one and is deleted,
// while a.wotmod and b.xml are in none and are moved to a folder under unmanaged. Whatever lies
// outside the mod folders, such as the replay and the executable, stays.
TEST_F(ProfileStore, ResetLeavesOnlyEmptyVersionFoldersAndMovesWhatNoListRecordsAside) {
    server_settings = test::ServerSettingsBuilder().line(1, "1.0").line(90, "1.0.1").lines();
    // List lines hold paths relative to the game folder, with a leading backslash. This one is
    // what turns 7.wotmod into a recorded file.
    write_file(data() / "inf_active/Main/7.txt", "\\mods\\1.0\\7.wotmod\r\n");
    write_file(game() / "mods/1.0/7.wotmod", "recorded");
    write_file(game() / "mods/1.0/a.wotmod", "a");
    // On a case-sensitive file system this is a second folder beside res_mods. The reset must find
    // it too, and the moved copy keeps this spelling.
    write_file(game() / "Res_Mods/1.0/b.xml", "b");
    write_file(game() / "replays/r.wotreplay", "r");
    write_file(game() / "WorldOfTanks.exe", "game");
    write_file(m_root / "beside/mods/keep.txt", "keep");
    // Here res_mods is a link to a folder outside the game. The reset must replace the link itself
    // with a real folder; following it would reach keep.txt, which is checked below.
    fs::create_directory_symlink(m_root / "beside/mods", game() / "res_mods");

    const std::optional<std::string> message =
        reset_game_mod_folders(game(), m_data, server_settings, m_log, process_check());

    EXPECT_EQ(tree_entries(game()),
              (std::vector<std::string>{"WorldOfTanks.exe", "mods", "mods/1.0", "mods/1.0.1",
                                        "replays", "replays/r.wotreplay", "res_mods",
                                        "res_mods/1.0", "res_mods/1.0.1"}));
    EXPECT_EQ(read_file(m_root / "beside/mods/keep.txt"), "keep");
    // The name of the folder under unmanaged is only known at run time, so it is read back. A
    // folder is listed before its content, which makes front() the folder itself.
    const fs::path moved = data() / "unmanaged" / tree_entries(data() / "unmanaged").front();
    EXPECT_EQ(tree_entries(moved),
              (std::vector<std::string>{"Res_Mods", "Res_Mods/1.0", "Res_Mods/1.0/b.xml", "mods",
                                        "mods/1.0", "mods/1.0/a.wotmod"}));
    EXPECT_THAT(
        m_log.lines(),
        ElementsAre("INFO: Delete mods and res_mods directory",
                    "INFO: Files that no Vorlix list records were moved to " + moved.string()));
    ASSERT_TRUE(message);
    EXPECT_THAT(*message, HasSubstr(moved.string()));

    // Told once: later moves are only logged.
    write_file(game() / "mods/1.0/c.wotmod", "c");
    // Without a message the result is empty, but the work is still done: the log grows from two
    // lines to four, one more for the deletion and one more for the move of c.wotmod.
    EXPECT_FALSE(reset_game_mod_folders(game(), m_data, server_settings, m_log, process_check()));
    EXPECT_EQ(m_log.lines().size(), 4U);
}

// Both refusals have to come before the first deletion. Otherwise a bad setting or a running game
// would leave the mod folders half emptied.
TEST_F(ProfileStore, ResetRefusesARunningGameAndABadVersionBeforeDeletingAnything) {
    write_file(game() / "mods/1.0/a.wotmod", "a");
    game_running = true;
    // The inner try checks the wording and then rethrows, so that EXPECT_THROW still sees the
    // exception and checks its type.
    EXPECT_THROW(
        {
            try {
                static_cast<void>(reset_game_mod_folders(game(), m_data, server_settings, m_log,
                                                         process_check()));
            } catch (const Error& error) {
                EXPECT_STREQ(error.what(), "Close World of Tanks first (WorldOfTanks.exe)");
                throw;
            }
        },
        Error);
    game_running = false;
    // The version becomes a folder name below mods and res_mods. With \"..\" the path mods/..
    // would be the game folder itself.
    server_settings[1] = "..";
    EXPECT_THROW(static_cast<void>(reset_game_mod_folders(game(), m_data, server_settings, m_log,
                                                          process_check())),
                 Error);
    EXPECT_EQ(read_file(game() / "mods/1.0/a.wotmod"), "a");
    // Even the line that announces the deletion is absent, so both checks run before it is logged.
    EXPECT_TRUE(m_log.lines().empty());
}

// The entry is recognised by being last, not by its text, which can be changed. A missing
// selection counts as no real profile.
TEST_F(ProfileStore, NewProfileEntryStaysLastWhateverItsText) {
    ensure_new_profile_entry(profiles);
    EXPECT_EQ(profiles, (TextList{"neues profil"}));
    set_new_profile_entry_text(profiles, "new profile");
    // Added after the text was changed: Main has to go in front of the entry. Were the entry
    // looked up by its first text, the order would come out wrong.
    give_profile("Main", {});
    EXPECT_EQ(profiles, (TextList{"Main", "new profile"}));
    EXPECT_TRUE(is_new_profile_entry(profiles, 1));
    EXPECT_FALSE(is_real_profile_entry(profiles, 1));
    EXPECT_FALSE(is_real_profile_entry(profiles, std::nullopt));
    EXPECT_TRUE(is_real_profile_entry(profiles, 0));
}

// Adding a profile empties the game and opens the editor; the list itself does not grow yet. The
// check for a running game comes first, so a refusal shows one message and leaves a.wotmod where
// it is.
TEST_F(ProfileStore, AddNewProfileResetsTheGameAndOpensTheEditorUnlessTheGameRuns) {
    give_profile("Main", {});
    write_file(game() / "mods/1.0/a.wotmod", "a");

    game_running = true;
    EXPECT_FALSE(add_new_profile(store_environment(), views));
    EXPECT_THAT(views.calls, ElementsAre("message Close World of Tanks first (WorldOfTanks.exe)"));
    EXPECT_TRUE(fs::exists(game() / "mods/1.0/a.wotmod"));

    game_running = false;
    views.calls.clear();
    EXPECT_TRUE(add_new_profile(store_environment(), views));
    // Position 1 is the new-profile entry, after Main at 0. The closing message is there because
    // the reset moved a.wotmod aside, which no list records; its end varies, so only the start is
    // compared.
    EXPECT_THAT(views.calls,
                ElementsAre("hide_start_screen", "select 1", "profile_name neues profil",
                            "edit_new_profile", StartsWith("message Vorlix did not install")));
    EXPECT_EQ(tree_entries(game()),
              (std::vector<std::string>{"mods", "mods/1.0", "res_mods", "res_mods/1.0"}));
    // The second settings line holds the current profile, and \"none\" means the game without one.
    // It must change both in memory and in the file.
    EXPECT_EQ(local_settings[1], "none");
    EXPECT_EQ(split_lines(read_file(data() / "settings_local.txt"))[1], "none");
    EXPECT_EQ(profiles, (TextList{"Main", "neues profil"}));
}

// The copy's name is the old one with _COPY added. Options and lists are duplicated, the name goes
// in before the new-profile entry, the list is saved, and the switch to the copy follows.
TEST_F(ProfileStore, CopyTakesTheCurrentProfilesFilesAndSwitchesToTheCopy) {
    give_profile("Main", {"a"});
    write_file(data() / "OPT/Main.txt", "choices");
    set_new_profile_entry_text(profiles, "new profile");

    const std::optional<std::string> copy = copy_profile(store_environment(), 0, "Main", views);

    EXPECT_EQ(copy, "Main_COPY");
    EXPECT_EQ(profiles, (TextList{"Main", "Main_COPY", "new profile"}));
    EXPECT_EQ(saved_profiles(), "Main\r\nMain_COPY\r\nnew profile\r\n");
    EXPECT_EQ(read_file(data() / "OPT/Main_COPY.txt"), "choices");
    EXPECT_TRUE(fs::exists(data() / "inf_active/Main_COPY/a.txt"));
    EXPECT_TRUE(fs::exists(data() / "inf_active/Main/a.txt"));
    // Main is at 0, so the copy lands at 1. It has to be selected before the switch, which acts on
    // the selection.
    EXPECT_THAT(views.calls, ElementsAre("select 1", "switch_to_selected", "rearm"));
    EXPECT_THAT(m_log.lines(), ElementsAre("INFO: Profile COPY OK: Main_COPY"));

    // A second copy would share and overwrite the first copy's files.
    views.calls.clear();
    EXPECT_FALSE(copy_profile(store_environment(), 0, "Main", views));
    EXPECT_THAT(views.calls, ElementsAre("message A profile named \"Main_COPY\" exists already."));

    // Neither the new-profile entry nor no selection is copied; nothing is shown for them.
    views.calls.clear();
    // After the first copy the list is Main, Main_COPY, new profile, which puts the new-profile
    // entry at position 2.
    EXPECT_FALSE(copy_profile(store_environment(), 2, "Main", views));
    EXPECT_FALSE(copy_profile(store_environment(), std::nullopt, "Main", views));
    EXPECT_TRUE(views.calls.empty());
}

// Only files named in the lists of Main leave the game. The options and the list folder go too,
// while the file of missed mods stays behind.
TEST_F(ProfileStore, DeletingTheCurrentProfileTakesItsModsOutOfTheGame) {
    give_profile("Main", {});
    give_profile("Other", {});
    install("Main", "a");
    install("Main", "b");
    // No list names this file. Deleting a profile leaves such a file in place, unlike the reset,
    // which moves it aside.
    write_file(game() / "mods/1.0/foreign.wotmod", "not a mod of Main");
    write_file(data() / "OPT/Main.txt", "choices");
    write_file(data() / "Main_missedmods.txt", "x\r\n");

    // Position 0 is Main, the same name as the current profile given here; that match is why the
    // game is touched at all.
    EXPECT_TRUE(delete_profile(store_environment(), 0, std::string("Main"), views));

    EXPECT_EQ(game_files(), (std::vector<std::string>{"mods/1.0/foreign.wotmod"}));
    EXPECT_FALSE(fs::exists(data() / "inf_active/Main"));
    EXPECT_FALSE(fs::exists(data() / "OPT/Main.txt"));
    EXPECT_TRUE(fs::exists(data() / "Main_missedmods.txt"));
    EXPECT_EQ(profiles, (TextList{"Other", "neues profil"}));
    EXPECT_EQ(saved_profiles(), "Other\r\nneues profil\r\n");
    // The game holds none of the profile's mods any more: the vanilla game is current.
    EXPECT_THAT(views.calls, ElementsAre("select none", "profile_name neues profil", "rearm",
                                         "clear_profile_choice"));
    EXPECT_TRUE(logged("INFO: Profile Deleted: Main"));
    EXPECT_EQ(local_settings[1], "none");
}

// All of the profile's mods are taken out with one set of game folder listings: a file that the
// first removal deleted is simply gone for the second, and a list line in another letter case
// still finds its file.
TEST_F(ProfileStore, DeletingTheCurrentProfileTakesOutFilesItsModsShare) {
    give_profile("Main", {});
    write_file(game() / "mods/1.0/shared.wotmod", "both");
    write_file(game() / "res_mods/1.0/gui/a.xml", "a");
    write_file(game() / "res_mods/1.0/gui/b.xml", "b");
    write_file(data() / "inf_active/Main/a.txt",
               "\\mods\\1.0\\shared.wotmod\r\n\\res_mods\\1.0\\gui\\a.xml\r\n");
    write_file(data() / "inf_active/Main/b.txt",
               "\\MODS\\1.0\\Shared.wotmod\r\n\\Res_Mods\\1.0\\GUI\\b.xml\r\n");

    EXPECT_TRUE(delete_profile(store_environment(), 0, std::string("Main"), views));

    EXPECT_TRUE(game_files().empty());
    // The folder the removals emptied goes; the version folders are the game's.
    EXPECT_FALSE(fs::exists(game() / "res_mods/1.0/gui"));
    EXPECT_TRUE(fs::is_directory(game() / "res_mods/1.0"));
    EXPECT_TRUE(fs::is_directory(game() / "mods/1.0"));
    // This one line shows that the second removal did not report shared.wotmod, already gone by
    // then, as an error.
    EXPECT_THAT(m_log.lines(), ElementsAre("INFO: Profile Deleted: Main"));
}

TEST_F(ProfileStore, DeletingAnotherProfileLeavesTheGameToTheCurrentOne) {
    give_profile("Main", {});
    give_profile("Other", {});
    // Both profiles hold mod a; the game holds Main's copy.
    install("Other", "a");
    // Both lists now name mods/1.0/a.wotmod. Removing what the list of Other records would
    // therefore take away a file that Main still needs.
    install("Main", "a");

    EXPECT_TRUE(delete_profile(store_environment(), 1, std::string("Main"), views));

    EXPECT_TRUE(fs::exists(game() / "mods/1.0/a.wotmod"));
    EXPECT_TRUE(fs::exists(data() / "inf_active/Main/a.txt"));
    EXPECT_FALSE(fs::exists(data() / "inf_active/Other"));
    EXPECT_EQ(profiles, (TextList{"Main", "neues profil"}));
}

TEST_F(ProfileStore, DeleteRefusesARunningGameAndTheNewProfileEntry) {
    give_profile("Main", {});
    install("Main", "a");
    game_running = true;
    EXPECT_FALSE(delete_profile(store_environment(), 0, std::string("Main"), views));
    EXPECT_THAT(views.calls, ElementsAre("message Close World of Tanks first (WorldOfTanks.exe)"));
    game_running = false;
    // Position 1 is the new-profile entry. It has no files or lists of its own, so the call is
    // refused and the profile beside it stays whole.
    EXPECT_FALSE(delete_profile(store_environment(), 1, std::string("Main"), views));
    EXPECT_EQ(profiles, (TextList{"Main", "neues profil"}));
    EXPECT_TRUE(fs::exists(game() / "mods/1.0/a.wotmod"));
    EXPECT_TRUE(fs::exists(data() / "inf_active/Main/a.txt"));
}

// Options and lists move to the new name, and because Old is current, the saved settings follow.
// The mods in the game are not touched, so no switch is started. The file of missed mods keeps its
// old name.
TEST_F(ProfileStore, RenameMovesTheOptionsAndTheListsAndMakesTheNameCurrent) {
    give_profile("Old", {"a"});
    give_profile("Other", {});
    write_file(data() / "OPT/Old.txt", "choices");
    write_file(data() / "Old_missedmods.txt", "m\r\n");
    // Left behind by an earlier profile of that name: merged, not lost.
    write_file(data() / "inf_active/New/stray.txt", "");

    EXPECT_EQ(rename_dialog_text(profiles, 0), "Old");
    EXPECT_TRUE(rename_profile(store_environment(), 0, "New", std::string("Old"), views));

    EXPECT_EQ(read_file(data() / "OPT/New.txt"), "choices");
    EXPECT_FALSE(fs::exists(data() / "OPT/Old.txt"));
    EXPECT_EQ(tree_entries(data() / "inf_active/New"),
              (std::vector<std::string>{"a.txt", "stray.txt"}));
    EXPECT_FALSE(fs::exists(data() / "inf_active/Old"));
    EXPECT_TRUE(fs::exists(data() / "Old_missedmods.txt"));
    EXPECT_EQ(profiles, (TextList{"New", "Other", "neues profil"}));
    EXPECT_EQ(saved_profiles(), "New\r\nOther\r\nneues profil\r\n");
    EXPECT_EQ(split_lines(read_file(data() / "settings_local.txt"))[1], "New");
    EXPECT_THAT(views.calls, ElementsAre("profile_name New", "rearm"));
    EXPECT_THAT(m_log.lines(), ElementsAre("INFO: Profile Rename OK: New"));
}

TEST_F(ProfileStore, RenameOfAProfileThatIsNotCurrentLeavesTheCurrentOneAlone) {
    give_profile("Current", {});
    give_profile("Other", {"a"});
    local_settings[1] = "Current";

    EXPECT_TRUE(rename_profile(store_environment(), 1, "Renamed", std::string("Current"), views));

    EXPECT_EQ(profiles, (TextList{"Current", "Renamed", "neues profil"}));
    EXPECT_TRUE(fs::exists(data() / "inf_active/Renamed/a.txt"));
    EXPECT_EQ(local_settings[1], "Current");
    // The current name did not change, so the settings are not written at all. For the same reason
    // the views get no new profile name, only the rearm.
    EXPECT_FALSE(fs::exists(data() / "settings_local.txt"));
    EXPECT_THAT(views.calls, ElementsAre("rearm"));
    EXPECT_THAT(m_log.lines(), ElementsAre("INFO: Profile Rename OK: Renamed"));
}

TEST_F(ProfileStore, RenameRefusesBadAndTakenNamesWithTheirMessage) {
    give_profile("Main", {});
    give_profile("Other", {});
    // The first five break the rules for names. \"Other\" is a valid name that is already taken,
    // and the text of the new-profile entry counts as taken too.
    for (const std::string name :
         {"a/b", "..", "CON", "x?", "trailing.", "Other", "neues profil"}) {
        views.calls.clear();
        EXPECT_FALSE(rename_profile(store_environment(), 0, name, std::string("Main"), views))
            << name;
        // Builds the expected message in the order the refusal uses: a fault of the name itself
        // comes first, and only a name without one gets the message that it is taken.
        const std::string message = profile_name_problem(name, CodePage::windows_1252())
                                        .value_or(profile_name_taken_message(name));
        EXPECT_THAT(views.calls, ElementsAre("message " + message)) << name;
    }
    // Nothing to do: no message, the dialog stays.
    views.calls.clear();
    EXPECT_FALSE(rename_profile(store_environment(), 0, "", std::string("Main"), views));
    EXPECT_FALSE(rename_profile(store_environment(), 0, "Main", std::string("Main"), views));
    // Position 2 is the new-profile entry, which cannot be renamed, so the dialog gets no text for
    // it either.
    EXPECT_FALSE(rename_profile(store_environment(), 2, "Fresh", std::string("Main"), views));
    EXPECT_FALSE(rename_dialog_text(profiles, 2));
    EXPECT_TRUE(views.calls.empty());
    EXPECT_EQ(profiles, (TextList{"Main", "Other", "neues profil"}));
}

TEST_F(ProfileStore, AnOldNameThatWouldLeaveItsFolderNamesNoFile) {
    // A hand-edited list: the name is kept, but no path is built from it.
    profiles = {"..", "neues profil"};
    write_file(data() / "OPT.txt", "must stay");
    fs::create_directories(data() / "inf_active");
    // The path inf_active/.. is the data folder itself, so moving or deleting the folder of this
    // profile would take all data with it. Both operations must throw before they touch a file or
    // the list.
    EXPECT_THROW(rename_profile(store_environment(), 0, "Fine", std::string(".."), views), Error);
    EXPECT_THROW(delete_profile(store_environment(), 0, std::string(".."), views), Error);
    EXPECT_EQ(read_file(data() / "OPT.txt"), "must stay");
    EXPECT_TRUE(fs::exists(data() / "inf_active"));
    EXPECT_EQ(profiles, (TextList{"..", "neues profil"}));
}

}  // namespace
}  // namespace vorlix
