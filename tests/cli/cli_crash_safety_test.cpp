#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cli_fixture.h"
#include "core/text_list.h"
#include "zip_builder.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;
using test::CliRun;
using Clock = std::chrono::steady_clock;

// Every file below a folder with its bytes, and every folder (as "<folder>"), by relative path.
using Tree = std::map<std::string, std::string>;

Tree read_tree(const fs::path& folder) {
    Tree tree;
    if (!fs::exists(folder)) {
        return tree;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        tree[name] = entry.is_directory() ? std::string("<folder>") : test::read_file(entry.path());
    }
    return tree;
}

std::size_t env_number(const char* name, std::size_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<std::size_t>(std::strtoull(text, nullptr, 10)) : fallback;
}

constexpr const char* k_markers[] = {"SWITCH_PENDING.txt", "IMPORT_PENDING.txt",
                                     "OPTIONS_PENDING.txt", "INSTALL_PENDING.txt"};

// vorlix-cli killed with SIGKILL at random moments of a switch, an install, an options save and
// an import, then a plain `start`: the game's mod folders must then be exactly as before the
// command or exactly as after it, the configuration folder back, vx_backup and the import's work
// folders gone, and each state file wholly old or wholly new. Two mods of many files on the demo
// server make the work long enough for the kills to land inside it.
// VORLIX_KILL_LOOP_ITERATIONS sets the kills per operation, VORLIX_KILL_LOOP_SEED replays a run.
class CliCrashSafetyTest : public test::CliServerTest, public ::testing::Test {
protected:
    CliCrashSafetyTest() : CliServerTest(test::FtpMode::plain) {
        add_big_mod("600", "Big Panel A", true);
        add_big_mod("601", "Big Panel B", false);
        ok({"profiles", "new", "Beta", "514", "601"});
        ok({"profiles", "export", archive().string()});
        ok({"profiles", "new", "Alpha", "512", "600"});
        test::write_file(config_file(), "player's own settings\r\n");
        fs::create_directories(m_dir / "template");
        fs::copy(data(), m_dir / "template/data", fs::copy_options::recursive);
        fs::copy(game(), m_dir / "template/game", fs::copy_options::recursive);
    }

    fs::path archive() const { return m_dir / "beta.VX2C"; }
    // In the backup-config folder of the demo's server settings.
    fs::path config_file() const { return game() / "mods/configs/demo_crosshair/settings.json"; }

    CliRun ok(const std::vector<std::string>& arguments) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exit_code, 0) << ::testing::PrintToString(arguments) << "\n"
                                       << result.out << result.err;
        return result;
    }

    // A mod of 300 files; with options, one of them has a line its option 1 replaces.
    void add_big_mod(const std::string& id, const std::string& name, bool with_options) {
        std::vector<test::ZipTestEntry> entries;
        const std::string top = "FILES\\" + id + "\\res_mods\\1.24.0.1\\big" + id + "\\";
        for (int i = 0; i < 300; ++i) {
            entries.push_back({top + "part" + std::to_string(i) + ".xml",
                               std::string(4000, static_cast<char>('a' + i % 26)) + id});
        }
        entries.push_back({top + "settings.xml", "<x>\r\nmode=plain\r\n</x>\r\n"});
        test::make_zip(server_base() / (id + ".zip"), entries);
        std::ofstream(server_base() / "server_list.txt", std::ios::app)
            << name << "," << id << ",Damage Panels,01.12.2026 10:00:00,"
            << (with_options ? "01.12.2026 10:00:00" : "none") << ",none\r\n";
        if (with_options) {
            const std::string file = "\\res_mods\\1.24.0.1\\big" + id + "\\settings.xml";
            std::ofstream(server_base() / "optionenkatalog.txt", std::ios::app)
                << "//MOD_ID:" << id << "_BEGIN\r\n//Option_ID:1_BEGIN\r\n0\r\nMode\r\nSR\r\n"
                << "Option1\r\nPlain\r\n"
                << file << "\r\nmode=plain\r\nmode=plain\r\n"
                << "Option2\r\nFancy\r\n"
                << file << "\r\nmode=plain\r\nmode=fancy\r\n"
                << "//Option_ID:1_END\r\n//MOD_ID:" << id << "_END\r\n";
        }
    }

    void restore_template() {
        fs::remove_all(data());
        fs::remove_all(game());
        fs::copy(m_dir / "template/data", data(), fs::copy_options::recursive);
        fs::copy(m_dir / "template/game", game(), fs::copy_options::recursive);
    }

    // The state files: the profile list, the local settings, the choices, the installed-files
    // lists and the favourites.
    Tree state_files() const {
        Tree files;
        for (const char* name : {"user_profiles.txt", "settings_local.txt", "Fav.skin"}) {
            if (fs::exists(data() / name)) {
                files[name] = test::read_file(data() / name);
            }
        }
        for (const char* folder : {"OPT", "inf_active"}) {
            for (const auto& [name, bytes] : read_tree(data() / folder)) {
                files[std::string(folder) + "/" + name] = bytes;
            }
        }
        return files;
    }

    Tree game_tree() const {
        Tree tree;
        for (const char* top : {"mods", "res_mods"}) {
            for (const auto& [name, bytes] : read_tree(game() / top)) {
                tree[std::string(top) + "/" + name] = bytes;
            }
        }
        return tree;
    }

    std::vector<std::string> command_line(const std::vector<std::string>& arguments) const {
        std::vector<std::string> argv{VORLIX_CLI, "--data-dir", data().string(), "--config",
                                      (m_dir / "vorlix.ini").string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return argv;
    }

    // The command run to its end once, then killed at random moments of its run, each kill
    // followed by a plain start.
    void kill_loop(const std::vector<std::string>& arguments) {
        auto begun = Clock::now();
        ok({"start"});
        const auto startup = Clock::now() - begun;
        const Tree old_game = game_tree();
        const Tree old_state = state_files();
        const std::string old_config = test::read_file(config_file());
        restore_template();
        begun = Clock::now();
        ok(arguments);
        const auto whole = Clock::now() - begun;
        const Tree new_game = game_tree();
        const Tree new_state = state_files();
        ASSERT_NE(old_game, new_game) << "the command changes nothing";

        const std::size_t iterations = env_number("VORLIX_KILL_LOOP_ITERATIONS", 12);
        const std::size_t seed = env_number("VORLIX_KILL_LOOP_SEED", std::random_device{}());
        std::cout << "kill loop " << ::testing::PrintToString(arguments) << ": seed " << seed
                  << " (VORLIX_KILL_LOOP_SEED), " << iterations << " kills\n";
        std::mt19937_64 random(seed);
        // From late in the start-up, which the command runs first, to the end of the command.
        const auto earliest = startup * 3 / 4;
        std::uniform_int_distribution<long long> delay_us(
            std::chrono::duration_cast<std::chrono::microseconds>(earliest).count(),
            std::chrono::duration_cast<std::chrono::microseconds>(whole).count());

        std::size_t interrupted = 0;
        for (std::size_t i = 0; i < iterations; ++i) {
            restore_template();
            const long long delay = delay_us(random);
            {
                test::ChildOptions options;
                options.stdout_file = m_dir / "killed_out.txt";
                options.stderr_file = m_dir / "killed_err.txt";
                test::ChildProcess child(command_line(arguments), options);
                std::this_thread::sleep_for(std::chrono::microseconds(delay));
                child.stop();
            }
            bool pending = false;
            for (const char* marker : k_markers) {
                pending = pending || fs::exists(data() / marker);
            }
            interrupted += pending ? 1 : 0;

            const CliRun start = run({"start"});
            const std::string where = "kill " + std::to_string(i) + " after " +
                                      std::to_string(delay) + " us (seed " + std::to_string(seed) +
                                      ")\n" + start.out + start.err;
            ASSERT_EQ(start.exit_code, 0) << where;
            for (const char* marker : k_markers) {
                EXPECT_FALSE(fs::exists(data() / marker)) << marker << "\n" << where;
            }
            EXPECT_FALSE(fs::exists(game() / "vx_backup")) << where;
            EXPECT_FALSE(fs::exists(data() / "TEMPimpINF")) << where;
            EXPECT_FALSE(fs::exists(data() / "TEMPimpOPT")) << where;
            ASSERT_TRUE(fs::exists(config_file())) << where;
            EXPECT_EQ(test::read_file(config_file()), old_config) << where;
            const Tree game_now = game_tree();
            EXPECT_TRUE(game_now == old_game || game_now == new_game) << where;
            const Tree state_now = state_files();
            std::set<std::string> names;
            for (const Tree* tree : {&old_state, &new_state, &state_now}) {
                for (const auto& [name, bytes] : *tree) {
                    names.insert(name);
                }
            }
            for (const std::string& name : names) {
                const auto version = [&](const Tree& tree) {
                    const auto it = tree.find(name);
                    return it == tree.end() ? std::string("<absent>") : it->second;
                };
                const std::string now = version(state_now);
                EXPECT_TRUE(now == version(old_state) || now == version(new_state))
                    << name << " is neither old nor new\n"
                    << where;
            }
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
        std::cout << "kill loop: " << iterations << " kills, " << interrupted
                  << " with work in progress, 0 broken after a plain start\n";
    }
};

TEST_F(CliCrashSafetyTest, KilledProfileSwitch) {
    kill_loop({"profiles", "switch", "Beta"});
}

TEST_F(CliCrashSafetyTest, KilledInstall) {
    kill_loop({"mods", "enable", "601", "516"});
}

TEST_F(CliCrashSafetyTest, KilledOptionsSave) {
    kill_loop({"options", "set", "600", "1=1"});
}

TEST_F(CliCrashSafetyTest, KilledProfileImport) {
    kill_loop({"profiles", "import", archive().string(), "Gamma"});
}

// Markers that no kill in the loop is sure to leave: each is acted on by a plain start and gone.
TEST_F(CliCrashSafetyTest, APlainStartActsOnEachMarker) {
    const Tree alpha = game_tree();
    struct Case {
        const char* marker;
        std::string content;
        std::string log_line;
        // What the game's mod folders hold afterwards.
        bool vanilla;
    };
    const std::vector<Case> cases = {
        // An import killed before its save: only the extracted folders exist, and they go.
        {"IMPORT_PENDING.txt", "",
         "INFO: Undoing the interrupted profile import: its extracted files are removed", false},
        // A switch to a profile deleted since: the game without mods, the configuration kept.
        {"SWITCH_PENDING.txt", "Nobody\r\n",
         "INFO: Finishing the interrupted profile switch: Nobody", true},
        // A switch to the game without mods names no profile.
        {"SWITCH_PENDING.txt", "", "", true},
        // A batch of another profile than the current one puts nothing into this one's game.
        {"INSTALL_PENDING.txt", "Beta\r\n514\r\n", "", false},
    };
    for (const Case& c : cases) {
        restore_template();
        test::write_file(data() / c.marker, c.content);
        const bool import = std::string(c.marker) == "IMPORT_PENDING.txt";
        if (import) {
            test::write_file(data() / "TEMPimpINF/601.txt", "\\res_mods\\x\r\n");
            test::write_file(data() / "TEMPimpOPT/options.txt", "");
        }
        const CliRun start = ok({"start"});
        EXPECT_FALSE(fs::exists(data() / c.marker)) << c.marker;
        if (!c.log_line.empty()) {
            const TextList lines = split_lines(start.out);
            EXPECT_NE(std::find(lines.begin(), lines.end(), c.log_line), lines.end())
                << c.marker << "\n"
                << start.out;
        }
        if (c.vanilla) {
            for (const auto& [name, bytes] : game_tree()) {
                EXPECT_TRUE(name.starts_with("mods/configs") || bytes == "<folder>") << name;
            }
            EXPECT_EQ(split_lines(test::read_file(data() / "settings_local.txt")).at(1), "none");
        } else {
            EXPECT_EQ(game_tree(), alpha) << c.marker;
        }
        EXPECT_EQ(test::read_file(config_file()), "player's own settings\r\n") << c.marker;
        EXPECT_FALSE(fs::exists(data() / "TEMPimpINF")) << c.marker;
        EXPECT_FALSE(fs::exists(data() / "TEMPimpOPT")) << c.marker;
    }
}

}  // namespace
}  // namespace vorlix
