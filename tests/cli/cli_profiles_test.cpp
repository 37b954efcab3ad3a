/*
 * Runs the profile, play and replay commands and judges them by exit code, printed lines and the
 * files they leave in the data and game folders. The fixture plants a shell script as the game,
 * and the record file that script writes is how a test learns that the game was started. Tests
 * take a snapshot of the game's mod folders after creating a profile and compare later states with
 * it. The commands of one test build on each other, so their order matters: a profile must exist,
 * and often be the current one, before the next step makes sense.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli_fixture.h"
#include "core/codec.h"
#include "core/text_list.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// The profile, play and replay commands of the real vorlix-cli against a plain server with the
// demo content. The game's WorldOfTanks.exe (both clients) is a shell script run by the runner
// /bin/sh: it records its working folder and its arguments, one a line.
class CliProfilesTest : public test::CliServerTest, public ::testing::Test {
protected:
    CliProfilesTest() : CliServerTest(test::FtpMode::plain) {
        // The script writes to a .tmp file and renames it when all lines are out, so a test that
        // sees the record never reads half of it. The paths stand in single quotes so that the
        // shell keeps a path with blanks in one piece.
        const std::string script = "{ pwd; for a in \"$@\"; do echo \"$a\"; done; } > '" +
                                   record().string() + ".tmp' && mv '" + record().string() +
                                   ".tmp' '" + record().string() + "'\n";
        test::write_file(game() / "win32" / "WorldOfTanks.exe", script);
        test::write_file(game() / "win64" / "WorldOfTanks.exe", script);
        // The new section is appended, which keeps the settings already in the file and leaves the
        // earlier keys in their own sections. The runner has to be /bin/sh because the planted
        // .exe files are script text that could not run by themselves.
        const std::string ini = test::read_file(m_dir / "vorlix.ini");
        test::write_file(m_dir / "vorlix.ini", ini + "[game]\nrunner = /bin/sh\n");
    }

    // The record lies directly in the temporary folder, outside mods and res_mods, so a game start
    // does not change what game_mod_tree returns.
    fs::path record() const { return m_dir / "game_run.txt"; }

    // A failing command is reported with its arguments and output, and the test goes on. A fatal
    // ASSERT cannot stand here, since GoogleTest allows it just in functions that return nothing,
    // and callers need the result.
    CliRun ok(const std::vector<std::string>& arguments) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exit_code, 0) << ::testing::PrintToString(arguments) << "\n"
                                       << result.out << result.err;
        return result;
    }

    // Compares whole lines of the standard output. That matters for the profile list, where "*
    // Beta" marks the current profile and "  Beta" any other: a plain search for the name would
    // accept both.
    static bool has_line(const CliRun& result, const std::string& line) {
        const TextList lines = split_lines(result.out);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Every file and folder below the game's mods and res_mods folders.
    std::set<std::string> game_mod_tree() const {
        std::set<std::string> entries;
        for (const char* top : {"mods", "res_mods"}) {
            for (const fs::directory_entry& entry :
                 fs::recursive_directory_iterator(game() / top)) {
                entries.insert(fs::relative(entry.path(), game()).generic_string());
            }
        }
        return entries;
    }

    // The stand-in's record, once the game started by the runner has written it.
    TextList game_record() const {
        // The game may still be writing when the command has returned, so this looks for the
        // record every 20 milliseconds for up to 30 seconds. The steady clock keeps a change of
        // the system time from cutting the wait short. An empty list means that no record came,
        // after the full wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(record()) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return fs::exists(record()) ? split_lines(test::read_file(record())) : TextList{};
    }
};

// Follows two profiles through their whole use. The sets alpha and beta, taken right after each
// profile is created, are the yardstick for every later switch, import and start.
TEST_F(CliProfilesTest, TwoProfilesSwitchExportImportAndPlay) {
    ok({"profiles", "new", "Alpha", "512"});
    // Mod 512 brings the crosshair files. They lie in both mods and res_mods, so the snapshot
    // covers both folders.
    const std::set<std::string> alpha = game_mod_tree();
    EXPECT_TRUE(alpha.contains("mods/1.24.0.1/demo_crosshair.wotmod"));
    EXPECT_TRUE(alpha.contains("res_mods/1.24.0.1/gui/demo_crosshair.xml"));

    // Creating a second profile also makes it the current one: the first profile's files leave the
    // game before mod 514 is installed, which is why the crosshair must be gone afterwards.
    const CliRun beta_new = ok({"profiles", "new", "Beta", "514"});
    EXPECT_TRUE(has_line(beta_new, "INFO: Delete mods and res_mods directory")) << beta_new.out;
    const std::set<std::string> beta = game_mod_tree();
    EXPECT_TRUE(beta.contains("mods/1.24.0.1/demo_damage_panel.wotmod"));
    EXPECT_FALSE(beta.contains("mods/1.24.0.1/demo_crosshair.wotmod"));

    const CliRun listed = ok({"profiles", "list"});
    EXPECT_TRUE(has_line(listed, "* Beta")) << listed.out;
    EXPECT_TRUE(has_line(listed, "  Alpha")) << listed.out;

    // Each switch leaves exactly the profile's own files, from the cache.
    for (int round = 0; round < 2; ++round) {
        // The first round starts from the state that creating Beta left, the second from a state
        // that a switch left. Files that pile up or get lost from one switch to the next would
        // show in the second round.
        const CliRun to_alpha = ok({"profiles", "switch", "Alpha"});
        // The leading line break makes the text begin a line, and the closing blank is there
        // because more text follows the name on that line, so has_line would not match it.
        EXPECT_NE(to_alpha.out.find("\nINFO: Loading Profile: Alpha "), std::string::npos)
            << to_alpha.out;
        EXPECT_EQ(game_mod_tree(), alpha);
        ok({"profiles", "switch", "Beta"});
        EXPECT_EQ(game_mod_tree(), beta);
    }
    EXPECT_TRUE(has_line(ok({"profiles", "list"}), "* Beta"));

    // Export Beta, import it under a new name on a second data folder.
    const fs::path archive = m_dir / "beta.VX2C";
    const CliRun exported = ok({"profiles", "export", archive.string()});
    EXPECT_TRUE(has_line(exported, "INFO: Profile Export OK: " + archive.string())) << exported.out;
    // Alpha's files are put into the game before the import. Without this switch Beta's files
    // would still be there, and the later comparison with beta would hold even if the import
    // installed nothing.
    ok({"profiles", "switch", "Alpha"});
    const fs::path other_data = m_dir / "data2";
    // The command line is built by hand because this run needs its own data folder. It shares the
    // configuration, and so the game, with the other runs.
    const CliRun imported =
        test::run_cli(m_dir.path(), {"--data-dir", other_data.string(), "--config",
                                     (m_dir / "vorlix.ini").string(), "profiles", "import",
                                     archive.string(), "Gamma"});
    EXPECT_EQ(imported.exit_code, 0) << imported.out << imported.err;
    EXPECT_TRUE(has_line(imported, "INFO: Profile Import OK: Gamma")) << imported.out;
    EXPECT_NE(imported.err.find("message: Import OK"), std::string::npos) << imported.err;
    EXPECT_EQ(game_mod_tree(), beta);
    // The profile list is stored with Windows line ends, and the search includes them so that
    // Gamma has to end its line.
    EXPECT_NE(test::read_file(other_data / "user_profiles.txt").find("Gamma\r\n"),
              std::string::npos);
    // The archive was made from a profile named Beta, and that name must not come along into the
    // second data folder.
    EXPECT_FALSE(fs::exists(other_data / "Beta.txt"));

    // Play: the current profile as it is, the game in its client's folder.
    ok({"profiles", "switch", "Beta"});
    const CliRun played = ok({"play"});
    const TextList started = game_record();
    // This check has to be fatal, because front() on an empty list is undefined behaviour.
    ASSERT_FALSE(started.empty()) << played.out << played.err;
    // The first recorded line is the script's working folder. The test does not fix which client
    // is started: it takes the folder's name from the record and expects the same name in the
    // printed start line.
    const fs::path folder = started.front();
    EXPECT_EQ(folder.parent_path(), game());
    EXPECT_NE(played.out.find("INFO: GAME START @ " + game().string() + " [" +
                              folder.filename().string() + "]"),
              std::string::npos)
        << played.out;
    EXPECT_EQ(game_mod_tree(), beta);

    // Vanilla: only the version folders stay, and the game starts again.
    fs::remove(record());
    // The old record had to be removed before this command, or game_record would find it at once
    // and the test would pass without a second start.
    ok({"play", "--vanilla"});
    // The comparison is with a complete set, so it fails on a file left in either version folder
    // and also when one of the two folders is missing.
    EXPECT_EQ(game_mod_tree(), (std::set<std::string>{"mods/1.24.0.1", "res_mods/1.24.0.1"}));
    EXPECT_FALSE(game_record().empty());
    EXPECT_FALSE(has_line(ok({"profiles", "list"}), "* Beta"));

    // Play Custom switches to the named profile first.
    fs::remove(record());
    ok({"play", "--profile", "Alpha"});
    // The vanilla start before this had emptied the game, so all of Alpha's files must have been
    // installed again.
    EXPECT_EQ(game_mod_tree(), alpha);
    EXPECT_FALSE(game_record().empty());
}

// A cached archive whose size the server cannot tell is installed as it is: the switch worked.
TEST_F(CliProfilesTest, ASwitchWhoseSizeRequestFailsInstallsFromTheCacheAndSucceeds) {
    ok({"profiles", "new", "Alpha", "512"});
    const std::set<std::string> alpha = game_mod_tree();
    ok({"profiles", "new", "Beta", "514"});
    // The server is replaced after both profiles exist, because creating Alpha is what put 512.zip
    // into the cache. From here on a request for that archive's size fails, and the switch has to
    // do with the cached copy.
    serve_again({.fail_size_of = "512.zip"});

    const CliRun switched = ok({"profiles", "switch", "Alpha"});

    EXPECT_TRUE(has_line(switched, "INFO: 512")) << switched.out;
    EXPECT_TRUE(has_line(switched, "Installing: Demo Crosshair")) << switched.out;
    EXPECT_EQ(game_mod_tree(), alpha);
}

// Names are UTF-8 on the command line and on screen, Windows-1252 in user_profiles.txt and UTF-8
// in the data folder's file names.
TEST_F(CliProfilesTest, ProfileNamesAreUtf8OnScreenAndEightBitInTheProfileList) {
    // The same letter is written as two bytes, C3 BC, in UTF-8 and as the single byte FC in
    // Windows-1252. The checks below tell by these bytes which encoding was used in which place.
    const std::string mueller = "M\xC3\xBCller";
    const CliRun created = ok({"profiles", "new", mueller, "512"});
    EXPECT_EQ(split_lines(test::read_file(data() / "user_profiles.txt")).at(0), "M\xFCller");
    EXPECT_TRUE(fs::is_regular_file(data() / "OPT" / (mueller + ".txt")));
    EXPECT_TRUE(fs::is_directory(data() / "inf_active" / mueller));
    EXPECT_TRUE(has_line(ok({"profiles", "list"}), "* " + mueller));

    // A profile the Windows program wrote: its name in the code page, its files named so too.
    const TextList written = split_lines(test::read_file(data() / "user_profiles.txt"));
    // The new name goes in as the bare byte FC between the first two entries, so the list's
    // remaining entry keeps its place after it. The at() calls throw if the list is shorter than
    // expected.
    test::write_file(data() / "user_profiles.txt",
                     join_lines({written.at(0), "Gr\xFCn", written.at(1)}));
    // The options file gets the bare byte FC in its name too. Linux takes file names as plain
    // bytes, so such a name can exist although it is not valid UTF-8.
    test::write_file(data() / "OPT" / "Gr\xFCn.txt",
                     test::read_file(data() / "OPT" / (mueller + ".txt")));
    const std::string gruen = "Gr\xC3\xBCn";
    const CliRun listed = ok({"profiles", "list"});
    EXPECT_TRUE(has_line(listed, "  " + gruen)) << listed.out;
    ok({"profiles", "switch", gruen});
    // Switching to the profile moves its options file to the UTF-8 name. The old name must be
    // gone, so that one profile does not end up with two files.
    EXPECT_TRUE(fs::is_regular_file(data() / "OPT" / (gruen + ".txt")));
    EXPECT_FALSE(fs::exists(data() / "OPT" / "Gr\xFCn.txt"));
    EXPECT_TRUE(has_line(ok({"profiles", "list"}), "* " + gruen));

    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, \x9Fe would be read as a single escape. The name ends in U+0081, a code to which
    // Windows-1252 assigns no character; it must still survive the way into the list and back.
    const std::string renamed =
        "Stra\xC3\x9F"
        "e caf\xC3\xA9 \xC2\x81";
    ok({"profiles", "rename", mueller, renamed});
    const TextList stored = split_lines(test::read_file(data() / "user_profiles.txt"));
    // The renamed profile keeps its place at the head of the list. The sharp s is stored as DF,
    // the accented e as E9 and U+0081 as the byte 81.
    EXPECT_EQ(TextList(stored.begin(), stored.begin() + 2), (TextList{"Stra\xDF"
                                                                      "e caf\xE9 \x81",
                                                                      "Gr\xFCn"}));
    EXPECT_TRUE(fs::is_directory(data() / "inf_active" / renamed));
    ok({"profiles", "switch", renamed});

    const fs::path archive = m_dir / "export.VX2C";
    // Export takes no profile name and works on the current profile, which is why the switch to
    // the renamed one comes first.
    ok({"profiles", "export", archive.string()});
    const fs::path other_data = m_dir / "data2";
    const CliRun imported =
        test::run_cli(m_dir.path(), {"--data-dir", other_data.string(), "--config",
                                     (m_dir / "vorlix.ini").string(), "profiles", "import",
                                     archive.string(), renamed});
    EXPECT_EQ(imported.exit_code, 0) << imported.out << imported.err;
    EXPECT_TRUE(has_line(imported, "INFO: Profile Import OK: " + renamed)) << imported.out;
    EXPECT_EQ(split_lines(test::read_file(other_data / "user_profiles.txt")).at(0),
              "Stra\xDF"
              "e caf\xE9 \x81");

    struct Case {
        // One refused command: its arguments, the exit code and a text that the error output must
        // contain.
        std::vector<std::string> arguments;
        int exit_code;
        std::string error;
    };
    const std::string zhuk = "\xD0\x96\xD1\x83\xD0\xBA";  // Cyrillic: not in Windows-1252
    // The first two commands are well formed but fail with 1, since the list has no byte for a
    // Cyrillic letter. The third fails with 2 because the bare byte FC is not UTF-8, and the
    // message shows it as the replacement character EF BF BD.
    const std::vector<Case> cases = {
        {{"profiles", "new", zhuk, "512"},
         1,
         "message: The profile list cannot hold this name: \"" + zhuk +
             "\" cannot be stored in the code page windows-1252"},
        {{"profiles", "rename", gruen, zhuk}, 1, "message: The profile list cannot hold this name"},
        {{"profiles", "switch", "Gr\xFCn"},
         2,
         "vorlix-cli: the argument \"Gr\xEF\xBF\xBDn\" is not UTF-8 text"},
    };
    // The list is read before the refusals and compared byte for byte after them, so a command
    // that writes first and checks later would be caught.
    const std::string before = test::read_file(data() / "user_profiles.txt");
    for (const Case& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code) << result.out << result.err;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        // Even an argument that is not UTF-8 must not put broken bytes on the screen.
        EXPECT_TRUE(is_valid_utf8(result.out) && is_valid_utf8(result.err));
    }
    EXPECT_EQ(test::read_file(data() / "user_profiles.txt"), before);
}

TEST_F(CliProfilesTest, CopyRenameDeleteAndRefusals) {
    ok({"profiles", "new", "Alpha", "512"});
    // Copy takes no name either: it copies the current profile, adds _COPY to its name and makes
    // the copy current.
    const CliRun copied = ok({"profiles", "copy"});
    EXPECT_TRUE(has_line(copied, "INFO: Profile COPY OK: Alpha_COPY")) << copied.out;
    EXPECT_TRUE(has_line(ok({"profiles", "list"}), "* Alpha_COPY"));

    const CliRun renamed = ok({"profiles", "rename", "Alpha_COPY", "Omega"});
    EXPECT_TRUE(has_line(renamed, "INFO: Profile Rename OK: Omega")) << renamed.out;
    EXPECT_TRUE(fs::exists(data() / "OPT/Omega.txt"));
    EXPECT_FALSE(fs::exists(data() / "OPT/Alpha_COPY.txt"));
    const CliRun listed = ok({"profiles", "list"});
    EXPECT_TRUE(has_line(listed, "* Omega")) << listed.out;
    EXPECT_TRUE(has_line(listed, "  Alpha")) << listed.out;

    // Deleting the profile in the game takes its mods out of the game.
    const CliRun deleted = ok({"profiles", "delete", "Omega"});
    EXPECT_TRUE(has_line(deleted, "INFO: Profile Deleted: Omega")) << deleted.out;
    // Alpha holds the same mod and still exists, but it is not in the game, so the file has to go
    // with the deleted profile.
    EXPECT_FALSE(fs::exists(game_mods() / "demo_crosshair.wotmod"));
    const CliRun after = ok({"profiles", "list"});
    // Both forms are checked because the list marks the current profile differently from the
    // others.
    EXPECT_FALSE(has_line(after, "  Omega") || has_line(after, "* Omega")) << after.out;
    EXPECT_TRUE(has_line(after, "  Alpha")) << after.out;

    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string error;
    };
    // Exit code 2 stands for arguments that do not make up a command, 1 for a proper command that
    // fails, such as an unknown profile, a name with a slash or a name already in use.
    const std::vector<Case> cases = {
        {{"profiles"}, 2, "vorlix-cli: profiles needs"},
        {{"profiles", "switch"}, 2, "usage: vorlix-cli profiles switch"},
        {{"profiles", "rename", "Alpha"}, 2, "usage: vorlix-cli profiles rename"},
        {{"profiles", "import", "f.VX2C", "N", "--skins"}, 2, "usage: vorlix-cli profiles import"},
        {{"profiles", "unknown"}, 2, "unknown profiles command"},
        {{"play", "--fast"}, 2, "usage: vorlix-cli play"},
        {{"replay", "--user"}, 2, "usage: vorlix-cli replay"},
        {{"profiles", "switch", "Nobody"}, 1, "message: No profile named Nobody"},
        {{"profiles", "rename", "Alpha", "a/b"}, 1, "message: "},
        {{"profiles", "new", "Alpha", "514"}, 1, "message: "},
        {{"profiles", "import", (m_dir / "missing.VX2C").string(), "Delta"}, 1, ""},
        {{"play", "--profile", "Nobody"}, 1, "message: No profile named Nobody"},
        // The demo server has no test replay.
        {{"replay"}, 1, ""},
    };
    for (const Case& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code) << ::testing::PrintToString(c.arguments) << "\n"
                                                 << result.out << result.err;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
    // Neither the refused rename nor the refused second Alpha may cost the existing profile its
    // options file.
    EXPECT_TRUE(fs::exists(data() / "OPT/Alpha.txt"));
    EXPECT_FALSE(fs::exists(record())) << "no command here starts the game";
}

// A named profile is not the one in the game: renaming it leaves the current profile alone, and
// deleting it takes nothing out of the game, whose files the current profile's lists still name.
TEST_F(CliProfilesTest, RenameAndDeleteOfAProfileNotInTheGameLeaveTheGameAlone) {
    // Both profiles hold mod 512 on purpose. If the delete removed the files of that mod without
    // asking whose they are, Alpha's files would vanish from the game.
    ok({"profiles", "new", "Delta", "512"});
    ok({"profiles", "new", "Alpha", "512"});
    ok({"profiles", "switch", "Alpha"});
    const std::set<std::string> alpha = game_mod_tree();
    ASSERT_TRUE(alpha.contains("mods/1.24.0.1/demo_crosshair.wotmod"));

    ok({"profiles", "rename", "Delta", "Omega"});
    const CliRun listed = ok({"profiles", "list"});
    EXPECT_TRUE(has_line(listed, "* Alpha")) << listed.out;
    EXPECT_TRUE(has_line(listed, "  Omega")) << listed.out;
    // The second line of the settings file names the current profile, so renaming another one must
    // leave it as it is.
    EXPECT_EQ(split_lines(test::read_file(data() / "settings_local.txt"))[1], "Alpha");

    const CliRun deleted = ok({"profiles", "delete", "Omega"});
    EXPECT_TRUE(has_line(deleted, "INFO: Profile Deleted: Omega")) << deleted.out;
    EXPECT_EQ(game_mod_tree(), alpha);
    // The current profile's own record of mod 512 must survive, while the deleted profile's
    // folder, already under its new name, must go.
    EXPECT_TRUE(fs::exists(data() / "inf_active/Alpha/512.txt"));
    EXPECT_FALSE(fs::exists(data() / "inf_active/Omega"));
    EXPECT_TRUE(has_line(ok({"profiles", "list"}), "* Alpha"));
}

}  // namespace
}  // namespace vorlix
