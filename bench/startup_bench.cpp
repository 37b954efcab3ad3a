// Whole runs of the real vorlix-cli start against a real server (plain and explicit TLS) with a
// generated catalog of which only a few mods have a media archive on the server:
//   first start    a new data folder: every mod's media are asked for once
//   second start   nothing changed: the media the server does not have are not asked for again
//   cached start   a media archive cached for every mod and `installed` mods in the profile
// Prints one line per run. Usage: startup_bench plain|tls|both [mods] [with_media] [installed]
// $VORLIX_BENCH_CLI names another vorlix-cli to run, for a comparison with an older build.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/live_log.h"
#include "core/local_data.h"
#include "core/records.h"
#include "core/text_list.h"
#include "ftp_server.h"
#include "mod_workload.h"
#include "mods/install_engine.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace {

namespace fs = std::filesystem;
using vorlix::test::FtpMode;
using vorlix::test::write_file;

struct Layout {
    vorlix::test::TempDir dir;
    fs::path data() const { return dir / "data"; }
    fs::path config() const { return dir / "vorlix.ini"; }
};

double run_cli(const Layout& layout, const std::vector<std::string>& arguments) {
    const char* other_cli = std::getenv("VORLIX_BENCH_CLI");
    std::vector<std::string> argv{other_cli != nullptr ? other_cli : VORLIX_CLI, "--data-dir",
                                  layout.data().string(), "--config", layout.config().string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    vorlix::test::ChildOptions options;
    options.stdout_file = layout.dir / "out.txt";
    options.stderr_file = layout.dir / "err.txt";
    const auto start = vorlix::bench::Clock::now();
    vorlix::test::ChildProcess process(argv, options);
    const int exit_code = process.wait();
    const double seconds = vorlix::bench::seconds_since(start);
    if (exit_code != 0) {
        std::fprintf(stderr, "vorlix-cli exited %d:\n%s\n", exit_code,
                     vorlix::test::read_file(layout.dir / "err.txt").c_str());
    }
    return seconds;
}

void bench_mode(FtpMode mode, int mods, int with_media, int installed) {
    vorlix::test::FtpServer server(mode);
    fs::copy(VORLIX_DEMO_SERVER_DIR, server.root(), fs::copy_options::recursive);
    const fs::path base = server.root() / "QenMod4/VorlixNEW";
    Layout layout;
    // The installed mods' caches, installed into the profile after the first starts.
    const vorlix::bench::ModWorkload workload =
        vorlix::bench::make_mod_caches(layout.data(), installed, 5, 100, "1.24.0.1");
    const vorlix::TextList catalog = vorlix::bench::make_catalog(workload, mods);
    std::vector<std::string> ids;
    for (int i = 0; i < mods; ++i) {
        ids.push_back(vorlix::split_record(catalog[static_cast<std::size_t>(i)])[1]);
        if (i < with_media) {
            vorlix::test::make_zip(base / (ids.back() + "_media.zip"),
                                   {{"MEDIA\\" + ids.back() + "-1.jpg", "picture"}});
        }
    }
    vorlix::save_text_list(base / "server_list.txt", catalog);
    const fs::path prefix = layout.dir / "prefix";
    write_file(prefix / "drive_c/Games/World_of_Tanks_EU/win32/WorldOfTanks.exe", "game");
    write_file(layout.config(),
               "[server]\nhost = 127.0.0.1\nport = " + std::to_string(server.port()) +
                   "\nuser = " + server.user() + "\npassword = " + server.password() +
                   "\nca_file = " + server.ca_file().string() + "\n");
    fs::create_directories(layout.data());
    if (mode == FtpMode::explicit_tls) {
        write_file(layout.data() / "NEW_CONNECTION.txt", "");
    }
    setenv("HOME", (layout.dir / "home").c_str(), 1);
    setenv("WINEPREFIX", prefix.c_str(), 1);

    const char* name = mode == FtpMode::plain ? "plain" : "tls";
    std::printf("%-5s first start, %d mods, %d with media: %.2f s\n", name, mods, with_media,
                run_cli(layout, {"start"}));
    std::printf("%-5s second start: %.2f s\n", name, run_cli(layout, {"start"}));

    const vorlix::LocalData data(layout.data());
    vorlix::TextList settings = vorlix::load_text_list(data.path("settings_local.txt"));
    settings.at(1) = "Bench";
    vorlix::save_text_list(data.path("settings_local.txt"), settings);
    vorlix::save_text_list(data.path("user_profiles.txt"), {"Bench"});
    vorlix::LiveLog log;
    const vorlix::ModContext context{data, prefix / "drive_c/Games/World_of_Tanks_EU", "Bench",
                                     log};
    for (const std::string& id : workload.mod_ids) {
        vorlix::install_mod_files(context, id);
    }
    for (const std::string& id : ids) {
        const fs::path archive = layout.data() / "ZIP" / (id + "_media.zip");
        if (!fs::exists(archive)) {
            vorlix::test::make_zip(archive, {{"MEDIA\\" + id + "-1.jpg", "picture"}});
        }
    }
    run_cli(layout, {"start"});
    std::printf("%-5s cached start, %d installed: %.3f s\n", name, installed,
                run_cli(layout, {"start"}));
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string modes = argc > 1 ? argv[1] : "both";
    const int mods = argc > 2 ? std::stoi(argv[2]) : 5000;
    const int with_media = argc > 3 ? std::stoi(argv[3]) : 200;
    const int installed = argc > 4 ? std::stoi(argv[4]) : 200;
    if (modes != "tls") {
        bench_mode(FtpMode::plain, mods, with_media, installed);
    }
    if (modes != "plain") {
        bench_mode(FtpMode::explicit_tls, mods, with_media, installed);
    }
}
