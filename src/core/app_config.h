#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// The settings of vorlix.ini. Only the ports, the transfer connections, the updater name, the
// runner and the code page have built-in values; everything else is empty until the file sets it.
struct AppConfig {
    struct Server {
        std::string host;
        int port = 7891;
        std::string user;
        std::string password;
        std::string backup_host;    // a second name of the main server
        std::string backup_server;  // another server, with its own account and port
        int backup_port = 6688;
        std::string backup_user;
        std::string backup_password;
        std::string replay_user;
        std::string replay_password;
        std::filesystem::path ca_file;  // empty: the system's trust store
        // Connections a batch downloads on besides the main one; within the server's limit.
        int transfer_connections = 4;
    };
    struct Admin {
        std::string code;
        // The account the admin actions log in with; the players' account must not be able to
        // change what every client reads.
        std::string user;
        std::string password;
    };
    struct Update {
        std::filesystem::path publisher_key;  // empty: the updater is never run
        std::string updater = "Updater.exe";
    };
    struct Game {
        std::vector<std::string> runner{"wine"};  // the program and arguments before the .exe
        std::filesystem::path appdata;            // empty: found from the game folder
        std::string codepage = "windows-1252";
    };
    struct Links {
        std::string translate;
        std::string icon_author;
    };

    Server server;
    Admin admin;
    Update update;
    Game game;
    Links links;
};

// Reads the INI text; source_name names the file in error messages.
// - "[section]" headers and "key = value" lines; blanks around the name, the '=' and the value are
//   dropped; section and key names compare without case; a later key overrides an earlier one.
// - Only whole lines starting with ';' or '#' are comments, so a value (a password) may contain
//   both characters; the value is everything after the first '=', quotes included, except for
//   the runner, which splits at blanks with double quotes keeping blanks together.
// - Unknown sections and keys are ignored; a value may be empty.
// Throws vorlix::Error naming the source and line for a line that is neither, a key outside a
// section, a port that is not a number from 1 to 65535, a transfer connection count that is not one
// from 1 to 64, an unknown code page or an unclosed quote in the runner. No error text repeats a
// value.
AppConfig parse_app_config(std::string_view text, const std::string& source_name);

// $VORLIX_CONFIG when set, whether the file exists or not (a misspelt name must not fall back to
// another account's file); else the first that exists of $XDG_CONFIG_HOME/vorlix/vorlix.ini
// (default ~/.config/vorlix/vorlix.ini) and /etc/vorlix/vorlix.ini; else an empty path.
std::filesystem::path app_config_path();

// The file of app_config_path(), or the built-in values when there is none.
AppConfig load_app_config();

}  // namespace vorlix
