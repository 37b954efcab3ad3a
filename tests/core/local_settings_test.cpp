/*
 * Checks a settings list in which a line's index decides its meaning, from the first-run defaults
 * through applying the lines to view structs to building and saving a new list. Applying works
 * step by step on the caller's view, so whatever was set before an exception stays set. Some lines
 * are required, while missing optional ones leave the view's initial values alone. Saving replaces
 * both the list in memory and the file, and also keeps or removes a TLS marker file. The helpers
 * alter single lines of a good list, so that a changed result can be traced to one line.
 */
#include "core/local_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/local_data.h"
#include "platform/error.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

namespace line = local_settings_line;

// Without candidate folders the defaults hold "none" as the game directory, so a path is put in to
// give the tests a recognisable value.
TextList default_lines(const std::string& game_directory = "/games/wot") {
    TextList lines = default_local_settings({});
    lines[line::k_game_directory] = game_directory;
    return lines;
}

TextList with_line(TextList lines, std::size_t index, const std::string& text) {
    if (lines.size() <= index) {
        lines.resize(index + 1);
    }
    lines[index] = text;
    return lines;
}

// For input that is expected to be accepted; an exception from the apply step leaves this helper
// and fails the test.
LocalSettingsView applied(const TextList& settings, const TextList& profiles = {},
                          bool beta_marker = false) {
    LocalSettingsView view;
    apply_local_settings(settings, profiles, beta_marker, view);
    return view;
}

// The view belongs to the caller, so a test can still look at what was set before the exception.
// If nothing is thrown, the placeholder text makes the searches in the message fail readably. No
// profiles are passed, so no profile can be selected through this helper.
std::string error_of(const TextList& settings, LocalSettingsView& view) {
    try {
        apply_local_settings(settings, {}, false, view);
    } catch (const Error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(LocalSettingsDefaults, AreTheTenFirstRunLines) {
    // The first-run list has ten lines, two fewer than a saved one: the sixth sense and news lines
    // are absent.
    EXPECT_EQ(default_local_settings({}),
              (TextList{"English", "Profil_None", "none", "OPEN Log", "0", "1", "AutoLanguage",
                        "PlaySound", "forcewindow", "1"}));
}

TEST(LocalSettingsDefaults, GameDirectoryIsTheLastExistingCandidate) {
    struct Case {
        bool exists[3];
        std::string expected;  // candidate name, or "none"
    };
    // A later existing candidate replaces an earlier one. With EU and RU present the result is RU;
    // with EU and NA present it is NA, although RU between them is missing.
    const Case cases[] = {
        {{false, false, false}, "none"}, {{true, false, false}, "EU"}, {{true, true, false}, "RU"},
        {{true, false, true}, "NA"},     {{false, true, false}, "RU"}, {{true, true, true}, "NA"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::vector<std::filesystem::path> candidates{dir / "EU", dir / "RU", dir / "NA"};
        for (int i = 0; i < 3; ++i) {
            if (c.exists[i]) {
                std::filesystem::create_directory(candidates[i]);
            } else {
                // A file of that name is no game directory.
                test::write_file(candidates[i], "");
            }
        }
        const std::string expected = c.expected == "none" ? "none" : (dir / c.expected).string();
        EXPECT_EQ(default_local_settings(candidates)[line::k_game_directory], expected)
            << c.exists[0] << c.exists[1] << c.exists[2];
    }
}

TEST(ProfileList, DropsEmptyLinesAndIsEmptyWithoutAFile) {
    test::TempDir dir;
    const LocalData data(dir.path());
    EXPECT_TRUE(load_profile_list(data).empty());

    test::write_file(dir / "user_profiles.txt", "\r\nFirst\r\n\r\n\r\nSecond\r\n \r\n\r\n");
    // The four empty lines are dropped, but the line holding a single space is not empty and stays
    // as it is.
    EXPECT_EQ(load_profile_list(data), (TextList{"First", "Second", " "}));
}

TEST(ApplyLocalSettings, TenDefaultLinesLeaveSixthSenseAndNewsTicked) {
    const LocalSettingsView view = applied(default_lines(), {"Main"});
    EXPECT_FALSE(view.selected_profile);
    EXPECT_EQ(view.game_directory, "/games/wot");
    EXPECT_EQ(view.client_index, 0);
    EXPECT_FALSE(view.beta_mode);
    EXPECT_EQ(view.option_mode, 1);
    EXPECT_TRUE(view.auto_language);
    EXPECT_TRUE(view.sound);
    EXPECT_TRUE(view.auto_sixth_sense);
    EXPECT_TRUE(view.news_at_start);
    EXPECT_TRUE(view.log_open);
    EXPECT_TRUE(view.log_lines.empty());
}

TEST(ApplyLocalSettings, SelectsOnlyAListedProfile) {
    struct Case {
        std::string line1;
        TextList profiles;
        std::optional<std::string> selected;
    };
    // The name must match a listed profile exactly, including case, so "main" does not select
    // "Main". An unlisted name leaves the selection empty and does not throw.
    const Case cases[] = {
        {"Main", {"Other", "Main"}, "Main"},
        {"Gone", {"Other", "Main"}, std::nullopt},
        {"main", {"Main"}, std::nullopt},
        {"Main", {}, std::nullopt},
        // Neither word names a profile, even where a profile carries that name.
        {"Profil_None", {"Profil_None"}, std::nullopt},
        {"none", {"none"}, std::nullopt},
        {"", {"Main"}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(applied(with_line(default_lines(), line::k_profile, c.line1), c.profiles)
                      .selected_profile,
                  c.selected)
            << c.line1;
    }
}

TEST(ApplyLocalSettings, EmptyProfileLineNeverSelectsAnEmptyProfileFileLine) {
    test::TempDir dir;
    test::write_file(dir / "user_profiles.txt", "Main\r\n\r\n");
    // The loader drops the blank second line, so the list holds only "Main" and the empty profile
    // line finds nothing equal to it.
    const TextList profiles = load_profile_list(LocalData(dir.path()));
    EXPECT_FALSE(
        applied(with_line(default_lines(), line::k_profile, ""), profiles).selected_profile);
}

TEST(ApplyLocalSettings, LineValuesSetTheControls) {
    // The index and text give the one line that is changed; the other fields are the complete
    // expected state, so a side effect on another control shows up too.
    struct Case {
        std::size_t index;
        std::string text;
        int option_mode;
        bool auto_language;
        bool sound;
        bool sixth_sense;
        bool news;
        bool log_open;
        int client;
    };
    // Option mode is limited to 0 to 2, so "7" becomes 2 and "-1" becomes 0, while text that is no
    // number gives 1. The client is not limited that way: "2" selects no item. Language and log
    // need their exact words to be on, so "autolanguage" and "open log" switch them off, whereas
    // sound stays on for a word such as "anything".
    const Case cases[] = {
        {line::k_option_mode, "0", 0, true, true, true, true, true, 0},
        {line::k_option_mode, "2", 2, true, true, true, true, true, 0},
        {line::k_option_mode, "7", 2, true, true, true, true, true, 0},
        {line::k_option_mode, "-1", 0, true, true, true, true, true, 0},
        {line::k_option_mode, "abc", 1, true, true, true, true, true, 0},
        {line::k_option_mode, "", 1, true, true, true, true, true, 0},
        {line::k_auto_language, "NoAutoLanguage", 1, false, true, true, true, true, 0},
        {line::k_auto_language, "autolanguage", 1, false, true, true, true, true, 0},
        {line::k_sound, "NoSound", 1, true, false, true, true, true, 0},
        {line::k_sound, "anything", 1, true, true, true, true, true, 0},
        {line::k_auto_sixth_sense, "NoAutoSixth", 1, true, true, false, true, true, 0},
        {line::k_auto_sixth_sense, "YesAutoSixth", 1, true, true, true, true, true, 0},
        {line::k_news_at_start, "NoNews", 1, true, true, true, false, true, 0},
        {line::k_news_at_start, "YesNews", 1, true, true, true, true, true, 0},
        {line::k_log_at_start, "No Log", 1, true, true, true, true, false, 0},
        {line::k_log_at_start, "open log", 1, true, true, true, true, false, 0},
        {line::k_client, "1", 1, true, true, true, true, true, 1},
        {line::k_client, "2", 1, true, true, true, true, true, k_no_item},
    };
    for (const Case& c : cases) {
        TextList settings = with_line(default_lines(), line::k_news_at_start, "YesNews");
        // Growing the list to reach the news line left this one as an empty string. Filling it
        // gives each case a complete twelve-line list to start from.
        settings[line::k_auto_sixth_sense] = "YesAutoSixth";
        const LocalSettingsView view = applied(with_line(settings, c.index, c.text));
        const std::string where = "line " + std::to_string(c.index) + " '" + c.text + "'";
        EXPECT_EQ(view.option_mode, c.option_mode) << where;
        EXPECT_EQ(view.auto_language, c.auto_language) << where;
        EXPECT_EQ(view.sound, c.sound) << where;
        EXPECT_EQ(view.auto_sixth_sense, c.sixth_sense) << where;
        EXPECT_EQ(view.news_at_start, c.news) << where;
        EXPECT_EQ(view.log_open, c.log_open) << where;
        EXPECT_EQ(view.client_index, c.client) << where;
    }
}

TEST(ApplyLocalSettings, MissingOptionalLinesKeepTheDesignedStates) {
    // Lines 0 to 4 only: everything after them is optional.
    const TextList settings{"English", "Main", "/games/wot", "No Log", "1"};
    // Five lines are enough to avoid an exception. Profile, client and log state come from the
    // list; the controls of the later lines show the view's initial values.
    const LocalSettingsView view = applied(settings, {"Main"});
    EXPECT_EQ(view.selected_profile, "Main");
    EXPECT_EQ(view.client_index, 1);
    EXPECT_EQ(view.option_mode, 1);
    EXPECT_TRUE(view.auto_language);
    EXPECT_TRUE(view.sound);
    EXPECT_TRUE(view.auto_sixth_sense);
    EXPECT_TRUE(view.news_at_start);
    EXPECT_FALSE(view.log_open);
}

TEST(ApplyLocalSettings, BetaMarkerTurnsBetaModeOnAndLogsIt) {
    // Beta mode comes from the separate flag and not from a settings line. The message is
    // collected in the view's log_lines.
    const LocalSettingsView view = applied(default_lines(), {}, true);
    EXPECT_TRUE(view.beta_mode);
    EXPECT_EQ(view.log_lines, TextList{"INFO: BETA TESTER MODE ENABLED"});
}

TEST(ApplyLocalSettings, MissingRequiredLineThrowsNamingItAndKeepsEarlierSteps) {
    struct Case {
        std::size_t line_count;
        std::string named;
    };
    const Case cases[] = {
        {1, "line 1"},
        {2, "line 2"},
        {3, "line 4"},
        {4, "line 4"},
    };
    for (const Case& c : cases) {
        TextList settings = with_line(default_lines(), line::k_profile, "Main");
        settings.resize(c.line_count);
        LocalSettingsView view;
        const std::string message = error_of(settings, view);
        EXPECT_NE(message.find("settings_local.txt"), std::string::npos) << message;
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
    }

    // The steps before the failing one stay applied, as the start-up goes on with them.
    TextList settings = with_line(default_lines(), line::k_profile, "Main");
    // Cuts the list just before the log line, which keeps the profile and game directory lines but
    // loses the client line that the apply step needs.
    settings.resize(line::k_log_at_start);
    LocalSettingsView view;
    try {
        // Called directly because error_of passes no profiles, and "Main" has to be listed to be
        // selected before the exception.
        apply_local_settings(settings, {"Main"}, false, view);
        FAIL() << "no exception";
    } catch (const Error&) {
        EXPECT_EQ(view.selected_profile, "Main");
        EXPECT_EQ(view.game_directory, "/games/wot");
    }
}

TEST(ApplyLocalSettings, NonNumericClientThrowsAfterSettingTheGameDirectory) {
    LocalSettingsView view;
    // A client that is no number is an error, unlike an option mode of "abc", which is tolerated.
    // The message must give both the line and the offending text.
    const std::string message = error_of(with_line(default_lines(), line::k_client, "x64"), view);
    EXPECT_NE(message.find("line 4"), std::string::npos) << message;
    EXPECT_NE(message.find("x64"), std::string::npos) << message;
    EXPECT_EQ(view.game_directory, "/games/wot");
    EXPECT_TRUE(view.log_lines.empty());
}

TEST(ApplyDisplaySettings, ReadsLinesEightAndNineAndStopsSilently) {
    // Only "forcewindow" keeps the window forced; another word clears it. A display mode that is
    // empty or no number leaves the old value, while a number outside the choices, such as "5",
    // selects no item.
    struct Case {
        std::optional<std::string> line8;
        std::optional<std::string> line9;
        bool force_window;
        int display_mode;
    };
    // The view starts ticked and windowed, so "left as it was" shows.
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, 0},
        {"forcewindow", std::nullopt, true, 0},
        {"NOTforcewindow", std::nullopt, false, 0},
        {"NOTforcewindow", "", false, 0},
        {"forcewindow", "1", true, 1},
        {"anything", "1", false, 1},
        {"forcewindow", "abc", true, 0},
        {"forcewindow", "5", true, k_no_item},
    };
    for (const Case& c : cases) {
        TextList settings = default_lines();
        // Everything from the force-display line on is cut off, so the next line pushed lands at
        // exactly that index.
        settings.resize(line::k_force_display);
        if (c.line8) {
            settings.push_back(*c.line8);
            if (c.line9) {
                settings.push_back(*c.line9);
            }
        }
        DisplaySettingsView view{true, 0};
        apply_display_settings(settings, view);
        EXPECT_EQ(view.force_window, c.force_window) << c.line8.value_or("-");
        EXPECT_EQ(view.display_mode, c.display_mode) << c.line9.value_or("-");
    }
}

TEST(BuildLocalSettings, WritesTheTwelveLines) {
    LocalSettingsValues values;
    values.game_directory = "/games/wot";
    // Only the game directory was set, so the other lines show the defaults of the values struct.
    // They differ from the first-run list in places: the window line is "NOTforcewindow" here and
    // "forcewindow" there.
    EXPECT_EQ(build_local_settings(values),
              (TextList{"English", "none", "/games/wot", "OPEN Log", "0", "1", "AutoLanguage",
                        "PlaySound", "NOTforcewindow", "1", "YesAutoSixth", "YesNews"}));

    // The values are matched to the struct's members by position, so reordering those members
    // would change what this assigns. There are thirteen values but twelve lines: the final true
    // has no line in the list.
    values = {"Deutsch", "Main", "/g",      false, 1,     2,   false,
              false,     true,   k_no_item, false, false, true};
    // An unselected display mode is written as the number -1.
    EXPECT_EQ(build_local_settings(values),
              (TextList{"Deutsch", "Main", "/g", "No Log", "1", "2", "NoAutoLanguage", "NoSound",
                        "forcewindow", "-1", "NoAutoSixth", "NoNews"}));
}

// Starts each test with the file and the list in memory holding the same two old lines and with a
// valid game directory, so a test only has to set what it is about.
class SaveLocalSettings : public ::testing::Test {
protected:
    SaveLocalSettings() : m_data(m_dir.path()) {
        std::filesystem::create_directory(m_dir / "wot");
        test::write_file(m_data.path(local_files::k_local_settings), k_old_file);
        m_values.game_directory = (m_dir / "wot").string();
    }

    static constexpr std::string_view k_old_file = "old0\r\nold1\r\n";
    // Must stay declared before m_data, whose constructor argument is this folder's path; members
    // are initialised in order of declaration.
    test::TempDir m_dir;
    LocalData m_data;
    TextList m_settings{"old0", "old1"};
    LocalSettingsValues m_values;
};

TEST_F(SaveLocalSettings, InvalidGameDirectoryChangesNothing) {
    test::write_file(m_dir / "not_a_folder", "");
    for (const std::string& directory :
         {(m_dir / "absent").string(), (m_dir / "not_a_folder").string(), std::string()}) {
        // Each bad directory is tried with TLS on and off, and with and without an existing
        // marker. That makes twelve rounds, and a refused save must neither create, remove nor
        // rewrite the marker.
        for (const bool tls : {false, true}) {
            for (const bool marker : {false, true}) {
                const std::filesystem::path tls_file = m_data.path(local_files::k_tls_marker);
                // Clears the marker of the previous round; removing a file that is not there is no
                // error.
                std::filesystem::remove(tls_file);
                if (marker) {
                    test::write_file(tls_file, "marker");
                }
                m_values.game_directory = directory;
                m_values.tls = tls;
                EXPECT_EQ(save_local_settings(m_data, m_settings, m_values),
                          LocalSettingsSave::invalid_game_directory);
                EXPECT_EQ(m_settings, (TextList{"old0", "old1"}));
                EXPECT_EQ(test::read_file(m_data.path(local_files::k_local_settings)), k_old_file);
                EXPECT_EQ(std::filesystem::exists(tls_file), marker) << directory << tls;
                if (marker) {
                    EXPECT_EQ(test::read_file(tls_file), "marker");
                }
            }
        }
    }
}

TEST_F(SaveLocalSettings, TlsTickedKeepsThePreviousSettingsInTheMarker) {
    m_values.tls = true;
    m_values.profile = "Main";
    ASSERT_EQ(save_local_settings(m_data, m_settings, m_values), LocalSettingsSave::saved);

    // The marker holds the settings as they were before this save, so they must be captured before
    // the new list replaces them.
    EXPECT_EQ(test::read_file(m_data.path(local_files::k_tls_marker)), k_old_file);
    const TextList expected = build_local_settings(m_values);
    // The list passed in is also an output: after a save it holds the newly built lines.
    EXPECT_EQ(m_settings, expected);
    EXPECT_EQ(test::read_file(m_data.path(local_files::k_local_settings)), join_lines(expected));

    // Ticked again with the same values: the marker gets what was just saved.
    ASSERT_EQ(save_local_settings(m_data, m_settings, m_values), LocalSettingsSave::saved);
    EXPECT_EQ(test::read_file(m_data.path(local_files::k_tls_marker)), join_lines(expected));
}

TEST_F(SaveLocalSettings, TlsUntickedRemovesTheMarker) {
    // The second round starts without a marker, so a save must also succeed when there is nothing
    // to remove.
    for (const bool marker : {true, false}) {
        if (marker) {
            test::write_file(m_data.path(local_files::k_tls_marker), "marker");
        }
        ASSERT_EQ(save_local_settings(m_data, m_settings, m_values), LocalSettingsSave::saved);
        EXPECT_FALSE(std::filesystem::exists(m_data.path(local_files::k_tls_marker)));
        // The fixture's list had two lines; a save replaces it with the full set, whatever its
        // earlier length.
        EXPECT_EQ(m_settings.size(), line::k_saved_count);
    }
}

TEST_F(SaveLocalSettings, OneLineWritersChangeOnlyTheirLine) {
    TextList settings = default_lines();
    // The two setters change the list in memory; the file changes only with the save call after
    // them. That call writes the list as it stands, so ten lines stay ten and are not extended to
    // twelve.
    set_current_profile_line(settings, "Renamed");
    set_language_line(settings, "Deutsch");
    save_local_settings_list(m_data, settings);

    TextList expected = default_lines();
    expected[line::k_profile] = "Renamed";
    expected[line::k_language] = "Deutsch";
    EXPECT_EQ(test::read_file(m_data.path(local_files::k_local_settings)), join_lines(expected));

    TextList short_list{"English"};
    // A one-line list has no profile line. The setter throws instead of growing the list, and
    // leaves it unchanged.
    EXPECT_THROW(set_current_profile_line(short_list, "Main"), Error);
    EXPECT_EQ(short_list, TextList{"English"});
}

}  // namespace
}  // namespace vorlix
