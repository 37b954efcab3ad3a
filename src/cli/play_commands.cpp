/*
 * Starts the game, or plays a replay in it, from the command line. Both run functions open a
 * ConsoleProfileSession, give up when the game is running already, drive the same action classes
 * as the windows and take their exit status from the session's outcome. They expect arguments that
 * passed the matching check function.
 */
#include "app/profiles/replay_actions.h"
#include "cli/command_line.h"
#include "cli/console_profile_views.h"
#include "cli/profiles_commands.h"
#include "profiles/game_launch.h"

namespace vorlix::cli {
namespace {

using Arguments = std::vector<std::string>;

}  // namespace

void check_play_usage(const Arguments& arguments) {
    if (arguments.empty()) {
        return;
    }
    // "--profile" alone fits neither test below, since it needs a name as a second argument.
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
    ProfileActions& actions = profiles.actions();
    if (actions.game_running()) {
        return k_failed;
    }
    // An empty string stands for a plain `play`, so the chain below can compare one value instead
    // of testing for an argument first.
    const std::string what = arguments.empty() ? "" : arguments.front();
    if (what.empty()) {
        actions.play_game();
    } else if (what == "--vanilla") {
        actions.play_vanilla();
    } else if (what == "--light" || what == "--normal") {
        actions.play_preset(what == "--light" ? k_light_preset : k_normal_preset);
    } else if (profiles.named_profile(arguments[1])) {
        // The check leaves just `--profile NAME` for this branch, which is why arguments[1]
        // exists.
        actions.play_custom(arguments[1]);
    } else {
        return k_failed;
    }
    return profiles.outcome(true);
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
    if (profiles.actions().game_running()) {
        return k_failed;
    }
    ConsoleReplayView view(session);
    ReplayActions replays(session.state(), profiles.keep_alive(), view);
    const ReplayChoice choice =
        arguments.empty() ? ReplayChoice::test_replay : ReplayChoice::user_replay;
    // The list has to be shown before a choice or a row can be picked, so it opens on the test
    // replay and the wanted choice follows.
    if (!replays.show(game_launch_settings(session.state().local_settings).client_index,
                      ReplayChoice::test_replay)) {
        return k_failed;
    }
    replays.choose(choice);
    if (!arguments.empty()) {
        const std::optional<std::size_t> replay = replays.find_replay(arguments[1]);
        // An unknown file name ends the command before play is reached, so no other replay runs in
        // its place.
        if (!replay) {
            session.show_message("No replay named " + arguments[1] + " in the game's replays");
            return k_failed;
        }
        replays.select(replay);
    }
    replays.play();
    replays.close();
    return profiles.outcome(true);
}

}  // namespace vorlix::cli
