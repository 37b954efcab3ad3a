#include "profiles/game_launch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/digest.h"
#include "core/local_data.h"
#include "game_tree.h"
#include "server_settings_builder.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Both constants are whole lines with their indentation but without a line end, since the edits
// match and write whole lines. The cases add the CR LF themselves.
constexpr const char* k_bulb = "\t\t\t\t\t<bulbVoices> UydsaWdodGJ1bGJfMDInCnAxCi4= </bulbVoices>";
constexpr const char* k_sixth = "\t\t\t\t\t<bulbVoices> UydzaXh0aFNlbnNlJwpwMQou </bulbVoices>";

class GameLaunchTest : public ::testing::Test {
protected:
    // Lies inside the game tree's temporary folder, laid out like a Windows user profile in a
    // prefix. Nothing creates it up front, so preferences.xml exists just where a test writes it.
    fs::path roaming() const {
        return m_tree.root() / "prefix/drive_c/users/player/AppData/Roaming";
    }
    fs::path preferences() const {
        return roaming() / "Wargaming.net/WorldOfTanks/preferences.xml";
    }

    // Reads m_server_settings at the time of the call, so a test that needs other server settings
    // replaces that member first.
    void start(const GameLaunchSettings& settings) {
        const GameLaunch launch{m_data,   m_tree.game(), roaming(), m_server_settings,
                                settings, m_log,         m_runner,  m_sounds};
        start_game(launch);
    }

    // The log lines of the preferences steps, from line `first` on.
    std::vector<std::string> preference_lines(std::size_t first = 0) const {
        std::vector<std::string> lines;
        const TextList all = m_log.lines();
        // `first` must not exceed the number of log lines. Passing the log size from before a
        // start leaves the lines of that start.
        for (auto it = all.begin() + static_cast<std::ptrdiff_t>(first); it != all.end(); ++it) {
            const std::string& line = *it;
            // The error prefix stops at "Modif" because the logged word is spelled "Modifiy".
            // Other lines, such as the one for a missing executable, are filtered out.
            if (line.starts_with("INFO: Modify") || line.starts_with("ERROR: Modif")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    test::GameTree m_tree;
    test::TempDir m_data_dir;
    LocalData m_data{m_data_dir.path()};
    TextList m_server_settings = test::ServerSettingsBuilder().lines();
    LiveLog m_log;
    test::CountingRunner m_runner;
    test::RecordingSounds m_sounds;
};

// Fields not named here keep their defaults, which the sound test relies on: win32 as the client
// and sound effects on.
GameLaunchSettings preferences_only(bool force, int mode, bool sixth) {
    GameLaunchSettings settings;
    settings.force_display_mode = force;
    settings.display_mode = mode;
    settings.auto_sixth_sense = sixth;
    return settings;
}

// One row of the table below: the file before a start, the settings for it, the file afterwards
// and the preferences log lines in order.
struct PreferencesCase {
    const char* name;
    std::string before;
    GameLaunchSettings settings;
    // Nothing: the bytes stay exactly as they were.
    std::optional<std::string> after;
    std::vector<std::string> log_lines;  // "@" stands for " @ <roaming>/Wargaming.net/"
};

TEST_F(GameLaunchTest, PreferencesLinesAreReplacedWholeAndTheRestKeptByteForByte) {
    // A byte-order mark, an 8-bit byte and trailing blanks must survive every rewrite.
    const std::string head = "\xEF\xBB\xBF<root>\r\n\t<name>J\xE4ger </name>\r\n";
    // The four tabs belong to the anchor: the case with three tabs expects an error line and an
    // untouched file.
    const std::string anchor = "\t\t\t\t<settings>";
    // A replaced windowMode line loses its old indentation, and each replacement logs a line of
    // its own, so two matches give two lines. Saving an edit writes CR LF after every line, the
    // last one too: "</a>" without a line end comes back as "</a>\r\n". For the sixth-sense line,
    // a light bulb line is replaced first of all; without one the line goes in after the first
    // anchor, unless the file already holds it. With both options off the file is not saved, so
    // its LF ends stay.
    const std::vector<PreferencesCase> cases = {
        {"two window mode lines, both replaced",
         head + "\t\t<windowMode> 1 </windowMode>\r\n\t<x/>\r\n  <windowMode>2</windowMode>\r\n",
         preferences_only(true, 0, false),
         head + "<windowMode> 0 </windowMode>\r\n\t<x/>\r\n<windowMode> 0 </windowMode>\r\n",
         {"INFO: Modify Windows Settings@", "INFO: Modify Windows Settings@"}},
        {"LF line ends come back as CR LF",
         "<a>\n\t<windowMode> 0 </windowMode>\n</a>",
         preferences_only(true, 1, false),
         "<a>\r\n<windowMode> 1 </windowMode>\r\n</a>\r\n",
         {"INFO: Modify Windows Settings@"}},
        {"no mode chosen: logged, saved unchanged",
         head + "\t<windowMode> 1 </windowMode>\r\n",
         preferences_only(true, k_no_item, false),
         std::nullopt,
         {"INFO: Modify Windows Settings@"}},
        {"light bulb line replaced, no second sixth-sense line",
         head + anchor + "\r\n" + k_bulb + "\r\n\t\t\t\t</settings>\r\n",
         preferences_only(false, 0, true),
         head + anchor + "\r\n" + k_sixth + "\r\n\t\t\t\t</settings>\r\n",
         {"INFO: Modify Sixt Sense Audio@"}},
        {"only the first light bulb line is replaced",
         head + k_bulb + "\r\n" + k_bulb + "\r\n",
         preferences_only(false, 0, true),
         head + k_sixth + "\r\n" + k_bulb + "\r\n",
         {"INFO: Modify Sixt Sense Audio@"}},
        {"sixth-sense line inserted after the first anchor",
         head + anchor + "\r\n\t\t\t\t\t<a/>\r\n" + anchor + "\r\n",
         preferences_only(false, 0, true),
         head + anchor + "\r\n" + k_sixth + "\r\n\t\t\t\t\t<a/>\r\n" + anchor + "\r\n",
         {"INFO: Modify Sixt Sense Audio@"}},
        {"a file that holds the sixth-sense line is left as it is",
         head + anchor + "\r\n" + k_sixth + "\r\n",
         preferences_only(false, 0, true),
         std::nullopt,
         {"INFO: Modify Sixt Sense Audio@"}},
        {"an anchor with other indentation is no anchor",
         head + "\t\t\t<settings>\r\n",
         preferences_only(false, 0, true),
         std::nullopt,
         {"INFO: Modify Sixt Sense Audio@", "ERROR: Modifiy SS_Audio 2: no <settings> line in "}},
        {"both edits in one start",
         head + "<windowMode> 1 </windowMode>\r\n" + anchor + "\r\n",
         preferences_only(true, 0, true),
         head + "<windowMode> 0 </windowMode>\r\n" + anchor + "\r\n" + k_sixth + "\r\n",
         {"INFO: Modify Windows Settings@", "INFO: Modify Sixt Sense Audio@"}},
        {"both boxes unticked: not even the line ends change",
         "<windowMode> 1 </windowMode>\n" + anchor + "\n",
         preferences_only(false, 0, false),
         std::nullopt,
         {}},
    };
    // Appending an empty path adds the trailing separator. "INFO: Modify Windows Settings@" thus
    // stands for that text followed by " @ <roaming>/Wargaming.net/".
    const std::string at = " @ " + (roaming() / "Wargaming.net" / "").string();
    for (const PreferencesCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_file(preferences(), c.before);
        // The log is shared by all cases and keeps growing, so the size before this start marks
        // where its lines begin.
        const std::size_t first_line = m_log.size();
        start(c.settings);

        EXPECT_EQ(test::read_file(preferences()), c.after.value_or(c.before));
        std::vector<std::string> lines = preference_lines(first_line);
        // An assertion that stops the test, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(lines.size(), c.log_lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string expected = c.log_lines[i];
            if (expected.ends_with('@')) {
                expected.pop_back();
                EXPECT_EQ(lines[i], expected + at);
            } else {
                // Compared by its beginning, as the expected text breaks off where the logged line
                // goes on.
                EXPECT_THAT(lines[i], StartsWith(expected));
            }
        }
    }
}

TEST_F(GameLaunchTest, MissingPreferencesFileIsSkippedSilently) {
    // Both edits are asked for, so the silence comes from the missing file and not from
    // switched-off options.
    start(preferences_only(true, 0, true));
    EXPECT_THAT(preference_lines(), IsEmpty());
    EXPECT_FALSE(fs::exists(preferences()));
    EXPECT_FALSE(fs::exists(roaming() / "Wargaming.net"));
}

TEST_F(GameLaunchTest, ExecutableOfTheChosenClientStartsInItsOwnFolder) {
    struct Case {
        // The third row spells the folder "Win64" on disk while the client is win64: the folder
        // has to be found whatever its case, and the log still says "win64".
        int client;
        const char* folder;  // as on disk
    } cases[] = {{k_client_win32, "win32"}, {k_client_win64, "win64"}, {k_client_win64, "Win64"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // A tree per case, so that the single record waited for below can only come from this
        // start.
        test::GameTree tree;
        tree.add_executable("win32/WorldOfTanks.exe");
        // The win32 executable is there in every case, so a 64-bit case would notice if the wrong
        // client were started. The condition keeps the win32 case from writing it twice.
        if (std::string_view(c.folder) != "win32") {
            tree.add_executable(std::string(c.folder) + "/WorldOfTanks.exe");
        }
        GameLaunchSettings settings = preferences_only(false, 0, false);
        settings.client_index = c.client;
        LiveLog log;
        start_game(
            {m_data, tree.game(), roaming(), m_server_settings, settings, log, m_runner, m_sounds});

        const std::vector<test::RecordedStart> starts = tree.wait_for_starts(1);
        ASSERT_EQ(starts.size(), 1U);
        EXPECT_EQ(starts[0].executable, tree.game() / c.folder / "WorldOfTanks.exe");
        // The script records its folder with pwd -P, which resolves symbolic links, so the
        // expected path is resolved as well. The executable above is compared as it was passed.
        EXPECT_EQ(starts[0].working_folder, fs::canonical(tree.game() / c.folder));
        EXPECT_THAT(starts[0].arguments, IsEmpty());
        // ElementsAre with one matcher also proves that a successful start logs nothing else.
        EXPECT_THAT(
            log.lines(),
            ElementsAre(StartsWith("INFO: GAME START @ " + tree.game().string() + " [" +
                                   (c.client == k_client_win32 ? "win32" : "win64") + "] - ")));
    }
}

TEST_F(GameLaunchTest, LauncherWithAnAcceptedDigestStartsWhenTheGameExecutableIsMissing) {
    // The variants give the files different contents and so different digests. Other.exe and
    // sub/Deeper.exe have no accepted digest, and the WorldOfTanks.exe below belongs to the client
    // that is not chosen.
    m_tree.add_executable("win64/Other.exe", "other");
    const fs::path launcher = m_tree.add_executable("win64/Launcher.exe", "launcher");
    m_tree.add_executable("win64/sub/Deeper.exe", "deeper");
    m_tree.add_executable("win32/WorldOfTanks.exe");
    // The launcher's digest stands in the second of the two lines, behind one that matches none of
    // the files, so a search that gave up after the first line would fail here.
    m_server_settings = test::ServerSettingsBuilder()
                            .line(92, "0123456789ABCDEF0123456789ABCDEF")
                            .line(93, file_digest_hex(launcher))
                            .lines();
    GameLaunchSettings settings = preferences_only(false, 0, false);
    settings.client_index = k_client_win64;
    start(settings);

    const std::vector<test::RecordedStart> starts = m_tree.wait_for_starts(1);
    ASSERT_EQ(starts.size(), 1U);
    EXPECT_EQ(starts[0].executable, launcher);
    EXPECT_EQ(starts[0].working_folder, fs::canonical(launcher.parent_path()));
    EXPECT_EQ(m_runner.runs, 1U);
}

TEST_F(GameLaunchTest, NoAcceptedExecutableLogsTheFilesFound) {
    const fs::path other = m_tree.add_executable("win64/Other.exe", "other");
    // The upper-case extension must count as an executable. readme.txt and the file in the
    // subfolder must not appear in the list.
    const fs::path another = m_tree.add_executable("win64/another.EXE", "another");
    m_tree.add_executable("win64/readme.txt");
    m_tree.add_executable("win64/sub/Deeper.exe", "deeper");
    GameLaunchSettings settings = preferences_only(false, 0, false);
    settings.client_index = k_client_win64;
    start(settings);

    EXPECT_EQ(m_runner.runs, 0U);
    const TextList lines = m_log.lines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_THAT(lines[0], StartsWith("INFO: GAME START @ "));
    // The first file shares the DEBUG line and the next one gets a line of its own. "another.EXE"
    // is expected before "Other.exe", which a plain byte order would turn round, since 'O' sorts
    // before 'a'. The parentheses matter: braces would make a vector of two iterators.
    EXPECT_THAT(std::vector(lines.begin() + 1, lines.end()),
                ElementsAre("ERROR: Cannot find WorldOfTanks.exe !",
                            "DEBUG: This Files was found: " + another.string(), other.string()));
}

TEST_F(GameLaunchTest, NoClientChosenIsLoggedAsAFailedStart) {
    GameLaunchSettings settings = preferences_only(false, 0, false);
    // With no client the tag in the start line is empty, "[]", and the start ends before the
    // runner is asked.
    settings.client_index = k_no_item;
    start(settings);
    EXPECT_EQ(m_runner.runs, 0U);
    const TextList lines = m_log.lines();
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_THAT(lines[0], StartsWith("INFO: GAME START @ " + m_tree.game().string() + " [] - "));
    EXPECT_EQ(lines[1], "ERROR: Game Start: no game client (win32 or win64) is chosen");
}

TEST_F(GameLaunchTest, StartSoundPlaysOnlyWithSoundEffectsOn) {
    m_tree.add_executable("win32/WorldOfTanks.exe");
    GameLaunchSettings settings = preferences_only(false, 0, false);
    // The default settings have sound effects on, so this start plays the sound and the second one
    // must add none.
    start(settings);
    settings.sound_effects = false;
    start(settings);
    EXPECT_THAT(m_sounds.played, ElementsAre("gamestart.wav"));
    // Both starts must still have launched the game: the setting silences the sound and nothing
    // else.
    EXPECT_EQ(m_tree.wait_for_starts(2).size(), 2U);
}

TEST(GameLaunchSettings, ReadFromTheLocalSettingsLines) {
    auto settings_of = [](std::vector<std::string> tail) {
        TextList lines = {"English", "Main", "/games/wot", "OPEN Log"};
        lines.insert(lines.end(), tail.begin(), tail.end());
        return game_launch_settings(lines);
    };
    // Just the four leading lines exist, so every field checked here falls back to its default.
    const GameLaunchSettings defaults = settings_of({});
    EXPECT_EQ(defaults.client_index, k_client_win32);
    EXPECT_TRUE(defaults.sound_effects);
    EXPECT_FALSE(defaults.force_display_mode);
    EXPECT_EQ(defaults.display_mode, k_display_full_screen);
    EXPECT_TRUE(defaults.auto_sixth_sense);

    const GameLaunchSettings saved = settings_of(
        {"1", "1", "AutoLanguage", "NoSound", "forcewindow", "0", "NoAutoSixth", "NoNews"});
    EXPECT_EQ(saved.client_index, k_client_win64);
    EXPECT_FALSE(saved.sound_effects);
    EXPECT_TRUE(saved.force_display_mode);
    EXPECT_EQ(saved.display_mode, k_display_windowed);
    EXPECT_FALSE(saved.auto_sixth_sense);

    // A number outside the known choices, here 7 and 3, gives k_no_item and not the default. The
    // default is for a line that is missing.
    const GameLaunchSettings odd = settings_of({"7", "1", "x", "PlaySound", "forcewindow", "3"});
    EXPECT_EQ(odd.client_index, k_no_item);
    EXPECT_EQ(odd.display_mode, k_no_item);
    EXPECT_TRUE(odd.sound_effects);
}

}  // namespace
}  // namespace vorlix
