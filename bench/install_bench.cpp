// Installing 200 mods from the cache into an empty game folder against `cp -a` of the same
// trees, and removing them against `rm -rf`. Prints the summed times of two rounds and their
// ratio.
// Usage: install_bench [work folder] [mods] [files per mod] [bytes per file]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/parallel_tasks.h"
#include "core/paths.h"
#include "mod_workload.h"
#include "mods/install_engine.h"
#include "mods/parallel_install.h"

namespace {

using vorlix::bench::Clock;
using vorlix::bench::run_shell;
using vorlix::bench::seconds_since;
namespace fs = std::filesystem;

}  // namespace

int main(int argc, char** argv) {
    const vorlix::bench::CommandLineWorkload made =
        vorlix::bench::make_workload_from_arguments(argc, argv, 100000);
    const fs::path& work = made.work;
    const fs::path& data_folder = made.data_folder;
    const vorlix::bench::ModWorkload& workload = made.caches;

    // Every phase starts with the page cache clean, so that none pays for another's writeback.
    const vorlix::LocalData data(data_folder);
    vorlix::LiveLog log;

    // Copies into a fresh folder, as `cp -a` of every mod's two parts.
    auto copy_with_cp = [&](const fs::path& game) {
        fs::create_directories(game);
        std::string command = "set -e;";
        for (const std::string& id : workload.mod_ids) {
            const fs::path cache = data_folder / "FILES" / id;
            command += " cp -a '" + (cache / "mods").string() + "' '" +
                       (cache / "res_mods").string() + "' '" + game.string() + "/';";
        }
        return run_shell(command + " sync");
    };
    // As a batch install does it: one set of game folder listings for the whole batch, the
    // copies on every core (VORLIX_BENCH_WORKERS=1: one mod after the other).
    const char* workers_variable = std::getenv("VORLIX_BENCH_WORKERS");
    const std::size_t workers =
        workers_variable != nullptr ? std::stoul(workers_variable) : vorlix::machine_workers();
    std::printf("workers: %zu\n", workers);
    auto install_with_engine = [&](const vorlix::ModContext& context) {
        fs::create_directories(context.game_directory);
        const auto start = Clock::now();
        vorlix::PathResolver game(context.game_directory);
        vorlix::install_mods_in_parallel(context, workload.mod_ids, game, workers,
                                         [](std::size_t) {});
        run_shell("sync");
        return seconds_since(start);
    };
    // As a profile deletion or switch takes out a profile's mods: one resolver for all of them.
    auto remove_with_engine = [&](const vorlix::ModContext& context) {
        const auto start = Clock::now();
        vorlix::PathResolver game(context.game_directory);
        for (const std::string& id : workload.mod_ids) {
            vorlix::remove_mod_files(context, id, game);
        }
        run_shell("sync");
        return seconds_since(start);
    };

    // Two rounds in opposite order, every phase starting with a clean page cache and timed until
    // its data is on disk, so that neither side pays for the other's writeback.
    double copy_seconds = 0;
    double install_seconds = 0;
    double rm_seconds = 0;
    double remove_seconds = 0;
    for (int round = 0; round < 2; ++round) {
        const fs::path reference_game = work / ("reference_game" + std::to_string(round));
        const vorlix::ModContext context{data, work / ("game" + std::to_string(round)),
                                         "Bench" + std::to_string(round), log};
        const bool engine_first = round == 1;
        run_shell("sync");
        if (engine_first) {
            install_seconds += install_with_engine(context);
            copy_seconds += copy_with_cp(reference_game);
            remove_seconds += remove_with_engine(context);
            rm_seconds += run_shell("rm -rf '" + reference_game.string() + "'; sync");
        } else {
            copy_seconds += copy_with_cp(reference_game);
            install_seconds += install_with_engine(context);
            rm_seconds += run_shell("rm -rf '" + reference_game.string() + "'; sync");
            remove_seconds += remove_with_engine(context);
        }
    }

    std::printf("install: %.2f s, cp -a: %.2f s, ratio %.2f (target <= 1.20)\n", install_seconds,
                copy_seconds, install_seconds / copy_seconds);
    std::printf("remove:  %.2f s, rm -rf: %.2f s, ratio %.2f (target <= 1.50)\n", remove_seconds,
                rm_seconds, remove_seconds / rm_seconds);
    if (log.size() > 0) {
        std::printf("log: %zu lines, first: %s\n", log.size(), log.lines().front().c_str());
    }
    fs::remove_all(work);
}
