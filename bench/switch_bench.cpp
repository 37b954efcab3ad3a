// A profile switch between two profiles of 200 cached mods each (about 20,000 files and 2 GB a
// profile) against `rm -rf` of the game's mod folders plus `cp -a` of the other profile's trees.
// Both directions are timed, each side until its data is on disk. Prints the times and the ratio.
// Usage: switch_bench [work folder] [mods per profile] [files per mod] [bytes per file]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/server_settings.h"
#include "ftp_server.h"
#include "mod_workload.h"
#include "net/ftp_connection.h"
#include "net/keep_alive.h"
#include "net/session_view.h"
#include "profiles/profile_switching.h"
#include "server_settings_builder.h"

namespace {

using vorlix::bench::Clock;
using vorlix::bench::run_shell;
using vorlix::bench::seconds_since;
namespace fs = std::filesystem;

constexpr const char* k_game_version = "1.24.0.1";

// Creates the parent folders first, since an ofstream does not create them. The temporary stream
// is closed at the end of its statement, so the bytes have been handed to the system when the
// function returns.
void write_bytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The user interface does nothing; log lines stay in the live log.
class SilentView : public vorlix::ProfileSwitchView, public vorlix::net::SessionView {
public:
    void set_progress_maximum(std::int64_t) override {}
    // Goes to stderr, which keeps messages apart from the results on stdout.
    void show_message(const std::string& text) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
    }
    void play_sound(const fs::path&) override {}
    void begin_switch() override {}
    void set_profile_name(const std::string&) override {}
    void show_profile_counters(std::size_t, std::size_t) override {}
    void end_selection_progress() override {}
    void enable_start_screen() override {}
    void begin_worker_progress(std::size_t) override {}
    void advance_progress(std::size_t) override {}
    void finish_switch(std::size_t, std::size_t) override {}
    void finish_profile_import(bool) override {}
    void rearm_profile_choice_refresh() override {}
    void start_game() override {}
    void edit_profile() override {}
    // Runs the step at once on the calling thread, so it has finished when this returns and its
    // time counts towards the switch.
    void run_on_ui_thread(const std::function<void()>& step) override { step(); }
    void log(const std::string&) override {}
    void show_log() override {}
    void close_start_screen() override {}
};

// `cp -a` of the mods' trees into the game folder, as one shell command.
std::string copy_command(const fs::path& data, const std::vector<std::string>& ids,
                         const fs::path& game) {
    // With `set -e` the shell stops at the first cp that fails and returns its status, so
    // run_shell ends the benchmark instead of timing half a copy. The text ends in a semicolon,
    // which lets a caller append a further command such as `sync`.
    std::string command = "set -e;";
    for (const std::string& id : ids) {
        const fs::path cache = data / "FILES" / id;
        command += " cp -a '" + (cache / "mods").string() + "' '" + (cache / "res_mods").string() +
                   "' '" + game.string() + "/';";
    }
    return command;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path work =
        argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "vorlix-switch-bench";
    const int mods = argc > 2 ? std::stoi(argv[2]) : 200;
    const int files_per_mod = argc > 3 ? std::stoi(argv[3]) : 100;
    const std::int64_t bytes_per_file = argc > 4 ? std::stoll(argv[4]) : 100000;
    // Empties the work folder before use, including anything else that was in a folder named on
    // the command line.
    fs::remove_all(work);
    const fs::path data_folder = work / "data";
    // Makes the caches of both profiles in one go. With 200 mods per profile that is 400 ids: the
    // first 200 become Alpha's and the rest Beta's.
    const vorlix::bench::ModWorkload workload = vorlix::bench::make_mod_caches(
        data_folder, 2 * mods, files_per_mod, bytes_per_file, k_game_version);
    const std::vector<std::string> alpha(workload.mod_ids.begin(), workload.mod_ids.begin() + mods);
    const std::vector<std::string> beta(workload.mod_ids.begin() + mods, workload.mod_ids.end());
    // The workload counts both profiles, so files are halved and bytes divided by 2e9, which
    // halves them and converts to GB in one step. By default 400 mods of 100 files of about
    // 100,000 bytes make about 4e9 bytes, printed as 2.00 GB each.
    std::printf("workload: 2 profiles of %d mods, %lld files and %.2f GB each\n", mods,
                static_cast<long long>(workload.files / 2),
                static_cast<double>(workload.bytes) / 2e9);

    // Every archive is cached with the server's size, so the switch transfers nothing but asks
    // the server for each size.
    vorlix::test::FtpServer server(vorlix::test::FtpMode::plain);
    // The same 4096 bytes are written to the cache and to the server, so the two sizes agree for
    // every mod.
    const std::string archive(4096, 'z');
    for (const std::string& id : workload.mod_ids) {
        write_bytes(data_folder / "ZIP" / (id + ".zip"), archive);
        write_bytes(server.root() / (id + ".zip"), archive);
    }
    // A profile's mods are given by empty files named after their ids in the profile's own folder
    // below inf_active.
    for (const auto& [profile, ids] : {std::pair{"Alpha", alpha}, std::pair{"Beta", beta}}) {
        for (const std::string& id : ids) {
            write_bytes(data_folder / "inf_active" / profile / (id + ".txt"), "");
        }
    }
    write_bytes(data_folder / "optionenkatalog.txt", "");

    const vorlix::LocalData data(data_folder);
    data.create_folders();
    vorlix::LiveLog log;
    SilentView view;
    vorlix::net::FtpSettings settings;
    settings.host = "127.0.0.1";
    settings.port = server.port();
    settings.user = server.user();
    settings.password = server.password();
    vorlix::net::FtpConnection connection(settings);
    // Connected before any timing starts, so the login is not part of the switch time.
    connection.connect();
    vorlix::net::KeepAlive keep_alive(connection, work / "NOOP.txt", view);
    const vorlix::TextList server_settings =
        vorlix::test::ServerSettingsBuilder().line(1, k_game_version).lines();
    const vorlix::ServerSections sections = vorlix::parse_server_sections(server_settings);
    const vorlix::TextList profiles{"Alpha", "Beta", "neues profil"};
    vorlix::TextList local_settings(12, "x");
    vorlix::TextList missed_mods;
    const vorlix::ModCatalog catalog(vorlix::bench::make_catalog(workload, 2 * mods));
    const std::vector<vorlix::CategoryItem> categories;
    const vorlix::TextList skin_catalog;
    vorlix::SwitchFlags flags;
    const fs::path game = work / "game";
    fs::create_directories(game);
    vorlix::ProfileSwitchSetup setup{data,        game,
                                     log,         false,
                                     false,       false,
                                     profiles,    local_settings,
                                     missed_mods, server_settings,
                                     sections,    catalog,
                                     categories,  skin_catalog,
                                     connection,  keep_alive,
                                     flags,       [](std::string_view) { return false; }};
    // VORLIX_BENCH_WORKERS=1: one mod after the other.
    const char* workers_variable = std::getenv("VORLIX_BENCH_WORKERS");
    // The variable replaces the machine's own worker count; the number in use is printed so that
    // results can be compared.
    setup.workers =
        workers_variable != nullptr ? std::stoul(workers_variable) : vorlix::machine_workers();
    std::printf("workers: %zu\n", setup.workers);
    // Goes through the selection and then the switch, as two calls. `index` counts in `profiles`,
    // so 0 is Alpha and 1 is Beta. When select_profile gives no profile, nothing is switched.
    const auto switch_to = [&](std::size_t index) {
        if (const std::optional<std::string> profile = vorlix::select_profile(setup, index, view)) {
            vorlix::profile_switching(setup, *profile, view);
        }
    };

    // Both games start with Alpha's mods.
    const fs::path reference_game = work / "reference_game";
    fs::create_directories(reference_game);
    run_shell(copy_command(data_folder, alpha, reference_game));
    // Untimed: it only brings the game folder to the state that the reference folder already has.
    switch_to(0);
    // Taken after the first switch, so that the report at the end covers the timed switches alone.
    const std::size_t log_lines_before = log.size();

    double switch_seconds = 0;
    double reference_seconds = 0;
    // Beta first, then back to Alpha. Both folders start with Alpha's mods, so each pass has the
    // other profile's trees to remove before it copies.
    for (const std::size_t target : {1, 0}) {
        const std::vector<std::string>& ids = target == 1 ? beta : alpha;
        // Every phase starts with the page cache clean, so that none pays for another's writeback.
        run_shell("sync");
        // Removal, copy and the final sync run as one shell command, so the time covers everything
        // until the data is on disk. The rm stands before the `set -e` that copy_command begins
        // with.
        reference_seconds += run_shell("rm -rf '" + (reference_game / "mods").string() + "' '" +
                                       (reference_game / "res_mods").string() + "'; " +
                                       copy_command(data_folder, ids, reference_game) + " sync");
        // Flushes what is still unwritten before the clock starts, so the switch does not pay for
        // it.
        run_shell("sync");
        const auto start = Clock::now();
        switch_to(target);
        // Inside the timed span, to match the sync that ends the reference command.
        run_shell("sync");
        switch_seconds += seconds_since(start);
    }

    // Both times are sums over the two directions, so the ratio compares the totals. A switch
    // total of 6.0 s against 5.0 s gives 1.20, which just meets the target.
    std::printf("switch: %.2f s, rm -rf + cp -a: %.2f s, ratio %.2f (target <= 1.20)\n",
                switch_seconds, reference_seconds, switch_seconds / reference_seconds);
    const vorlix::TextList lines = log.lines();
    // Prints the errors that the timed switches logged, since a switch that failed early would
    // look fast.
    for (std::size_t line = log_lines_before; line < lines.size(); ++line) {
        if (lines[line].starts_with("ERROR")) {
            std::printf("log: %s\n", lines[line].c_str());
        }
    }
    fs::remove_all(work);
}
