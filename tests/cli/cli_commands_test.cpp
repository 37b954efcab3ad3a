/*
 * Installs, configures, repairs and removes mods and skins through the client's command line, and
 * compares its log with what really lies in the game and data folders. Most steps go through ok or
 * main_profile, which put the profile in front of the command; tests that expect a failure look at
 * the exit code themselves. State carries over between the runs of one test only through files, so
 * each later command also shows that the earlier one saved its result. Server archives are changed
 * or deleted midway to bring about updates and failed downloads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/text_list.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// The mods, options, verify and skins commands of the real vorlix-cli against a plain server
// holding the demo content (its mods 512 to 516, the options of 512, the two skins of the M4
// Sherman), each run with its start-up, for the profile "Main".
class CliCommandsTest : public test::CliServerTest, public ::testing::Test {
protected:
    CliCommandsTest() : CliServerTest(test::FtpMode::plain) {}

    // Takes the arguments by value, because the profile option is inserted before the command
    // itself. Cases that need another profile, or none, have to call run directly.
    CliRun main_profile(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--profile", "Main"});
        return run(arguments);
    }

    // Runs the command and expects it to succeed.
    CliRun ok(std::vector<std::string> arguments) {
        // A failure is recorded without ending the test, and the result is returned so that the
        // caller can check the log lines too.
        const CliRun result = main_profile(arguments);
        EXPECT_EQ(result.exit_code, 0) << ::testing::PrintToString(arguments) << "\n"
                                       << result.out << result.err;
        return result;
    }

    // Compares whole lines, so an expected "-" at the end cannot be satisfied by a line that goes
    // on after it.
    static bool has_line(const CliRun& result, const std::string& line) {
        const TextList lines = split_lines(result.out);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // How the log names a listed game file.
    std::string game_file(const std::string& entry) const { return game().string() + entry; }

    // Every file below the game's mods and res_mods folders, with its bytes.
    std::map<std::string, std::string> game_mod_files() const {
        // The map is sorted by relative path with forward slashes, so two snapshots can be
        // compared with ==. Empty folders leave no trace in it. Both top folders must exist, since
        // the iterator throws on a missing one.
        std::map<std::string, std::string> files;
        for (const char* top : {"mods", "res_mods"}) {
            for (const auto& entry : fs::recursive_directory_iterator(game() / top)) {
                if (entry.is_regular_file()) {
                    files[fs::relative(entry.path(), game()).generic_string()] =
                        test::read_file(entry.path());
                }
            }
        }
        return files;
    }

    std::string crosshair_config() const {
        return test::read_file(game() / "res_mods/1.24.0.1/gui/demo_crosshair.xml");
    }
};

// The columns are id, category, name and state, split by tabs. A mod that is not installed shows
// "-", and 515 shows "disabled" in the same place.
TEST_F(CliCommandsTest, ModsListShowsTheDemoModsAndTheDisabledOne) {
    const CliRun list = ok({"mods", "list"});
    for (const std::string line :
         {"512\tCrosshairs\tDemo Crosshair\t-", "513\tCrosshairs\tSniper Crosshair\t-",
          "514\tDamage Panels\tDemo Damage Panel\t-", "515\tMinimaps\tOld Minimap\tdisabled",
          "516\tMinimaps\tDemo Minimap\t-"}) {
        EXPECT_TRUE(has_line(list, line)) << line << "\n" << list.out;
    }
}

TEST_F(CliCommandsTest, EnableInstallsAndDisableRemoves) {
    const CliRun enable = ok({"mods", "enable", "512", "514"});
    EXPECT_TRUE(has_line(enable, "Downloading Mod:Demo Crosshair")) << enable.out;
    EXPECT_TRUE(has_line(enable, "INFO: All instalations completed!")) << enable.out;
    // A demo mod's file holds the mod's name, so the content tells which mod it came from.
    EXPECT_EQ(test::read_file(game_mods() / "demo_crosshair.wotmod"), "Demo Crosshair\r\n");
    EXPECT_TRUE(fs::exists(game_mods() / "demo_damage_panel.wotmod"));
    // The profile was only named on the command line, yet the command has saved it in the profile
    // list.
    EXPECT_NE(test::read_file(data() / "user_profiles.txt").find("Main\r\n"), std::string::npos);

    const CliRun list = ok({"mods", "list"});
    EXPECT_TRUE(has_line(list, "512\tCrosshairs\tDemo Crosshair\tinstalled")) << list.out;
    EXPECT_TRUE(has_line(list, "514\tDamage Panels\tDemo Damage Panel\tinstalled")) << list.out;
    EXPECT_TRUE(has_line(list, "513\tCrosshairs\tSniper Crosshair\t-")) << list.out;

    // Crosshairs is a single category: the sniper crosshair takes the demo crosshair's place.
    ok({"mods", "enable", "513"});
    EXPECT_FALSE(fs::exists(game_mods() / "demo_crosshair.wotmod"));
    EXPECT_TRUE(fs::exists(game_mods() / "sniper_crosshair.wotmod"));

    const CliRun disable = ok({"mods", "disable", "513", "514"});
    EXPECT_TRUE(has_line(disable, "INFO: Mod removed from Wot: Sniper Crosshair")) << disable.out;
    EXPECT_FALSE(fs::exists(game_mods() / "sniper_crosshair.wotmod"));
    EXPECT_FALSE(fs::exists(game_mods() / "demo_damage_panel.wotmod"));
    // A fresh run must read the removal back from the files, so this checks the saved state and
    // not only the log of the disable.
    const CliRun after = ok({"mods", "list"});
    EXPECT_TRUE(has_line(after, "513\tCrosshairs\tSniper Crosshair\t-")) << after.out;
    EXPECT_TRUE(has_line(after, "514\tDamage Panels\tDemo Damage Panel\t-")) << after.out;
}

TEST_F(CliCommandsTest, OptionsSetStoresTheChoiceAndAppliesItAgain) {
    ok({"mods", "enable", "512"});
    // Green is what the mod shows before any choice is made, which gives the later checks a known
    // starting point.
    EXPECT_NE(crosshair_config().find("color=green\r\n"), std::string::npos);
    const CliRun shown = ok({"options", "show", "512"});
    // The last column is the index of the current choice, here 0. The lines that start with a tab
    // are the choices with their indexes, so 0 is Green and 1 is Red.
    EXPECT_TRUE(has_line(shown, "1\tCrosshair colour\t0")) << shown.out;
    EXPECT_TRUE(has_line(shown, "\t0\tGreen")) << shown.out;
    EXPECT_TRUE(has_line(shown, "\t1\tRed")) << shown.out;

    const CliRun red = ok({"options", "set", "512", "1=1"});
    EXPECT_FALSE(has_line(red, "Downloading Mod:Demo Crosshair")) << "installed from the cache";
    // The argument 1=1 is stored as the option's id on its marker line and the index of the choice
    // on the line after it, inside the block of mod 512.
    EXPECT_NE(test::read_file(data() / "OPT/Main.txt")
                  .find("//MOD_ID:512_BEGIN\r\n//Option_ID:1\r\n1\r\n//MOD_ID:512_END\r\n"),
              std::string::npos);
    EXPECT_NE(crosshair_config().find("color=red\r\n"), std::string::npos) << crosshair_config();
    EXPECT_TRUE(has_line(ok({"options", "show", "512"}), "1\tCrosshair colour\t1"));

    // The cache's file comes back before the new choice is applied.
    ok({"options", "set", "512", "1=0"});
    EXPECT_NE(crosshair_config().find("color=green\r\n"), std::string::npos) << crosshair_config();

    // All of these are well formed but cannot be met: choice 2 is past Green and Red, option 2
    // does not exist, 513 has no options and no mod has the id 999. That is why they end with 1
    // and not with the 2 of a usage error.
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"options", "set", "512", "1=2"},
          {"options", "set", "512", "2=0"},
          {"options", "set", "513", "1=0"},
          {"options", "show", "513"},
          {"options", "show", "999"}}) {
        const CliRun result = main_profile(refused);
        EXPECT_EQ(result.exit_code, 1) << ::testing::PrintToString(refused) << result.err;
        EXPECT_NE(result.err.find("message: "), std::string::npos) << result.err;
    }
    // The last accepted choice was 0, so the refused commands must have left the green line alone.
    EXPECT_NE(crosshair_config().find("color=green\r\n"), std::string::npos);
}

TEST_F(CliCommandsTest, SkinsInstallReplaceRemoveAndRemoveAll) {
    const fs::path desert = game_mods() / "Desert Sherman.wotmod";
    const fs::path wuesten = game_mods() / "W\xC3\xBCsten Sherman.wotmod";
    // The two mods play different parts: 514 does not go with skins and is taken out later, while
    // 516 has to outlast everything, remove-all included.
    ok({"mods", "enable", "514", "516"});

    const CliRun install = ok({"skins", "install", "Desert Sherman"});
    EXPECT_TRUE(has_line(install, "INFO: Download Skin: Desert Sherman")) << install.out;
    EXPECT_EQ(test::read_file(desert), "Desert Sherman\r\n");
    EXPECT_EQ(test::read_file(data() / "Fav.skin"), "Desert Sherman\r\n");

    // The next start's skin update takes out the mod that does not go with skins.
    const CliRun list = ok({"skins", "list"});
    // The first two columns are the numbers that also form the archive's path on the server,
    // Skins/11/1.
    EXPECT_TRUE(has_line(list, "11\t1\tM4 Sherman\tDesert Sherman\tinstalled")) << list.out;
    EXPECT_TRUE(has_line(list, "11\t1\tM4 Sherman\tW\xC3\xBCsten Sherman\t-")) << list.out;
    EXPECT_TRUE(has_line(list, "INFO: Deleted Demo Damage Panel because not compatible with SKINS"))
        << list.out;
    EXPECT_FALSE(fs::exists(game_mods() / "demo_damage_panel.wotmod"));

    // A changed archive on the server replaces the installed skin at the next start.
    test::make_zip(server_base() / "Skins/11/1/Desert Sherman.zip",
                   {{"Skins\\Desert Sherman.wotmod", "Desert Sherman, repainted\r\n"}});
    // A plain start is enough for the update; no skins command is given.
    const CliRun updated = ok({"start"});
    EXPECT_TRUE(has_line(updated, "INFO: Skin Update in background: Desert Sherman"))
        << updated.out;
    EXPECT_EQ(test::read_file(desert), "Desert Sherman, repainted\r\n");

    // One skin per tank.
    ok({"skins", "install", "W\xC3\xBCsten Sherman"});
    // Both skins belong to the M4 Sherman, so installing the second one removes the first without
    // a remove command.
    EXPECT_FALSE(fs::exists(desert));
    EXPECT_TRUE(fs::exists(wuesten));
    // The favourites file holds the umlaut as the single byte FC, while the command line and the
    // file names use its two UTF-8 bytes C3 BC.
    EXPECT_EQ(test::read_file(data() / "Fav.skin"), "W\xFCsten Sherman\r\n");

    ok({"skins", "remove", "W\xC3\xBCsten Sherman"});
    EXPECT_FALSE(fs::exists(wuesten));
    EXPECT_EQ(test::read_file(data() / "Fav.skin"), "");
    EXPECT_TRUE(fs::exists(data() / "Skins/W\xC3\xBCsten Sherman.wotmod")) << "the cache stays";

    // Puts a skin back first, so that remove-all has something to take out.
    ok({"skins", "install", "Desert Sherman"});
    ok({"skins", "remove-all"});
    EXPECT_FALSE(fs::exists(desert));
    // Here the favourites file itself is gone, not just its entry.
    EXPECT_FALSE(fs::exists(data() / "Fav.skin"));
    EXPECT_TRUE(fs::exists(game_mods() / "demo_minimap.wotmod")) << "a mod is no skin";
}

TEST_F(CliCommandsTest, RefusedTicksAndUnknownNamesExitOne) {
    // The arguments are complete as typed, with the profile option only where a case names one.
    // The message is a part to be found in the error output, not the whole line.
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The cases share one data folder and run in this order. The one without a profile has to come
    // first, since the later ones name Main, and the last one installs a mod that is checked after
    // the loop.
    const std::vector<Case> cases = {
        // No profile selected yet, and none named.
        {{"mods", "enable", "512"}, "message: Please enter a profile name"},
        {{"--profile", "Main", "mods", "enable", "515"}, "message: The mod 515 is disabled"},
        {{"--profile", "Main", "mods", "enable", "999"}, "message: No mod with the id 999"},
        {{"--profile", "Main", "mods", "disable", "999"}, "message: No mod with the id 999"},
        {{"--profile", "Main", "skins", "install", "No Such Skin"}, "message: No skin named"},
        // The accepted tick is installed all the same.
        {{"--profile", "Main", "mods", "enable", "516", "515"}, "message: The mod 515"},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exit_code, 1) << ::testing::PrintToString(c.arguments) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // The crosshair was asked for only without a profile, so its absence shows that a refused
    // command installs nothing.
    EXPECT_FALSE(fs::exists(game_mods() / "demo_crosshair.wotmod"));
    EXPECT_TRUE(fs::exists(game_mods() / "demo_minimap.wotmod"));

    // Every tick accepted, but the batch stops at an archive the server lacks.
    fs::remove(server_base() / "513.zip");
    // The run ends with 1 although no tick was refused. The count of 1 in the log and the absent
    // file below belong to 513, whose archive has just been deleted.
    const CliRun failed = main_profile({"mods", "enable", "512", "513"});
    EXPECT_EQ(failed.exit_code, 1) << failed.out << failed.err;
    EXPECT_TRUE(
        has_line(failed, "ERROR: Installation stopped, 1 mods not installed and still marked"))
        << failed.out;
    EXPECT_FALSE(fs::exists(game_mods() / "sniper_crosshair.wotmod"));
}

TEST_F(CliCommandsTest, DeletedAndEditedFilesAreReportedAndPutBackByARepair) {
    // These steps use ASSERT because the checks below mean nothing unless both mods and the option
    // are in place.
    ASSERT_EQ(main_profile({"mods", "enable", "512", "514"}).exit_code, 0);
    // The red crosshair: the option rewrites the installed configuration.
    ASSERT_EQ(main_profile({"options", "set", "512", "1=1"}).exit_code, 0);
    // Taken after the option was set, so the snapshot holds the red configuration. A repair that
    // only put back the file from the archive would not match it.
    const std::map<std::string, std::string> whole = game_mod_files();
    const fs::path crosshair = game() / "res_mods/1.24.0.1/gui/demo_crosshair.xml";
    ASSERT_NE(test::read_file(crosshair).find("color=red\r\n"), std::string::npos);

    const CliRun clean = main_profile({"verify"});
    EXPECT_EQ(clean.exit_code, 0) << clean.out << clean.err;
    // The number of files comes from the snapshot, so verify has to account for each file in the
    // two mod folders, and the mods 512 and 514 must own them all.
    EXPECT_TRUE(
        has_line(clean, "INFO: Verify OK: 2 Mods, " + std::to_string(whole.size()) + " files"))
        << clean.out;

    // One file is deleted and one edited, each from a different mod, so that both kinds of damage
    // are reported separately.
    fs::remove(game_mods() / "demo_damage_panel.wotmod");
    test::write_file(crosshair, "edited by hand\r\n");

    const CliRun found = main_profile({"verify"});
    // Damage that was found gives 1, the same code as a refused command, so a script can tell it
    // from a whole installation.
    EXPECT_EQ(found.exit_code, 1) << found.out << found.err;
    EXPECT_TRUE(has_line(found, "INFO: Verify: Mod Demo Crosshair (512): 0 missing, 1 changed"))
        << found.out;
    // The log joins the game folder and the entry with its backslashes, which is why the path is
    // built by game_file and not by fs::path.
    EXPECT_TRUE(has_line(found, "INFO: Verify: changed " +
                                    game_file("\\res_mods\\1.24.0.1\\gui\\demo_crosshair.xml")))
        << found.out;
    EXPECT_TRUE(has_line(
        found, "INFO: Verify: missing " + game_file("\\mods\\1.24.0.1\\demo_damage_panel.wotmod")))
        << found.out;
    EXPECT_TRUE(has_line(found, "INFO: Verify: 2 of 2 Mods not whole")) << found.out;
    // Without --repair the command only reports, so the deleted file must still be missing.
    EXPECT_FALSE(fs::exists(game_mods() / "demo_damage_panel.wotmod"));

    const CliRun repaired = main_profile({"verify", "--repair"});
    EXPECT_EQ(repaired.exit_code, 0) << repaired.out << repaired.err;
    EXPECT_TRUE(has_line(repaired, "INFO: Repair: Mod Demo Crosshair (512) from the cache"))
        << repaired.out;
    EXPECT_TRUE(has_line(repaired,
                         "INFO: Repair OK: Mod Demo Damage Panel (514): 1 missing and 0 "
                         "changed files restored"))
        << repaired.out;
    // Everything must be as it was in the snapshot, which includes the red colour: the repair has
    // to apply the saved option again after fetching the file from the cache.
    EXPECT_EQ(game_mod_files(), whole);

    EXPECT_EQ(main_profile({"verify"}).exit_code, 0);
    // An unknown flag gives 2, which keeps a mistyped command apart from the 1 that means damaged
    // mods.
    const CliRun usage = main_profile({"verify", "--now"});
    EXPECT_EQ(usage.exit_code, 2) << usage.err;
}

}  // namespace
}  // namespace vorlix
