// Verifying 200 installed mods (about 20,000 files) against their cache, warm, against `diff -rq`
// of the same trees (each mod's cache parts with the game's folders), one mod after the other and
// on every core. Prints the medians of the runs and the ratios; the target is under 1 s.
// Usage: verify_bench [work folder] [mods] [files per mod] [bytes per file] [runs]
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/parallel_tasks.h"
#include "core/paths.h"
#include "mod_workload.h"
#include "mods/mod_verification.h"
#include "mods/parallel_install.h"

namespace {

using vorlix::bench::Clock;
using vorlix::bench::run_shell;
using vorlix::bench::seconds_since;
namespace fs = std::filesystem;

struct NoProgress : vorlix::VerifyProgressView {
    void begin_progress(std::size_t) override {}
    void set_progress(std::size_t) override {}
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const vorlix::bench::CommandLineWorkload made =
        vorlix::bench::make_workload_from_arguments(argc, argv, 95000);
    const fs::path& work = made.work;
    const fs::path& data_folder = made.data_folder;
    const vorlix::bench::ModWorkload& workload = made.caches;
    const int runs = argc > 5 ? std::stoi(argv[5]) : 5;

    const vorlix::LocalData data(data_folder);
    data.create_folders();
    vorlix::LiveLog log;
    const vorlix::ModContext context{data, work / "game", "Bench", log};
    fs::create_directories(context.game_directory);
    vorlix::PathResolver game(context.game_directory);
    vorlix::install_mods_in_parallel(context, workload.mod_ids, game, vorlix::machine_workers(),
                                     [](std::size_t) {});

    // The tools compare each mod's two cache parts with the game's folders, as the lists pair them.
    std::string one_by_one = "set -e;";
    std::string pairs;
    for (const std::string& id : workload.mod_ids) {
        for (const char* part : {"mods", "res_mods"}) {
            const fs::path cache = data_folder / "FILES" / id / part;
            const fs::path installed = context.game_directory / part;
            // Exit status 1 means differences: the other mods' files are only in the game.
            one_by_one += " diff -rq '" + cache.string() + "' '" + installed.string() +
                          "' >/dev/null || [ $? -eq 1 ];";
            pairs += cache.string() + "\n" + installed.string() + "\n";
        }
    }
    const fs::path pair_list = work / "pairs.txt";
    std::FILE* list = std::fopen(pair_list.c_str(), "w");
    std::fputs(pairs.c_str(), list);
    std::fclose(list);
    const std::string on_all_cores =
        "xargs -d '\\n' -n 2 -P " + std::to_string(vorlix::machine_workers()) +
        " sh -c 'diff -rq \"$0\" \"$1\" >/dev/null || [ $? -eq 1 ]' < '" + pair_list.string() + "'";

    NoProgress progress;
    std::size_t damaged = 0;
    const auto verify = [&] {
        const auto start = Clock::now();
        damaged = vorlix::verify_installed_mods(context, vorlix::machine_workers(), progress)
                      .damaged.size();
        return seconds_since(start);
    };
    // One run of each first, so that every timed run finds the files in the page cache.
    verify();
    run_shell(one_by_one);
    std::vector<double> vorlix_times;
    std::vector<double> sequential_times;
    std::vector<double> parallel_times;
    for (int run = 0; run < runs; ++run) {
        vorlix_times.push_back(verify());
        sequential_times.push_back(run_shell(one_by_one));
        parallel_times.push_back(run_shell(on_all_cores));
    }
    const double vorlix_median = median(vorlix_times);
    const double sequential = median(sequential_times);
    const double parallel = median(parallel_times);
    std::printf("verify: %.3f s (target < 1 s), %zu mods damaged\n", vorlix_median, damaged);
    std::printf("diff -rq, mod after mod: %.3f s, ratio %.2f\n", sequential,
                vorlix_median / sequential);
    std::printf("diff -rq, on all cores:  %.3f s, ratio %.2f\n", parallel,
                vorlix_median / parallel);
    fs::remove_all(work);
}
