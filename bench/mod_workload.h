#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorlix::bench {

// A mod cache as the install engine finds it: FILES\<id>\mods\... and FILES\<id>\res_mods\...
struct ModWorkload {
    std::vector<std::string> mod_ids;
    std::int64_t files = 0;
    std::int64_t bytes = 0;
};

// Writes `mods` mod caches below data_folder/FILES with `files_per_mod` files of about
// `bytes_per_file` each, spread over a few folders per mod as real mods are.
ModWorkload make_mod_caches(const std::filesystem::path& data_folder, int mods, int files_per_mod,
                            std::int64_t bytes_per_file, const std::string& game_version);

// A benchmark's workload from its command line `[work folder] [mods] [files per mod] [bytes per
// file]` (by default a folder in the temporary folder, 200 mods of 100 files of
// `default_bytes_per_file`): the work folder emptied, the caches made below work/data, and a line
// describing them printed.
struct CommandLineWorkload {
    std::filesystem::path work;
    std::filesystem::path data_folder;
    ModWorkload caches;
};
CommandLineWorkload make_workload_from_arguments(int argc, char** argv,
                                                 std::int64_t default_bytes_per_file);

// A catalog of `lines` records whose first ids are the workload's mods.
std::vector<std::string> make_catalog(const ModWorkload& workload, int lines);

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start);

// Runs a shell command and returns how long it took; a failing command ends the benchmark.
double run_shell(const std::string& command);

}  // namespace vorlix::bench
