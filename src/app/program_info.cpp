/*
 * Supplies two fixed texts about the program: its version, taken from a build macro, and the
 * environment section of the help. Both functions return views that own nothing, so the text
 * behind them has to live as long as the program.
 */
#include "app/program_info.h"

namespace vorlix {

std::string_view program_version() {
    // The macro must therefore expand to a string literal or other static text; a view of a
    // temporary string would dangle on return.
    return VORLIX_VERSION;
}

std::string_view environment_help() {
    // Adjacent literals join into one text. An entry that begins with "else" continues the one
    // above it, so keep these pairs in order.
    return "environment and files (~ is $HOME):\n"
           "  VORLIX_CONFIG    the configuration file vorlix.ini; when set, the only one\n"
           "                   read, whether it exists or not\n"
           "  XDG_CONFIG_HOME  else vorlix.ini is the first that exists of\n"
           "                   $XDG_CONFIG_HOME/vorlix/vorlix.ini (default\n"
           "                   ~/.config/vorlix/vorlix.ini) and /etc/vorlix/vorlix.ini;\n"
           "                   with none, the built-in values\n"
           "  VORLIX_DATA_DIR  the data folder itself (settings, profiles, installed-files\n"
           "                   lists, caches); its vorlix.lock keeps a second Vorlix program\n"
           "                   off the same data\n"
           "  XDG_DATA_HOME    else the data folder is $XDG_DATA_HOME/Vorlix_New\n"
           "                   (default ~/.local/share/Vorlix_New)\n"
           "  WINEPREFIX       the Wine prefix searched for the game (default ~/.wine); its\n"
           "                   AppData/Roaming holds the game's preferences.xml unless the\n"
           "                   game directory lies in a prefix of its own or [game] appdata\n"
           "                   in vorlix.ini names the folder\n"
           "  XDG_RUNTIME_DIR  the desktop program's single-instance lock vorlix.lock (else\n"
           "                   in the temp folder)\n";
}

}  // namespace vorlix
