#include "mods/parallel_install.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/text_list.h"
#include "mod_server_fixture.h"
#include "mods/apply_options.h"
#include "platform/error.h"

namespace vorlix {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each case installs the same mods into two game folders, one mod after the other and on four
// workers, and compares the trees and the installed-files lists byte for byte.
class ParallelInstallTest : public test::ModServerTest {
protected:
    struct Outcome {
        std::vector<std::size_t> installed;
        std::string error;
    };

    // The game folder and the profile are named after the worker count.
    Outcome install(const std::vector<std::string>& ids, std::size_t workers) {
        const std::string name = "w" + std::to_string(workers);
        ModContext mods{m_data, m_root / name, name, m_log};
        fs::create_directories(mods.game_directory);
        for (const auto& [path, bytes] : m_game_before) {
            test::write_file(mods.game_directory / path, bytes);
        }
        for (const std::string& folder : m_folders_before) {
            fs::create_directories(mods.game_directory / folder);
        }
        // give_options chooses for the profile "Main".
        if (fs::exists(data() / "OPT/Main.txt")) {
            fs::copy_file(data() / "OPT/Main.txt", data() / "OPT" / (name + ".txt"),
                          fs::copy_options::overwrite_existing);
        }
        PathResolver game(mods.game_directory);
        Outcome outcome;
        try {
            install_mods_in_parallel(mods, ids, game, workers, [&](std::size_t i) {
                // What a batch does after each mod: apply its options.
                apply_mod_options(mods, ids[i]);
                outcome.installed.push_back(i);
            });
        } catch (const Error& error) {
            outcome.error = error.what();
        }
        return outcome;
    }

    std::string list_of(std::size_t workers, const std::string& id) const {
        const fs::path list =
            data() / "inf_active" / ("w" + std::to_string(workers)) / (id + ".txt");
        return fs::exists(list) ? test::read_file(list) : "(none)";
    }

    void put_cache_file(const std::string& id, const std::string& relative,
                        const std::string& bytes) {
        test::write_file(data() / "FILES" / id / relative, bytes);
    }

    // Both runs end alike; returns the parallel one's outcome.
    Outcome install_both_ways(const std::vector<std::string>& ids) {
        const Outcome one = install(ids, 1);
        const Outcome four = install(ids, 4);
        EXPECT_EQ(one.installed, four.installed);
        EXPECT_EQ(one.error.empty(), four.error.empty()) << one.error << " / " << four.error;
        EXPECT_EQ(test::snapshot_tree(m_root / "w1"), test::snapshot_tree(m_root / "w4"));
        for (const std::string& id : ids) {
            EXPECT_EQ(list_of(1, id), list_of(4, id)) << id;
        }
        return four;
    }

    std::map<std::string, std::string> m_game_before;
    std::vector<std::string> m_folders_before;
};

TEST_F(ParallelInstallTest, SharedFilesEndAsTheLaterModWroteThemAndEveryListNamesThem) {
    const std::vector<std::string> ids{"a", "b", "c", "d", "e"};
    for (const std::string& id : ids) {
        put_cached_archive(id, "mod " + id);
    }
    // b and d bring the same file in other letter cases, c names it in MultiUse.txt.
    put_cache_file("b", "res_mods/1.0/shared.xml", "from b");
    put_cache_file("c", "res_mods/1.0/SHARED.xml", "from c");
    put_cache_file("c", "MultiUse.txt", "res_mods\\1.0\\SHARED.xml\r\n");
    put_cache_file("d", "res_mods/1.0/Shared.XML", "from d");
    // A file of the game that e brings too ends with e's bytes.
    m_game_before["mods/1.0/e.wotmod"] = "the player's own";

    const Outcome outcome = install_both_ways(ids);

    EXPECT_EQ(outcome.error, "");
    EXPECT_THAT(outcome.installed, ElementsAre(0, 1, 2, 3, 4));
    const fs::path game = m_root / "w4";
    EXPECT_EQ(test::read_file(game / "res_mods/1.0/shared.xml"), "from d");
    EXPECT_FALSE(fs::exists(game / "res_mods/1.0/Shared.XML"));
    EXPECT_EQ(test::read_file(game / "mods/1.0/e.wotmod"), "mod e");
    EXPECT_EQ(list_of(4, "b"),
              "\\mods\\1.0\\b.wotmod\r\n\\res_mods\\1.0\\b.xml\r\n\\res_mods\\1.0\\shared.xml\r\n");
    EXPECT_EQ(list_of(4, "c"), "\\mods\\1.0\\c.wotmod\r\n\\res_mods\\1.0\\c.xml\r\n");
    EXPECT_EQ(list_of(4, "d"),
              "\\mods\\1.0\\d.wotmod\r\n\\res_mods\\1.0\\d.xml\r\n\\res_mods\\1.0\\Shared.XML\r\n");
}

TEST_F(ParallelInstallTest, ALaterModsCopyStillOverwritesWhatAnEarlierModsOptionsWrote) {
    const std::vector<std::string> ids{"a", "b", "c"};
    for (const std::string& id : ids) {
        put_cached_archive(id, "mod " + id);
    }
    give_options("a", test::OptionKind::plain);
    // c brings a's option file with its default line: its copy comes after a's options.
    put_cache_file("c", "res_mods/1.0/a.xml", "value=default\r\n");

    const Outcome outcome = install_both_ways(ids);

    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(test::read_file(m_root / "w4" / "res_mods/1.0/a.xml"), "value=default\r\n");
}

TEST_F(ParallelInstallTest, AFailedCopyStopsAtItsModAndTakesOutTheLaterModsFiles) {
    const std::vector<std::string> ids{"a", "b", "c", "d", "e"};
    for (const std::string& id : ids) {
        put_cached_archive(id, "mod " + id);
    }
    // A folder where c's file goes: its copy fails.
    m_folders_before.push_back("res_mods/1.0/c.xml");

    const Outcome outcome = install_both_ways(ids);

    EXPECT_THAT(outcome.error, HasSubstr("c.xml"));
    EXPECT_THAT(outcome.installed, ElementsAre(0, 1));
    const fs::path game = m_root / "w4";
    EXPECT_TRUE(fs::exists(game / "mods/1.0/b.wotmod"));
    for (const std::string id : {"c", "d", "e"}) {
        EXPECT_FALSE(fs::exists(game / "mods/1.0" / (id + ".wotmod"))) << id;
        EXPECT_EQ(list_of(4, id), "(none)") << id;
    }
}

TEST_F(ParallelInstallTest, AMissingCacheStopsTheBatchBeforeItsMod) {
    const std::vector<std::string> ids{"a", "b", "c"};
    put_cached_archive("a", "mod a");
    put_cached_archive("c", "mod c");

    const Outcome outcome = install_both_ways(ids);

    EXPECT_THAT(outcome.error, HasSubstr("the mod cache"));
    EXPECT_THAT(outcome.installed, ElementsAre(0));
    EXPECT_FALSE(fs::exists(m_root / "w4" / "mods/1.0/c.wotmod"));
}

}  // namespace
}  // namespace vorlix
