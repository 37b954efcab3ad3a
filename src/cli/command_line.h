#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorlix::cli {

// vorlix-cli [--data-dir DIR] [--config FILE] [--profile NAME] COMMAND [ARGS]
struct CommandLine {
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> config;
    // Put into the mod editor's profile-name field; else the current profile is used.
    std::optional<std::string> profile;
    std::string command;
    std::vector<std::string> arguments;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char* k_usage =
    "usage: vorlix-cli [--data-dir DIR] [--config FILE] [--profile NAME] COMMAND [ARGS]\n"
    "commands (each runs the start-up sequence first):\n"
    "  start                       the start-up sequence and the background updates only\n"
    "  mods list                   id, category, name and state of every catalog mod\n"
    "  mods enable ID...           tick the mods on, then install the marked mods\n"
    "  mods disable ID...          tick the mods off (their files are removed)\n"
    "  options show ID             the mod's options, items and chosen items\n"
    "  options set ID K=INDEX...   choose item INDEX of option K and save the options\n"
    "  skins list                  country, class, tank, name and state of every catalog skin\n"
    "  skins install NAME...       switch the skins on\n"
    "  skins remove NAME...        switch the skins off\n"
    "  skins remove-all            delete all skins from the game\n"
    "  profiles list               every profile, the current one marked *\n"
    "  profiles switch NAME        put the profile into the game (--vanilla: no profile)\n"
    "  profiles new NAME [ID...]   a new profile from the empty game, with these mods\n"
    "  profiles copy               copy the current profile to NAME_COPY and switch to it\n"
    "  profiles rename OLD NEW     rename a profile\n"
    "  profiles delete NAME        delete a profile (its mods leave the game if current)\n"
    "  profiles export FILE        write the current profile to a profile archive\n"
    "  profiles import FILE NAME [--use-skins]\n"
    "                              import a profile archive as NAME and switch to it\n"
    "  play                        start the game with the current profile as it is\n"
    "  play --vanilla|--light|--normal|--profile NAME\n"
    "                              the vanilla game, a preset, or the named profile\n"
    "  replay [--user FILE_NAME]   start the test replay, or a replay of the game's folder\n";

// Throws UsageError for an unknown option, an option without its value or a missing command.
CommandLine parse_command_line(const std::vector<std::string>& arguments);

}  // namespace vorlix::cli
