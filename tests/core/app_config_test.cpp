/*
 * Checks how the text of vorlix.ini becomes the program's settings and where the file is looked
 * for. Most tests pass text straight to the parser, so the file name they give serves for messages
 * and no such file has to exist. The tests cover defaults, accepted spellings, and the exact
 * messages for bad lines. The last two tests write or leave out real files in a temporary folder
 * and steer the search with environment variables, so the result does not depend on the user's own
 * settings.
 */
#include "core/app_config.h"

#include <optional>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "scoped_env.h"
#include "temp_dir.h"

namespace vorlix {
namespace {

// Turns the parser's exception into its message, so that tests can compare texts. Input that is
// accepted gives "no error", which then shows up in the failed comparison. Exceptions of other
// types are not caught and fail the test themselves.
std::string error_of(std::string_view text) {
    try {
        parse_app_config(text, "/cfg/vorlix.ini");
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

TEST(AppConfig, DefaultsAreOnlyThePortsTransferConnectionsUpdaterRunnerAndCodePage) {
    // An empty text is a valid configuration: no section or key has to be there.
    const AppConfig config = parse_app_config("", "vorlix.ini");
    EXPECT_EQ(config.server.port, 7891);
    EXPECT_EQ(config.server.backup_port, 6688);
    EXPECT_EQ(config.server.transfer_connections, 4);
    EXPECT_EQ(config.update.updater, "Updater.exe");
    EXPECT_EQ(config.game.runner, (std::vector<std::string>{"wine"}));
    EXPECT_EQ(config.game.codepage, "windows-1252");
    for (const std::string* empty :
         {&config.server.host, &config.server.user, &config.server.password,
          &config.server.backup_host, &config.server.backup_server, &config.server.backup_user,
          &config.server.backup_password, &config.server.replay_user,
          &config.server.replay_password, &config.admin.code, &config.admin.user,
          &config.admin.password, &config.links.translate, &config.links.icon_author}) {
        EXPECT_EQ(*empty, "");
    }
    EXPECT_TRUE(config.server.ca_file.empty());
    EXPECT_TRUE(config.update.publisher_key.empty());
    EXPECT_TRUE(config.game.appdata.empty());
}

TEST(AppConfig, ReadsEveryKey) {
    // The text starts with the UTF-8 byte order mark EF BB BF and has Windows line ends, as an
    // editor on Windows may save it. The parser must skip the mark and keep the carriage returns
    // out of the values.
    const AppConfig config = parse_app_config(
        "\xEF\xBB\xBF; Vorlix settings\r\n"
        "[server]\r\n"
        "host = ftp.example.org\r\n"
        "port = 2121\r\n"
        "user = player\r\n"
        "password = p#ss;word = \"x\" \r\n"
        "backup_host = ftp2.example.org\r\n"
        "backup_server = 192.0.2.7\r\n"
        "backup_port = 2122\r\n"
        "backup_user = buser\r\n"
        "backup_password = bpass\r\n"
        "replay_user = ruser\r\n"
        "replay_password = rpass\r\n"
        "ca_file = /etc/vorlix/ca.pem\r\n"
        "transfer_connections = 2\r\n"
        "\r\n"
        "# admin\r\n"
        "[admin]\r\n"
        "code = 1234\r\n"
        "user = vorlix-admin\r\n"
        "password = a#dmin;pass\r\n"
        "[update]\r\n"
        "publisher_key = /etc/vorlix/publisher.pem\r\n"
        "updater = VorlixUpdater.exe\r\n"
        "[game]\r\n"
        "runner = \"/opt/my wine/bin/wine\" --debug\r\n"
        "appdata = /home/p/.wine/drive_c/users/p/AppData/Roaming\r\n"
        "codepage = Windows-1252\r\n"
        "[links]\r\n"
        "translate = https://translate.example.org/?q=\r\n"
        "icon_author = https://example.org/icons\r\n",
        "vorlix.ini");
    EXPECT_EQ(config.server.host, "ftp.example.org");
    EXPECT_EQ(config.server.port, 2121);
    EXPECT_EQ(config.server.user, "player");
    // Inside a value the characters # and ; do not start a comment, a second = does not split, and
    // quotes stay. Just the blanks around the value are cut off, here the one after the closing
    // quote.
    EXPECT_EQ(config.server.password, "p#ss;word = \"x\"");
    EXPECT_EQ(config.server.backup_host, "ftp2.example.org");
    EXPECT_EQ(config.server.backup_server, "192.0.2.7");
    EXPECT_EQ(config.server.backup_port, 2122);
    EXPECT_EQ(config.server.backup_user, "buser");
    EXPECT_EQ(config.server.backup_password, "bpass");
    EXPECT_EQ(config.server.replay_user, "ruser");
    EXPECT_EQ(config.server.replay_password, "rpass");
    EXPECT_EQ(config.server.transfer_connections, 2);
    EXPECT_EQ(config.server.ca_file, "/etc/vorlix/ca.pem");
    EXPECT_EQ(config.admin.code, "1234");
    EXPECT_EQ(config.admin.user, "vorlix-admin");
    EXPECT_EQ(config.admin.password, "a#dmin;pass");
    EXPECT_EQ(config.update.publisher_key, "/etc/vorlix/publisher.pem");
    EXPECT_EQ(config.update.updater, "VorlixUpdater.exe");
    // The runner is the program and its arguments as separate words. The quotes hold the path with
    // a blank together and are not part of the result.
    EXPECT_EQ(config.game.runner, (std::vector<std::string>{"/opt/my wine/bin/wine", "--debug"}));
    EXPECT_EQ(config.game.appdata, "/home/p/.wine/drive_c/users/p/AppData/Roaming");
    // The name is given as Windows-1252 and comes out in lower case, so the rest of the program
    // has one spelling to deal with.
    EXPECT_EQ(config.game.codepage, "windows-1252");
    EXPECT_EQ(config.links.translate, "https://translate.example.org/?q=");
    EXPECT_EQ(config.links.icon_author, "https://example.org/icons");
}

TEST(AppConfig, LineRules) {
    struct Case {
        // The input text and the two server settings expected from it. A row without a port
        // expects 7891, the default, which also shows that nothing else in the text was taken for
        // a port.
        const char* text;
        std::string user;
        int port;
    };
    // Section and key names match in any case and with blanks around them, and the last line may
    // lack its line break. A key given twice keeps its last value. Unknown sections are skipped
    // unchecked, so "port = x" under [other] is no error, and a user under [links] does not touch
    // the one under [server].
    const Case cases[] = {
        {"[server]\nuser=a\nport=1", "a", 1},
        {"  [ Server ]  \n\tUSER\t =\t a b \t\n", "a b", 7891},
        {"[server]\nuser =\n", "", 7891},
        {"[server]\nuser = a\nuser = b\n", "b", 7891},
        {"[server]\n  ; user = a\n# port = 1\n", "", 7891},
        {"[server]\nuser = a ; not a comment\n", "a ; not a comment", 7891},
        {"[other]\nuser = a\nport = x\n[server]\nunknown = 1\nport = 65535", "", 65535},
        {"[server]\nuser = a\n[links]\nuser = b\n", "a", 7891},
        {"[server]\nuser = a=b\n", "a=b", 7891},
    };
    for (const Case& c : cases) {
        const AppConfig config = parse_app_config(c.text, "vorlix.ini");
        EXPECT_EQ(config.server.user, c.user) << c.text;
        EXPECT_EQ(config.server.port, c.port) << c.text;
    }
}

TEST(AppConfig, RunnerSplitsAtBlanksWithDoubleQuotesKeepingThemTogether) {
    struct Case {
        const char* value;
        std::vector<std::string> runner;
    };
    // Quotes may also begin in the middle of a word: /opt/"my wine"/wine gives the one word
    // /opt/my wine/wine. Single quotes are ordinary characters, so 'single quotes' falls into two
    // words that keep them.
    const Case cases[] = {
        {"wine", {"wine"}},
        {"  /usr/bin/wine64   --debug \t x ", {"/usr/bin/wine64", "--debug", "x"}},
        {"\"/opt/my wine/bin/wine\" --debug", {"/opt/my wine/bin/wine", "--debug"}},
        {"/opt/\"my wine\"/wine", {"/opt/my wine/wine"}},
        {"proton run \"\"", {"proton", "run", ""}},
        {"'single quotes' stay", {"'single", "quotes'", "stay"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // The value is put behind the key without a line break at the end, so blanks at the end of
        // a row are the end of the file as well.
        const AppConfig config =
            parse_app_config(std::string("[game]\nrunner = ") + c.value, "vorlix.ini");
        EXPECT_EQ(config.game.runner, c.runner) << c.value;
    }
}

TEST(AppConfig, MalformedLinesNameTheFileAndLine) {
    struct Case {
        // The faulty text and the complete message it must give, including the file name and line.
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[server]\nhost a\n",
         "/cfg/vorlix.ini, line 2: expected \"[section]\" or \"key = value\""},
        {"; c\n\n[server\n", "/cfg/vorlix.ini, line 3: section header without its closing ']'"},
        {"host = a\n", "/cfg/vorlix.ini, line 1: key \"host\" before the first [section]"},
        {"[server]\n = a\n", "/cfg/vorlix.ini, line 2: no key name before '='"},
        {"[server]\nport = 78x91\n",
         "/cfg/vorlix.ini, line 2: [server] port: not a port number from 1 to 65535"},
        {"[server]\n\nbackup_port =\n",
         "/cfg/vorlix.ini, line 3: [server] backup_port: not a port number from 1 to 65535"},
        {"[server]\nport = 0\n",
         "/cfg/vorlix.ini, line 2: [server] port: not a port number from 1 to 65535"},
        {"[server]\nport = 65536\n",
         "/cfg/vorlix.ini, line 2: [server] port: not a port number from 1 to 65535"},
        {"[server]\nport = -1\n",
         "/cfg/vorlix.ini, line 2: [server] port: not a port number from 1 to 65535"},
        {"[server]\nport = 99999999999999999999\n",
         "/cfg/vorlix.ini, line 2: [server] port: not a port number from 1 to 65535"},
        {"[server]\ntransfer_connections = 0\n",
         "/cfg/vorlix.ini, line 2: [server] transfer_connections: not a number of connections "
         "from 1 to 64"},
        {"[server]\ntransfer_connections = four\n",
         "/cfg/vorlix.ini, line 2: [server] transfer_connections: not a number of connections "
         "from 1 to 64"},
        {"[server]\ntransfer_connections = 65\n",
         "/cfg/vorlix.ini, line 2: [server] transfer_connections: not a number of connections "
         "from 1 to 64"},
        {"[game]\nrunner = \"/opt/my wine\n",
         "/cfg/vorlix.ini, line 2: [game] runner: double quote without its closing quote"},
        {"[game]\ncodepage = koi8-r\n",
         "/cfg/vorlix.ini, line 2: [game] codepage: unknown code page \"koi8-r\" (known: "
         "windows-1252)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(error_of(c.text), c.message) << c.text;
    }
}

// A host is pasted into the server's address: anything but a name or an address would change
// its port or path.
TEST(AppConfig, HostsAreNamesOrAddressesOnly) {
    // Names may hold a hyphen or underscore and end in a dot. IPv6 addresses are accepted in
    // square brackets, which keep their colons apart from the one before a port.
    for (const char* host :
         {"ftp.example.org", "localhost", "127.0.0.1", "xn--bcher-kva.example", "a-b.example.",
          "ftp_1.lan", "[::1]", "[2001:db8::7]", "[::ffff:192.0.2.1]"}) {
        const AppConfig config =
            parse_app_config(std::string("[server]\nhost = ") + host + "\n", "/cfg/vorlix.ini");
        EXPECT_EQ(config.server.host, host);
    }
    for (const char* host :
         {"127.0.0.1/x", "host:21", "127.0.0.1:2121", "user@host", "a b", "-a.example",
          "a-.example", "a..b", "256.1.1.1", "1.2.3", "[::1]:21", "[1::2::3]", "::1", "[g::1]",
          "ftp://host", "host?x", "host#x", "h%41st"}) {
        // The three keys share one rule, and the message must name the key that was really used.
        for (const char* key : {"host", "backup_host", "backup_server"}) {
            const std::string text =
                std::string("; settings\n[server]\n") + key + " = " + host + "\n";
            EXPECT_EQ(error_of(text), std::string("/cfg/vorlix.ini, line 3: [server] ") + key +
                                          ": \"" + host +
                                          "\" is not a host name or an address (a port goes "
                                          "into its own setting)")
                << text;
        }
    }
}

TEST(AppConfig, ErrorsNeverRepeatAPassword) {
    // Neither line has an equals sign. The second is what is left when somebody forgets it after
    // the key, so the message must give the place of the bad line without quoting its text.
    for (const char* text : {"[server]\nsecret-pass-1\n", "[server]\npassword secret-pass-1\n"}) {
        const std::string message = error_of(text);
        // This check comes first because a text that was wrongly accepted would give "no error",
        // and the search below would then pass without having tested a message.
        EXPECT_NE(message, "no error") << text;
        EXPECT_EQ(message.find("secret-pass-1"), std::string::npos) << message;
    }
}

TEST(AppConfig, PathPrefersVorlixConfigThenXdgThenHome) {
    test::TempDir dir;
    // Both files exist in the later blocks and hold different hosts, so the host that was loaded
    // tells which file was read.
    const auto xdg_file = dir / "xdg/vorlix/vorlix.ini";
    const auto home_file = dir / "home/.config/vorlix/vorlix.ini";
    test::write_file(xdg_file, "[server]\nhost = xdg\n");
    test::write_file(home_file, "[server]\nhost = home\n");
    {
        // The variables are set for this block and given back at its end, which keeps the three
        // cases from mixing.
        test::ScopedEnv vorlix_config("VORLIX_CONFIG", (dir / "absent.ini").string());
        test::ScopedEnv xdg("XDG_CONFIG_HOME", (dir / "xdg").string());
        // An explicit file is never replaced by another one, even when it is missing.
        EXPECT_EQ(app_config_path(), dir / "absent.ini");
        // Going on with another file or with the defaults would hide a mistyped path, so loading
        // has to fail.
        EXPECT_THROW(load_app_config(), Error);
    }
    {
        test::ScopedEnv vorlix_config("VORLIX_CONFIG", std::nullopt);
        test::ScopedEnv xdg("XDG_CONFIG_HOME", (dir / "xdg").string());
        test::ScopedEnv home("HOME", (dir / "home").string());
        // The file under HOME exists too, so this shows the order of the search and not just that
        // a file is found.
        EXPECT_EQ(app_config_path(), xdg_file);
        EXPECT_EQ(load_app_config().server.host, "xdg");
    }
    {
        test::ScopedEnv vorlix_config("VORLIX_CONFIG", "");
        // With XDG_CONFIG_HOME unset the search goes on to .config in the home folder, although
        // the other file still exists.
        test::ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
        test::ScopedEnv home("HOME", (dir / "home").string());
        EXPECT_EQ(app_config_path(), home_file);
        EXPECT_EQ(load_app_config().server.host, "home");
    }
}

TEST(AppConfig, NoFileGivesTheBuiltInValues) {
    // A system-wide file would be found as well and its values would replace the defaults, so on
    // such a machine this test can show nothing and is skipped.
    if (std::filesystem::exists("/etc/vorlix/vorlix.ini")) {
        GTEST_SKIP() << "this machine has /etc/vorlix/vorlix.ini";
    }
    test::TempDir dir;
    test::ScopedEnv vorlix_config("VORLIX_CONFIG", std::nullopt);
    // Both variables point into the temporary folder at places that were not created. Left as they
    // were, they could lead to the settings of the user who runs the tests.
    test::ScopedEnv xdg("XDG_CONFIG_HOME", (dir / "xdg").string());
    test::ScopedEnv home("HOME", (dir / "home").string());
    // An empty path means that no file was found. Loading then gives the defaults and does not
    // throw, unlike the case where VORLIX_CONFIG names a missing file.
    EXPECT_EQ(app_config_path(), std::filesystem::path());
    const AppConfig config = load_app_config();
    EXPECT_EQ(config.server.port, 7891);
    EXPECT_EQ(config.server.host, "");
}

}  // namespace
}  // namespace vorlix
