// The installed-files list, on any bytes a profile archive or a hand edit may leave in it: each
// line's confinement check, then a real removal of the mod in a game folder whose res_mods holds
// links out of it. The oracle: nothing outside the game's mods\ and res_mods\ is deleted or
// changed (the game's own files included), and a line the check accepts resolves below the game
// directory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/live_log.h"
#include "core/local_data.h"
#include "core/paths.h"
#include "core/text_list.h"
#include "fuzz_support.h"
#include "mods/install_engine.h"
#include "mods/mod_context.h"

namespace {

namespace fs = std::filesystem;
using vorlix::fuzz::require;

constexpr std::string_view k_kept_text = "not the game's";
constexpr std::string_view k_game_text = "game";

// A game folder with mod files, a game file and links from res_mods to a folder and a file
// elsewhere; the data folder holds the mod's list.
struct Sandbox {
    fs::path root = vorlix::fuzz::scratch_folder() / "lines";
    fs::path game = root / "game";
    fs::path outside = root / "outside";
    fs::path data_folder = root / "data";
    vorlix::LocalData data{data_folder};

    Sandbox() {
        vorlix::fuzz::write_file(outside / "keep.txt", k_kept_text);
        vorlix::fuzz::write_file(outside / "Sub" / "deep.txt", k_kept_text);
    }

    void make_game() const {
        fs::remove_all(game);
        vorlix::fuzz::write_file(game / "win64" / "WorldOfTanks.exe", k_game_text);
        vorlix::fuzz::write_file(game / "mods" / "1.24.0.1" / "a.wotmod", "mod");
        vorlix::fuzz::write_file(game / "res_mods" / "1.24.0.1" / "Gui" / "Flash" / "x.swf", "mod");
        fs::create_directory_symlink(outside, game / "res_mods" / "ext");
        fs::create_symlink(outside / "keep.txt", game / "res_mods" / "1.24.0.1" / "keep.txt");
    }

    void check_outside_intact() const {
        require(vorlix::fuzz::read_file(outside / "keep.txt") == k_kept_text &&
                    vorlix::fuzz::read_file(outside / "Sub" / "deep.txt") == k_kept_text,
                "a removal deleted or changed a file outside the game directory");
        require(fs::is_directory(game), "a removal deleted the game directory");
        require(vorlix::fuzz::read_file(game / "win64" / "WorldOfTanks.exe") == k_game_text,
                "a removal deleted or changed a game file outside mods\\ and res_mods\\");
    }
};

void check_line(vorlix::PathResolver& game, const std::string& line) {
    for (const vorlix::PathPolicy policy :
         {vorlix::PathPolicy::strict, vorlix::PathPolicy::base_rooted}) {
        const bool accepted = vorlix::is_confined_relative_path(line, policy);
        const std::optional<fs::path> found = game.look_up_confined(line, policy);
        require(accepted || !found, "a refused line resolved");
        if (found) {
            require(vorlix::is_lexically_below(game.base(), *found),
                    "an accepted line resolved outside the game directory");
        }
        require(found == vorlix::confined_path(game.base(), line, policy),
                "look_up_confined and confined_path disagree");
    }
    require(!vorlix::is_confined_relative_path(line, vorlix::PathPolicy::strict) ||
                vorlix::is_confined_relative_path(line, vorlix::PathPolicy::base_rooted),
            "a line the strict policy accepts is refused as base-rooted");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Sandbox sandbox;
    const std::string_view bytes = vorlix::fuzz::input_bytes(data, size);
    sandbox.make_game();
    vorlix::PathResolver game(sandbox.game);
    for (const std::string& line : vorlix::split_lines(bytes)) {
        check_line(game, line);
    }

    vorlix::LiveLog log;
    const vorlix::ModContext context{sandbox.data, sandbox.game, "P1", log};
    vorlix::fuzz::write_file(context.installed_list_path("m"), bytes);
    vorlix::remove_mod_files(context, "m");
    sandbox.check_outside_intact();
    return 0;
}
