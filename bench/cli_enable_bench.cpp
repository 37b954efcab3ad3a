// vorlix-cli mods enable of many mods over a large catalog: the demo server with its catalog
// replaced by a generated one, a small archive for every ticked mod, one whole run of the real
// program (start-up, the ticks, the batch install) in a new data folder. Prints the wall time; a
// wrapper command (strace -f -c -e trace=fsync,fdatasync -o FILE) runs the program under it.
// Usage: cli_enable_bench [catalog records] [ticked mods] [wrapper command]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ftp_server.h"
#include "mod_workload.h"
#include "temp_dir.h"
#include "zip_builder.h"

namespace {

namespace fs = std::filesystem;
using vorlix::bench::Clock;
using vorlix::bench::seconds_since;

// The demo server's category keys, so that the catalog spreads over the editor's groups.
constexpr const char* k_categories[] = {"Crosshairs", "Damage Panels", "Minimaps", "Sounds",
                                        "Garage"};
constexpr const char* k_game_version = "1.24.0.1";

std::string mod_id(int line) {
    return std::to_string(20000 + line);
}

// Every ticked mod's id once, and a few of them twice further down (a later record of an id wins),
// as a catalog that grew over the years has them.
std::string catalog_text(int records) {
    std::string text;
    for (int line = 0; line < records; ++line) {
        const int id_line = line % 97 == 96 ? line / 2 : line;
        text += "Mod " + mod_id(line) + "," + mod_id(id_line) + "," + k_categories[line % 5] +
                ",01.12.2026 10:00:00,none,none\r\n";
    }
    return text;
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

int main(int argc, char** argv) {
    const int records = argc > 1 ? std::stoi(argv[1]) : 5000;
    const int ticked = argc > 2 ? std::min(std::stoi(argv[2]), records) : 500;
    const std::string wrapper = argc > 3 ? std::string(argv[3]) + " " : "";
    const vorlix::test::TempDir work;
    vorlix::test::FtpServer server(vorlix::test::FtpMode::plain);
    fs::copy(VORLIX_DEMO_SERVER_DIR, server.root(), fs::copy_options::recursive);
    const fs::path base = server.root() / "QenMod4/VorlixNEW";
    vorlix::test::write_file(base / "server_list.txt", catalog_text(records));
    std::vector<std::string> ids;
    for (int line = 0; line < ticked; ++line) {
        // Ids that a later record takes over are ticked under that record.
        if (line % 97 == 96) {
            continue;
        }
        const std::string id = mod_id(line);
        ids.push_back(id);
        vorlix::test::make_zip(
            base / (id + ".zip"),
            {{"FILES\\" + id + "\\mods\\" + k_game_version + "\\mod_" + id + ".wotmod", "m" + id},
             {"FILES\\" + id + "\\res_mods\\" + k_game_version + "\\gui\\mod_" + id + ".xml",
              "<x/>"}});
    }

    const fs::path game = work / "prefix/drive_c/Games/World_of_Tanks_EU";
    vorlix::test::write_file(game / "win32" / "WorldOfTanks.exe", "game");
    vorlix::test::write_file(work / "vorlix.ini",
                             "[server]\nhost = 127.0.0.1\nport = " + std::to_string(server.port()) +
                                 "\nuser = " + server.user() + "\npassword = " + server.password() +
                                 "\n");
    fs::create_directories(work / "data");

    std::string command = wrapper + "env HOME=" + quoted((work / "home").string()) +
                          " WINEPREFIX=" + quoted((work / "prefix").string()) + " LANG=C " +
                          quoted(VORLIX_CLI) + " --data-dir " + quoted((work / "data").string()) +
                          " --config " + quoted((work / "vorlix.ini").string()) +
                          " --profile Main mods enable";
    for (const std::string& id : ids) {
        command += " " + id;
    }
    std::printf("mods enable: %d catalog records, %zu mods ticked\n", records, ids.size());
    const auto start = Clock::now();
    vorlix::bench::run_shell(command + " > " + quoted((work / "output.txt").string()) + " 2>&1");
    std::printf("start-up, ticks and batch install %8.2f s\n", seconds_since(start));
    return 0;
}
