#include "core/app_config.h"

#include <charconv>
#include <cstdlib>

#include "core/codec.h"
#include "core/file_bytes.h"
#include "core/file_ops.h"
#include "core/host_name.h"
#include "core/text_list.h"
#include "platform/ascii.h"
#include "platform/error.h"

namespace vorlix {
namespace {

std::string_view trim_blanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole decimal number from `low` to `high`; else the error `what` (without the value).
int parse_number(std::string_view value, int low, int high, const char* what) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
        number < low || number > high) {
        throw Error(what);
    }
    return number;
}

int parse_port(std::string_view value) {
    return parse_number(value, 1, 65535, "not a port number from 1 to 65535");
}

// The host is pasted into the server's address as it stands: "127.0.0.1/x" or "host:21" would
// change the path or the port behind the port setting's back.
std::string parse_host(std::string_view value) {
    if (!value.empty() && !is_host_name_or_address(value)) {
        throw Error("\"" + std::string(value) +
                    "\" is not a host name or an address (a port goes into its own setting)");
    }
    return std::string(value);
}

int parse_connection_count(std::string_view value) {
    return parse_number(value, 1, 64, "not a number of connections from 1 to 64");
}

// Blanks separate words; a double-quoted run keeps its blanks and loses its quotes, so a runner in
// a folder with a blank in its name can be written as it would be in a shell.
std::vector<std::string> split_runner(std::string_view value) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    bool quoted = false;
    for (const char c : value) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t') {
            if (in_word) {
                words.push_back(std::move(word));
                word.clear();
                in_word = false;
            }
        } else {
            in_word = true;
            if (c == '"') {
                quoted = true;
            } else {
                word += c;
            }
        }
    }
    if (quoted) {
        throw Error("double quote without its closing quote");
    }
    if (in_word) {
        words.push_back(std::move(word));
    }
    return words;
}

struct Key {
    std::string_view section;
    std::string_view name;
    void (*set)(AppConfig& config, std::string_view value);
};

const Key k_keys[] = {
    {"server", "host", [](AppConfig& c, std::string_view v) { c.server.host = parse_host(v); }},
    {"server", "port", [](AppConfig& c, std::string_view v) { c.server.port = parse_port(v); }},
    {"server", "user", [](AppConfig& c, std::string_view v) { c.server.user = v; }},
    {"server", "password", [](AppConfig& c, std::string_view v) { c.server.password = v; }},
    {"server", "backup_host",
     [](AppConfig& c, std::string_view v) { c.server.backup_host = parse_host(v); }},
    {"server", "backup_server",
     [](AppConfig& c, std::string_view v) { c.server.backup_server = parse_host(v); }},
    {"server", "backup_port",
     [](AppConfig& c, std::string_view v) { c.server.backup_port = parse_port(v); }},
    {"server", "backup_user", [](AppConfig& c, std::string_view v) { c.server.backup_user = v; }},
    {"server", "backup_password",
     [](AppConfig& c, std::string_view v) { c.server.backup_password = v; }},
    {"server", "replay_user", [](AppConfig& c, std::string_view v) { c.server.replay_user = v; }},
    {"server", "replay_password",
     [](AppConfig& c, std::string_view v) { c.server.replay_password = v; }},
    {"server", "ca_file", [](AppConfig& c, std::string_view v) { c.server.ca_file = v; }},
    {"server", "transfer_connections",
     [](AppConfig& c, std::string_view v) {
         c.server.transfer_connections = parse_connection_count(v);
     }},
    {"admin", "code", [](AppConfig& c, std::string_view v) { c.admin.code = v; }},
    {"admin", "user", [](AppConfig& c, std::string_view v) { c.admin.user = v; }},
    {"admin", "password", [](AppConfig& c, std::string_view v) { c.admin.password = v; }},
    {"update", "publisher_key",
     [](AppConfig& c, std::string_view v) { c.update.publisher_key = v; }},
    {"update", "updater", [](AppConfig& c, std::string_view v) { c.update.updater = v; }},
    {"game", "runner", [](AppConfig& c, std::string_view v) { c.game.runner = split_runner(v); }},
    {"game", "appdata", [](AppConfig& c, std::string_view v) { c.game.appdata = v; }},
    {"game", "codepage",
     [](AppConfig& c, std::string_view v) { c.game.codepage = CodePage::by_name(v).name(); }},
    {"links", "translate", [](AppConfig& c, std::string_view v) { c.links.translate = v; }},
    {"links", "icon_author", [](AppConfig& c, std::string_view v) { c.links.icon_author = v; }},
};

const Key* find_key(std::string_view section, std::string_view name) {
    for (const Key& key : k_keys) {
        if (key.section == section && key.name == name) {
            return &key;
        }
    }
    return nullptr;
}

std::string env_value(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

AppConfig parse_app_config(std::string_view text, const std::string& source_name) {
    AppConfig config;
    std::string section;
    const TextList lines = split_lines(strip_utf8_bom(text));
    for (size_t index = 0; index < lines.size(); ++index) {
        const auto fail = [&](const std::string& problem) {
            throw Error(source_name + ", line " + std::to_string(index + 1) + ": " + problem);
        };
        const std::string_view line = trim_blanks(lines[index]);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                fail("section header without its closing ']'");
            }
            section = ascii_lower(trim_blanks(line.substr(1, line.size() - 2)));
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            fail("expected \"[section]\" or \"key = value\"");
        }
        const std::string name = ascii_lower(trim_blanks(line.substr(0, equals)));
        if (name.empty()) {
            fail("no key name before '='");
        }
        if (section.empty()) {
            fail("key \"" + name + "\" before the first [section]");
        }
        const Key* key = find_key(section, name);
        if (key == nullptr) {
            continue;
        }
        try {
            key->set(config, trim_blanks(line.substr(equals + 1)));
        } catch (const Error& error) {
            fail("[" + section + "] " + name + ": " + error.what());
        }
    }
    return config;
}

std::filesystem::path app_config_path() {
    if (const std::string explicit_file = env_value("VORLIX_CONFIG"); !explicit_file.empty()) {
        return explicit_file;
    }
    std::vector<std::filesystem::path> candidates;
    if (const std::string config_home = env_value("XDG_CONFIG_HOME"); !config_home.empty()) {
        candidates.push_back(std::filesystem::path(config_home) / "vorlix" / "vorlix.ini");
    } else if (const std::string home = env_value("HOME"); !home.empty()) {
        candidates.push_back(std::filesystem::path(home) / ".config" / "vorlix" / "vorlix.ini");
    }
    candidates.emplace_back("/etc/vorlix/vorlix.ini");
    for (const std::filesystem::path& candidate : candidates) {
        if (is_file(candidate)) {
            return candidate;
        }
    }
    return {};
}

AppConfig load_app_config() {
    const std::filesystem::path file = app_config_path();
    if (file.empty()) {
        return AppConfig{};
    }
    return parse_app_config(read_file_bytes(file), file.string());
}

}  // namespace vorlix
