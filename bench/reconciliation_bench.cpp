// The start-up reconciliation of an unchanged 5,000-line catalog with 200 installed mods: CPU
// time of the call (target under 50 ms) and proof that it transferred nothing (the connection is
// never connected, so any transfer would fail and be logged).
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/text_list.h"
#include "mod_workload.h"
#include "mods/install_engine.h"
#include "mods/reconciliation.h"
#include "net/ftp_connection.h"

namespace {

namespace fs = std::filesystem;

// Adds the user and system time of the whole process, all threads included, so time spent waiting
// for the disk does not count. A single reading means little; the benchmark uses the difference of
// two. A `timeval` of 2 s and 500000 µs becomes 2.5.
double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Keeps log lines in memory and drops all progress calls, so that no terminal output ends up in
// the measured CPU time.
struct SilentView : vorlix::ReconciliationView {
    void log(const std::string& line) override { lines.push_back(line); }
    // The returned index is the new line's place in `lines`. It stays valid for
    // step_update_search, which overwrites that line in place, because lines are only ever
    // appended.
    std::size_t begin_update_search(const std::string& line, std::size_t) override {
        lines.push_back(line);
        return lines.size() - 1;
    }
    void step_update_search(std::size_t index, const std::string& text, std::size_t) override {
        lines[index] = text;
    }
    void set_search_maximum(std::size_t) override {}
    void set_search_position(std::size_t) override {}
    void set_download_maximum(std::int64_t) override {}
    std::vector<std::string> lines;
};

}  // namespace

int main(int argc, char** argv) {
    const fs::path work =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "vorlix-rbench";
    // Whatever the work folder holds is deleted here and again at the end, so a folder given on
    // the command line must be one that may disappear.
    fs::remove_all(work);
    const fs::path data_folder = work / "data";
    const vorlix::bench::ModWorkload workload =
        vorlix::bench::make_mod_caches(data_folder, 200, 5, 100, "1.24.0.1");
    const vorlix::LocalData data(data_folder);
    vorlix::LiveLog log;
    const vorlix::ModContext context{data, work / "game", "Bench", log};
    fs::create_directories(context.game_directory);
    fs::create_directories(data_folder / "ZIP");
    vorlix::TextList installed;
    for (const std::string& id : workload.mod_ids) {
        vorlix::install_mod_files(context, id);
        installed.push_back(context.installed_list_path(id).string());
        // Media present, so nothing is queued either.
        vorlix::save_text_list(data_folder / "ZIP" / (id + "_media.zip"), {});
    }
    vorlix::TextList catalog = vorlix::bench::make_catalog(workload, 5000);
    // The same catalog goes into both lists, which is what makes it an unchanged one.
    vorlix::save_text_list(data_folder / "server_list.txt", catalog);
    vorlix::save_text_list(data_folder / "local_list.txt", catalog);

    vorlix::TextList local_copy;
    vorlix::ModCatalog held_catalog(catalog);
    vorlix::TextList missed;
    vorlix::MediaQueue queue;
    SilentView view;
    vorlix::net::FtpConnection never_connected;
    // Read directly before and after the call, so that making the caches, installing the mods and
    // building the catalog stay out of the figure. A difference of 0.032 s is printed as 32.0 ms.
    const double before = cpu_seconds();
    vorlix::reconcile_installed_mods(context, never_connected, {},
                                     {held_catalog, local_copy, missed, installed}, queue, view);
    const double cpu_ms = (cpu_seconds() - before) * 1000;
    std::printf(
        "reconciliation of %zu lines, %zu installed: %.1f ms CPU (target < 50), "
        "%zu log lines, %zu media queued\n",
        catalog.size(), installed.size(), cpu_ms, log.size() + view.lines.size() - 1, queue.size());
    fs::remove_all(work);
}
