// Installing 200 mods from the cache into an empty game folder against `cp -a` of the same
// trees, and removing them against `rm -rf`. Prints both times and their ratio.
// Usage: install_bench [work folder] [mods] [files per mod] [bytes per file]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/live_log.h"
#include "core/local_data.h"
#include "mod_workload.h"
#include "mods/install_engine.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double run_shell(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return seconds_since(start);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "vorlix-bench";
    const int mods = argc > 2 ? std::stoi(argv[2]) : 200;
    const int files_per_mod = argc > 3 ? std::stoi(argv[3]) : 100;
    const std::int64_t bytes_per_file = argc > 4 ? std::stoll(argv[4]) : 100000;
    fs::remove_all(work);
    const fs::path data_folder = work / "data";
    const vorlix::bench::ModWorkload workload = vorlix::bench::make_mod_caches(
        data_folder, mods, files_per_mod, bytes_per_file, "1.24.0.1");
    std::printf("workload: %zu mods, %lld files, %.2f GB\n", workload.mod_ids.size(),
                static_cast<long long>(workload.files), static_cast<double>(workload.bytes) / 1e9);

    // Every phase starts with the page cache clean, so that none pays for another's writeback.
    run_shell("sync");
    // The reference: the same trees copied with cp -a into a game folder of its own.
    const fs::path reference_game = work / "reference_game";
    fs::create_directories(reference_game);
    std::string copy_command = "set -e;";
    for (const std::string& id : workload.mod_ids) {
        const fs::path cache = data_folder / "FILES" / id;
        copy_command += " cp -a '" + (cache / "mods").string() + "' '" +
                        (cache / "res_mods").string() + "' '" + reference_game.string() + "/';";
    }
    // Both sides are timed until their data is on disk: the engine flushes each installed-files
    // list as it saves it, which waits for the copied files too.
    const double copy_seconds = run_shell(copy_command + " sync");

    const vorlix::LocalData data(data_folder);
    vorlix::LiveLog log;
    const vorlix::ModContext context{data, work / "game", "Bench", log};
    fs::create_directories(context.game_directory);
    run_shell("sync");
    auto start = Clock::now();
    for (const std::string& id : workload.mod_ids) {
        vorlix::install_mod_files(context, id);
    }
    run_shell("sync");
    const double install_seconds = seconds_since(start);

    run_shell("sync");
    const double rm_seconds = run_shell("rm -rf '" + reference_game.string() + "'; sync");
    run_shell("sync");
    start = Clock::now();
    for (const std::string& id : workload.mod_ids) {
        vorlix::remove_mod_files(context, id);
    }
    run_shell("sync");
    const double remove_seconds = seconds_since(start);

    std::printf("install: %.2f s, cp -a: %.2f s, ratio %.2f (target <= 1.20)\n", install_seconds,
                copy_seconds, install_seconds / copy_seconds);
    std::printf("remove:  %.2f s, rm -rf: %.2f s, ratio %.2f (target <= 1.50)\n", remove_seconds,
                rm_seconds, remove_seconds / rm_seconds);
    if (log.size() > 0) {
        std::printf("log: %zu lines, first: %s\n", log.size(), log.lines().front().c_str());
    }
    fs::remove_all(work);
}
