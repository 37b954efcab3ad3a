#include <algorithm>

#include "cli/command_line.h"
#include "cli/console_profile_views.h"
#include "cli/profiles_commands.h"
#include "profiles/game_launch.h"

namespace vorlix::cli {
namespace {

using Arguments = std::vector<std::string>;

int outcome(bool done, const ConsoleProfileSession& profiles) {
    return done && !profiles.errors_logged() ? k_done : k_failed;
}

}  // namespace

void check_play_usage(const Arguments& arguments) {
    if (arguments.empty()) {
        return;
    }
    const std::string& what = arguments.front();
    if (arguments.size() == 1 && (what == "--vanilla" || what == "--light" || what == "--normal")) {
        return;
    }
    if (arguments.size() == 2 && what == "--profile") {
        return;
    }
    throw UsageError("usage: vorlix-cli play [--vanilla|--light|--normal|--profile NAME]");
}

int run_play_command(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    if (profiles.game_running()) {
        return k_failed;
    }
    StartScreen& tiles = profiles.start_screen();
    const std::string what = arguments.empty() ? "" : arguments.front();
    if (what.empty()) {
        tiles.play_game();
    } else if (what == "--vanilla") {
        tiles.play_vanilla();
    } else if (what == "--light" || what == "--normal") {
        tiles.play_preset(what == "--light" ? k_light_preset : k_normal_preset,
                          profiles.selection(std::nullopt));
    } else {
        if (!profiles.find_profile(arguments[1])) {
            session.show_message("No profile named " + arguments[1]);
            return k_failed;
        }
        tiles.play_custom(profiles.selection(arguments[1]));
    }
    return outcome(true, profiles);
}

void check_replay_usage(const Arguments& arguments) {
    if (arguments.empty() || (arguments.size() == 2 && arguments.front() == "--user")) {
        return;
    }
    throw UsageError("usage: vorlix-cli replay [--user FILE_NAME]");
}

// As the replay window: shown, the radio group and the list clicked, then "Play replay".
int run_replay_command(CliSession& session, const Arguments& arguments) {
    ConsoleProfileSession profiles(session);
    if (profiles.game_running()) {
        return k_failed;
    }
    AppState& state = session.state();
    const ReplaySetup setup{state.data,
                            state.game_directory,
                            game_launch_settings(state.local_settings).client_index,
                            state.log,
                            state.connections.main,
                            profiles.keep_alive(),
                            profiles.runner()};
    ConsoleReplayView view(session);
    ReplayWindow window(setup, view);
    window.show();
    if (arguments.empty()) {
        window.choose(ReplayChoice::test_replay);
    } else {
        window.choose(ReplayChoice::user_replay);
        const std::vector<std::string>& replays = window.replays();
        const auto found = std::find(replays.begin(), replays.end(), arguments[1]);
        if (found == replays.end()) {
            session.show_message("No replay named " + arguments[1] + " in the game's replays");
            return k_failed;
        }
        window.select(static_cast<std::size_t>(found - replays.begin()));
    }
    playreplaythread(window, view);
    window.close();
    return outcome(true, profiles);
}

}  // namespace vorlix::cli
