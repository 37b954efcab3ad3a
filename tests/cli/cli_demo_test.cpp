/*
 * Runs the real command-line client against a generated demo, and checks the generator's output
 * itself. generate_demo fills a folder with a server tree and a Wine prefix. The CliDemoTest
 * fixture copies the server tree to a local FTP server, writes a vorlix.ini with that server's
 * port and account, and starts a new process for each run(); what one run leaves for the next lies
 * in the data and game folders. The DemoGenerator tests need no server and read the generated
 * files directly. Expected counts, ids and texts belong to the demo content, so a change there has
 * to be matched here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "core/language_keys.h"
#include "core/server_settings.h"
#include "core/text_list.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::CliRun;

// Both paths are relative to the generated folder and must stay so: joining an absolute path with
// "/" would drop the folder in front of it.
const fs::path k_base = "server/QenMod4/VorlixNEW";
const fs::path k_game = "prefix/drive_c/Games/World_of_Tanks_EU";

// Passes the folder as the generator's first argument and the options after it. Python's -I keeps
// PYTHON* variables and the user's own packages out of the run. The log lies beside the folder,
// not in it, so it does not show up when two generated trees are compared.
void generate_demo(const fs::path& output, const std::vector<std::string>& options = {}) {
    std::vector<std::string> argv{"/usr/bin/python3", "-I", VORLIX_DEMO_GENERATOR, output.string()};
    argv.insert(argv.end(), options.begin(), options.end());
    // An existing folder is no error here, which lets a test generate a second time into the same
    // place.
    fs::create_directories(output);
    test::run_command("demo generator", argv, output.parent_path() / "generator.log");
}

// Splits at '\n' and keeps empty lines, but a final newline adds no extra one: "a\n\nb\n" gives
// "a", "" and "b". A '\r' before the newline stays part of the line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        // Without a further newline `end` is npos; the length is then far too large and substr
        // cuts it at the end of the text.
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The demo as scripts/run.sh offers it: generated into a folder, its server tree served by a
// real FTP server, its prefix as the Wine prefix, a data folder that starts empty.
class CliDemoTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the server already has its port,
    // account and root folder.
    CliDemoTest() {
        generate_demo(demo());
        // The contents of "server" land in the root itself, so k_base without its first part is
        // the path on the server. It is a copy: later changes below demo() do not reach the
        // server.
        fs::copy(demo() / "server", m_server.root(), fs::copy_options::recursive);
        test::write_file(m_dir / "vorlix.ini",
                         "[server]\nhost = 127.0.0.1\nport = " + std::to_string(m_server.port()) +
                             "\nuser = " + m_server.user() + "\npassword = " + m_server.password() +
                             "\n[game]\nrunner = /bin/sh\nappdata = " +
                             (demo() / "prefix/drive_c/users/steamuser/AppData/Roaming").string() +
                             "\n");
    }

    fs::path demo() const { return m_dir / "demo"; }
    fs::path game() const { return demo() / k_game; }
    fs::path data() const { return m_dir / "data"; }

    // The fixture's options come first and the caller's arguments after them, so a caller can
    // still put --profile before the command.
    CliRun run(const std::vector<std::string>& arguments) {
        std::vector<std::string> all{"--data-dir", data().string(), "--config",
                                     (m_dir / "vorlix.ini").string()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return test::run_cli(m_dir.path(), all);
    }

    // Declared first because the environment values below are built from its path; it is also
    // destroyed last.
    test::TempDir m_dir;
    test::FtpServer m_server{test::FtpMode::plain};
    test::ScopedEnv m_home{"HOME", (m_dir / "home").string()};
    test::ScopedEnv m_prefix{"WINEPREFIX", (m_dir / "demo" / "prefix").string()};
    test::ScopedEnv m_lang{"LANG", std::string("C")};
    // LC_ALL and LC_MESSAGES take precedence over LANG, so they get no value and LANG alone sets
    // the language.
    test::ScopedEnv m_lc_all{"LC_ALL", std::nullopt};
    test::ScopedEnv m_lc_messages{"LC_MESSAGES", std::nullopt};
};

TEST_F(CliDemoTest, FirstStartFindsTheGameAndAppliesTheServerSettings) {
    // The local `run` already hides the member function in its own initialiser, hence `this->`.
    const CliRun run = this->run({"start"});
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("ERROR"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("INFO: Search for Skin Updates: 11/11\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("INFO: VX2 Ready ! \n"), std::string::npos) << run.out;

    // The game was found among the usual places, without a question.
    EXPECT_NE(test::read_file(data() / "settings_local.txt").find(game().string() + "\r\n"),
              std::string::npos);
    // The sections did their work: old folders and the outdated file are gone, the flagged
    // file stays, the XVM pages were fetched.
    EXPECT_FALSE(fs::exists(game() / "mods/1.23.0.0"));
    EXPECT_FALSE(fs::exists(game() / "res_mods/1.23.0.0"));
    EXPECT_FALSE(fs::exists(game() / "mods/1.24.0.1/demo_outdated_panel.wotmod"));
    EXPECT_TRUE(fs::exists(game() / "mods/1.24.0.1/demo_aimbot.wotmod"));
    // Compared with the generated file the server's copy was made from, so the fetched page must
    // match byte for byte.
    EXPECT_EQ(test::read_file(data() / "525_XVM_2.txt"),
              test::read_file(demo() / k_base / "525_XVM_2.txt"));
    EXPECT_EQ(test::read_file(data() / "TicketCount.txt"), "1000\r\n");
}

TEST_F(CliDemoTest, TheCatalogsListEveryModAndSkinAndModsInstallWithOptions) {
    const CliRun mods = run({"mods", "list"});
    ASSERT_EQ(mods.exit_code, 0) << mods.out << mods.err;
    std::vector<std::string> mod_lines;
    // Catalog rows are told from the rest of the output by their tabs; lines without one are not
    // counted.
    for (const std::string& line : lines_of(mods.out)) {
        if (line.find('\t') != std::string::npos) {
            mod_lines.push_back(line);
        }
    }
    EXPECT_EQ(mod_lines.size(), 20u) << mods.out;
    // The tab in front makes this match the whole last column, not a name that happens to end in
    // the same word.
    EXPECT_EQ(std::count_if(mod_lines.begin(), mod_lines.end(),
                            [](const std::string& line) { return line.ends_with("\tdisabled"); }),
              1);
    EXPECT_NE(mods.out.find("517\tDamage Panels\tOld Damage Panel\tdisabled\n"), std::string::npos);

    const CliRun skins = run({"skins", "list"});
    ASSERT_EQ(skins.exit_code, 0) << skins.out << skins.err;
    EXPECT_NE(skins.out.find("5\t1\tPanzer IV\tPanzer IV Wüstenfuchs\t-\n"), std::string::npos)
        << skins.out;

    // A mod with options, an XVM mod and two mods sharing a file, then a chosen option.
    const CliRun enable = run({"--profile", "Demo", "mods", "enable", "512", "525", "527", "528"});
    ASSERT_EQ(enable.exit_code, 0) << enable.out << enable.err;
    EXPECT_NE(enable.out.find("INFO: All instalations completed!"), std::string::npos)
        << enable.out;
    EXPECT_TRUE(fs::exists(game() / "mods/1.24.0.1/demo_common_timers.wotmod"));
    EXPECT_TRUE(fs::exists(game() / "res_mods/configs/xvm/demo/hangar.xc"));
    // Builds on the run before it: same profile, same data folder, mod 512 already enabled. The
    // check reads the file in the game folder, so it shows that the choice reached the installed
    // mod and was not merely stored.
    const CliRun options = run({"--profile", "Demo", "options", "set", "512", "1=1"});
    ASSERT_EQ(options.exit_code, 0) << options.out << options.err;
    EXPECT_NE(test::read_file(game() / "res_mods/1.24.0.1/gui/demo_crosshair.xml")
                  .find("\t<color>red</color>\r\n"),
              std::string::npos);
}

TEST(DemoGenerator, GivesTheSameBytesOnEveryRunAndServerOnlyKeepsTheGameFolder) {
    test::TempDir dir;
    generate_demo(dir / "first");
    generate_demo(dir / "second");
    const std::vector<std::string> entries = test::tree_entries(dir / "first");
    // Has to hold before the loop, which takes each name from the first tree and opens it in the
    // second.
    ASSERT_EQ(entries, test::tree_entries(dir / "second"));
    for (const std::string& entry : entries) {
        if (fs::is_regular_file(dir / "first" / entry)) {
            EXPECT_EQ(test::read_file(dir / "first" / entry),
                      test::read_file(dir / "second" / entry))
                << entry;
        }
    }

    // One extra file goes into the game folder and one into the server tree. The second generation
    // over the same folder must keep the first and remove the second.
    const fs::path installed = dir / "first" / k_game / "mods/1.24.0.1/installed.wotmod";
    test::write_file(installed, "put there by a profile");
    test::write_file(dir / "first" / k_base / "stale.zip", "left by an earlier run");
    generate_demo(dir / "first", {"--server-only"});
    EXPECT_TRUE(fs::exists(installed));
    EXPECT_FALSE(fs::exists(dir / "first" / k_base / "stale.zip"));
}

// The language walk and the settings reader do not complain about what is missing: a key left
// out only keeps a control's designed text, so completeness is checked here.
TEST(DemoGenerator, LanguageBlocksAndServerSettingsAreComplete) {
    test::TempDir dir;
    generate_demo(dir / "demo");
    const fs::path base = dir / "demo" / k_base;
    const TextList settings = load_text_list(base / "settings_server.txt");
    const TextList languages = load_text_list(base / "languages.txt");

    for (const std::string language : {"English", "German"}) {
        SCOPED_TRACE(language);
        // If the start marker is missing, the search for the end marker begins at the list's end
        // and finds nothing either, so the one assertion covers both markers.
        const auto start = std::find(languages.begin(), languages.end(), language + "-START");
        const auto end = std::find(start, languages.end(), language + "-ENDE");
        ASSERT_NE(end, languages.end());
        for (const LanguageKey& key : language_keys()) {
            // The search stops at the block's end, so a key found only in another language's block
            // counts as missing.
            const auto at = std::find(start, end, key.key);
            ASSERT_NE(at, end) << key.key;
            if (key.effect == KeyEffect::category_captions) {
                // Captions leave "empty" exactly where the server's categories do.
                ASSERT_GT(end - at, static_cast<long>(k_category_caption_count));
                // The assertion above keeps at[1] up to at[k_category_caption_count] inside the
                // block. Each slot compares two yes/no answers, so it fails both for a caption
                // without a category and for a category without a caption.
                for (size_t slot = 0; slot < k_category_caption_count; ++slot) {
                    EXPECT_EQ(
                        at[1 + slot] == k_empty_category_caption,
                        settings[server_settings_line::k_first_category + slot] == k_empty_category)
                        << "slot " << slot;
                }
            } else {
                // A key on the block's last line has no text; at[1] would then be the end marker
                // and pass for one.
                ASSERT_NE(at + 1, end) << key.key;
                EXPECT_FALSE(at[1].empty() || at[1].starts_with("//")) << key.key;
            }
        }
    }

    EXPECT_EQ(server_line(settings, server_settings_line::k_released_caption), "Vorlix 2.2.3a");
    EXPECT_EQ(server_line(settings, server_settings_line::k_cached_server_address), "");
    using namespace server_section;
    for (const SectionMarkers& markers :
         {k_delete_old_folders, k_delete_files, k_detect_bad_files, k_xvm_files, k_disabled_mods,
          k_backup_config, k_skin_conflict_mods, k_mod_changes}) {
        EXPECT_FALSE(server_section_entries(settings, markers).empty()) << markers.start;
    }
    // Each page named in the settings must also exist in the server tree.
    for (const std::string& page : server_section_entries(settings, k_xvm_files)) {
        EXPECT_TRUE(fs::exists(base / page)) << page;
    }
    EXPECT_FALSE(fs::exists(base / "blocked_server.txt"));
}

// The demo's English news numbers its entries 1, 2, 4 and 5: four pages, the gap closed.
TEST_F(CliDemoTest, NewsPrintsEveryPageInPagingOrderAndPageNAlone) {
    const CliRun all = run({"news"});
    ASSERT_EQ(all.exit_code, 0) << all.out << all.err;
    const std::vector<std::string> lines = lines_of(all.out);
    // Keeps three kinds of line in printed order, so one comparison checks the paging order and
    // which pictures go with which entry.
    std::vector<std::string> pages;
    for (const std::string& line : lines) {
        if (line.starts_with("entry: ") || line.starts_with("page: ") ||
            line.starts_with("pictures:")) {
            pages.push_back(line);
        }
    }
    EXPECT_EQ(pages, (std::vector<std::string>{
                         "entry: 1", "pictures: news_welcome.gif news_welcome.jpg", "page: 1 / 4",
                         "entry: 2", "pictures: news_xvm.jpg", "page: 2 / 4", "entry: 4",
                         "pictures: news_skins.jpg", "page: 3 / 4", "entry: 5",
                         "pictures: news_changelog.gif", "page: 4 / 4"}));
    EXPECT_TRUE(fs::exists(data() / "news" / "news_welcome.gif"));

    // The number is the page's position, not the entry's: page 3 shows entry 4, because there is
    // no entry 3.
    const CliRun third = run({"news", "--page", "3"});
    ASSERT_EQ(third.exit_code, 0) << third.out << third.err;
    EXPECT_NE(third.out.find("entry: 4\ntitle: Skins for eleven tanks\nSkins for six nations"),
              std::string::npos)
        << third.out;
    EXPECT_EQ(third.out.find("entry: 1\n"), std::string::npos) << third.out;

    EXPECT_EQ(run({"news", "--page", "0"}).exit_code, 2);
}

TEST_F(CliDemoTest, ChangelogPrintsTheNewestServerChangeFirstThenTheReleaseNotes) {
    const CliRun run = this->run({"changelog"});
    ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
    // The escapes are the UTF-8 bytes of "ü". A hex escape takes in every hex digit after it; this
    // one ends only because "s" is not one.
    EXPECT_NE(run.out.find("Changes on Server\n10.12.2026 - Skin W\xC3\xBCsten Sherman for the M4 "
                           "Sherman\n08.12.2026 - Eleven skins"),
              std::string::npos)
        << run.out;
    // One unbroken text, so it also proves that the oldest server change is followed directly by
    // the blank line and the application's heading.
    EXPECT_NE(run.out.find("01.12.2026 - Demo server opened\n\nChanges on Application (Exe "
                           "Changes)\n04/08/2020   2.2.3a   BETA\n- "),
              std::string::npos)
        << run.out;
}

}  // namespace
}  // namespace vorlix
