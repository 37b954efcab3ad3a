/*
 * Generates the mod caches and catalogs that the benchmarks work on, and times their steps.
 * make_workload_from_arguments empties the work folder and lets make_mod_caches fill the data
 * folder below it; the returned ids can then go to make_catalog, so that the catalog names the
 * same mods. Content and ids depend on the arguments alone, which keeps runs comparable.
 */
#include "mod_workload.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vorlix::bench {

ModWorkload make_mod_caches(const std::filesystem::path& data_folder, int mods, int files_per_mod,
                            std::int64_t bytes_per_file, const std::string& game_version) {
    ModWorkload workload;
    std::string content(static_cast<size_t>(bytes_per_file), '\0');
    for (size_t i = 0; i < content.size(); ++i) {
        // The bytes start 0, 131, 11 and repeat after 251, so the files aren't just zeros. All
        // files share this content.
        content[i] = static_cast<char>((i * 131) % 251);
    }
    for (int mod = 0; mod < mods; ++mod) {
        const std::string id = std::to_string(1000 + mod);
        workload.mod_ids.push_back(id);
        const std::filesystem::path cache = data_folder / "FILES" / id;
        for (int file = 0; file < files_per_mod; ++file) {
            // A few .wotmod packages below mods\, the rest as loose files in res_mods\.
            const std::filesystem::path folder =
                file % 10 == 0 ? cache / "mods" / game_version / ("mod_" + id)
                               : cache / "res_mods" / game_version / "gui" / "flash" /
                                     ("part" + std::to_string(file % 7));
            std::filesystem::create_directories(folder);
            std::ofstream out(folder / ("file_" + id + "_" + std::to_string(file) + ".bin"),
                              std::ios::binary);
            out.write(content.data(), static_cast<std::streamsize>(content.size()));
            ++workload.files;
            workload.bytes += bytes_per_file;
        }
    }
    return workload;
}

CommandLineWorkload make_workload_from_arguments(int argc, char** argv,
                                                 std::int64_t default_bytes_per_file) {
    CommandLineWorkload workload;
    workload.work = argc > 1 ? std::filesystem::path(argv[1])
                             : std::filesystem::temp_directory_path() / "vorlix-bench";
    const int mods = argc > 2 ? std::stoi(argv[2]) : 200;
    const int files_per_mod = argc > 3 ? std::stoi(argv[3]) : 100;
    const std::int64_t bytes_per_file = argc > 4 ? std::stoll(argv[4]) : default_bytes_per_file;
    // Removes the whole work folder, also one given as argument, so that no file of an earlier run
    // with other sizes is counted or copied.
    std::filesystem::remove_all(workload.work);
    workload.data_folder = workload.work / "data";
    workload.caches =
        make_mod_caches(workload.data_folder, mods, files_per_mod, bytes_per_file, "1.24.0.1");
    std::printf("workload: %zu mods, %lld files, %.2f GB\n", workload.caches.mod_ids.size(),
                static_cast<long long>(workload.caches.files),
                static_cast<double>(workload.caches.bytes) / 1e9);
    return workload;
}

std::vector<std::string> make_catalog(const ModWorkload& workload, int lines) {
    std::vector<std::string> catalog;
    for (int line = 0; line < lines; ++line) {
        const std::string id = line < static_cast<int>(workload.mod_ids.size())
                                   ? workload.mod_ids[static_cast<size_t>(line)]
                                   : std::to_string(100000 + line);
        catalog.push_back("Mod " + id + "," + id + ",Category " + std::to_string(line % 30) +
                          ",01.12.2026 10:00:00,none,none");
    }
    return catalog;
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Returns the wall time, shell start included. A nonzero status ends the program, since the time
// of a failed command would spoil the sums.
double run_shell(const std::string& command) {
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return seconds_since(start);
}

}  // namespace vorlix::bench
