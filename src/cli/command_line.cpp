/*
 * Holds the usage text and splits the program's arguments into global options, a command and the
 * command's own arguments. Parsing first checks the encoding of the whole line, then reads options
 * up to the first word without "--", which becomes the command. What follows the command is passed
 * on unread, so each command has to check its own arguments. Problems are thrown as UsageError,
 * and nothing is printed here.
 */
#include "cli/command_line.h"

#include "app/program_info.h"
#include "core/codec.h"

namespace vorlix::cli {

// The text is written by hand and the parser doesn't read it, so a new global option has to be
// added both here and in parse_command_line.
std::string cli_usage() {
    // Adjacent literals are joined into one string, so each output line needs its own \n. The
    // doubled backslash under "admin block" prints a literal \n for the user to type.
    std::string usage =
        "usage: vorlix-cli [--data-dir DIR] [--config FILE] [--profile NAME] COMMAND [ARGS]\n"
        "       vorlix-cli --help | --version\n"
        "options:\n"
        "  --data-dir DIR              the data folder (instead of VORLIX_DATA_DIR or the\n"
        "                              default below)\n"
        "  --config FILE               the vorlix.ini to read (instead of VORLIX_CONFIG or\n"
        "                              the search below)\n"
        "  --profile NAME              the profile the mods, options and verify commands act\n"
        "                              on (default: the current profile)\n"
        "  --help                      print this text and exit\n"
        "  --version                   print the program's version and exit\n"
        "commands (each runs the start-up sequence first):\n"
        "  start                       the start-up sequence and the background updates only\n"
        "  mods list                   id, category, name and state of every catalog mod\n"
        "  mods enable ID...           tick the mods on, then install the marked mods\n"
        "  mods disable ID...          tick the mods off (their files are removed)\n"
        "  options show ID             the mod's options, items and chosen items\n"
        "  options set ID K=INDEX...   choose item INDEX of option K and save the options\n"
        "  verify [--repair]           compare the installed mods' files with their cache;\n"
        "                              with --repair install missing or changed ones again\n"
        "                              (exit status 1 when any stays missing or changed)\n"
        "  skins list                  country, class, tank, name and state of every skin\n"
        "  skins install NAME...       switch the skins on\n"
        "  skins remove NAME...        switch the skins off\n"
        "  skins remove-all            delete all skins from the game\n"
        "  profiles list               every profile, the current one marked *\n"
        "  profiles switch NAME        put the profile's mods into the game\n"
        "  profiles switch --vanilla   the game without mods\n"
        "  profiles new NAME [ID...]   a new profile from the empty game, with these mods\n"
        "  profiles copy               copy the current profile to NAME_COPY, switch to it\n"
        "  profiles rename OLD NEW     rename a profile\n"
        "  profiles delete NAME        delete a profile (its mods leave the game if current)\n"
        "  profiles export FILE        write the current profile to a profile archive\n"
        "  profiles import FILE NAME [--use-skins]\n"
        "                              import a profile archive as NAME and switch to it\n"
        "  play                        start the game with the current profile as it is\n"
        "  play --vanilla              start the game without mods\n"
        "  play --light|--normal       import the server's preset profile, then play\n"
        "  play --profile NAME         switch to the profile unless current, then play\n"
        "  replay [--user FILE_NAME]   start the test replay, or a replay of the game's folder\n"
        "  clean [--screenshots] [--replays] [--updates] [--cache]\n"
        "                              empty the game's screenshots, replays, update files or\n"
        "                              caches\n"
        "  questionable list           the questionable files found in the game's folder\n"
        "  questionable delete NAME... delete those files (or folders) from the game\n"
        "  report --name NAME --category INDEX --text TEXT [--attach FILE]...\n"
        "                              send a support report; the last line is its ticket\n"
        "  uninstall --reason INDEX [--text TEXT] [--yes]\n"
        "                              remove Vorlix and its mods; without --yes only list\n"
        "                              what would be deleted\n"
        "  news [--page N]             the news of the display language, or page N alone\n"
        "  changelog                   the server's changes, newest first, and release notes\n"
        "  admin mod add --name NAME --category KEY --folder DIR\n"
        "                              upload a new mod (DIR: mods, res_mods, VX_Files,\n"
        "                              MultiUse.txt); prints its id (admin mode only)\n"
        "  admin mod update ID --folder DIR    upload the mod's files again\n"
        "  admin mod media ID --folder DIR     upload the mod's media files\n"
        "  admin mod rename ID NAME    give the mod another name\n"
        "  admin mod move ID KEY       put the mod into another category\n"
        "  admin mod delete ID         remove the mod and its archives from the server\n"
        "  admin mod version ID OLD NEW | admin mod version --all OLD NEW\n"
        "                              rename the game version folder of one or all mods\n"
        "  admin disabled set ID...    admin mode: the mods no client may install\n"
        "  admin categories set --main KEY... [--single KEY...] [--columns N]\n"
        "                              admin mode: the mod categories and their columns\n"
        "  admin multiuse set PATH...  admin mode: the MultiUse list of the next uploads\n"
        "  admin xvm set FILE...       admin mode: upload the XVM option files and list them\n"
        "  admin block [--beta] --message TEXT [--picture FILE] [--language L]\n"
        "                              close the server for players (or beta users) with a\n"
        "                              message (\\n between lines; in L: its translation)\n"
        "  admin unblock [--beta]      open the server for players (or beta users) again\n"
        "  admin reports list          the numbers of the bug reports on the server\n"
        "  admin reports show N        report N's text, attachments and configuration\n"
        "  admin reports delete N      report N with its files\n"
        "  admin stats                 the uninstall statistic and its count per reason\n"
        "  admin news add --language L --title T --text X [--picture FILE]\n"
        "                              a news entry in the news of language L\n"
        "  admin preset set light|normal FILE.VX2C\n"
        "                              a profile export as the Light or Normal preset\n"
        "  admin skin add FILE.wotmod --country C --class K --tank T --name N [--media DIR]\n"
        "                              upload the skin \"T N\" into the catalog (C, K: index or\n"
        "                              caption; DIR: its .jpg pictures and .skininfo lines)\n"
        "  admin skin delete NAME      remove the skin, its media and its catalog line\n"
        "  admin skin rename NAME NEW  give the skin another name, its media too\n"
        "  admin skin accept NAME --country C --class K --tank T\n"
        "                              take a player's upload into the catalog as \"T NAME\"\n"
        "  admin language missing L    the German keys language L lacks, with their text\n"
        "  admin language set L KEY TEXT       save one translated string of language L\n"
        "exit status: 0 done, 1 refused or failed, 2 not started (usage error, or another\n"
        "Vorlix program is working on the same data folder)\n";
    // Appended at run time, so the environment's description comes after the exit statuses.
    usage += environment_help();
    return usage;
}

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
    // Guessing an 8-bit argument's code page would make "Gr\xFCn" name a profile other than the
    // one the user sees; a shell in a UTF-8 locale never passes such bytes.
    for (const std::string& argument : arguments) {
        // Covers the whole line before any option is read, so an ill-formed argument throws even
        // when it follows --help.
        if (!is_valid_utf8(argument)) {
            // The argument is shown in its sanitized form, which keeps the message itself valid
            // UTF-8.
            throw UsageError("the argument \"" + sanitize_utf8(argument) +
                             "\" is not UTF-8 text (each ill-formed byte is shown as \uFFFD)");
        }
    }
    CommandLine line;
    size_t index = 0;
    // Moves the shared index on to the option's value, and the loop's own increment then steps
    // past it. With {"--profile", "Main", "mods", "list"} the index goes from 0 to 1 here and to 2
    // in the loop, where "mods" ends the options and {"list"} remains as arguments.
    auto value_of = [&](const std::string& option) {
        // Incremented before the test, so an option at the end of the line throws instead of
        // reading past the vector. The value isn't examined: `--profile --help` selects a profile
        // named "--help".
        if (++index >= arguments.size()) {
            throw UsageError(option + " needs a value");
        }
        return arguments[index];
    };
    // Global options count only before the command. In `play --profile NAME` the loop stops at
    // "play", and --profile is left for that command to read.
    for (; index < arguments.size() && arguments[index].starts_with("--"); ++index) {
        // Refers to the option's own element, so it still names the option after value_of has
        // moved the index.
        const std::string& option = arguments[index];
        if (option == "--help") {
            // Returns with the command empty, so callers must test help and version before they
            // use it. Of the two flags, the one that comes first is set and the other is never
            // reached.
            line.help = true;
            return line;
        } else if (option == "--version") {
            line.version = true;
            return line;
        } else if (option == "--data-dir") {
            // A repeated option overwrites the earlier value, here and for the two below.
            line.data_dir = value_of(option);
        } else if (option == "--config") {
            line.config = value_of(option);
        } else if (option == "--profile") {
            line.profile = value_of(option);
        } else {
            // Options are compared as whole words, so `--config=FILE` ends up here, and so does a
            // bare "--".
            throw UsageError("unknown option " + option);
        }
    }
    // The index can't be beyond the size here, because value_of throws before the loop could step
    // further. An empty line also ends here, with the index still 0.
    if (index == arguments.size()) {
        throw UsageError("no command given");
    }
    // Taken as it stands: whether such a command exists isn't checked here, and a word with a
    // single dash counts as a command too.
    line.command = arguments[index];
    // The + 1 skips the command itself; when nothing follows it, both iterators are equal and the
    // arguments stay empty. Iterator offsets are signed, hence the cast.
    line.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                          arguments.end());
    return line;
}

}  // namespace vorlix::cli
