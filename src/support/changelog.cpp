#include "support/changelog.h"

#include <algorithm>

#include "core/codec.h"
#include "core/sections.h"
#include "core/server_settings.h"

namespace vorlix {

std::vector<std::string> server_changes_newest_first(const TextList& server_settings,
                                                     const CodePage& code_page) {
    std::vector<std::string> lines =
        server_section_entries(server_settings, server_section::k_mod_changes);
    std::reverse(lines.begin(), lines.end());
    for (std::string& line : lines) {
        line = code_page.to_utf8(line);
    }
    return lines;
}

void store_server_changes(TextList& server_settings, const std::vector<std::string>& newest_first,
                          const CodePage& code_page) {
    std::vector<std::string> oldest_first;
    for (auto line = newest_first.rbegin(); line != newest_first.rend(); ++line) {
        if (!line->empty()) {
            oldest_first.push_back(code_page.from_utf8(*line));
        }
    }
    replace_block(server_settings, server_section::k_mod_changes.start,
                  server_section::k_mod_changes.end, oldest_first);
}

const std::string& program_release_notes() {
    static const std::string k_notes =
        "04/08/2020   2.2.3a   BETA\n"
        "- News window follows the start screen and shows animated pictures\n"
        "- Changelog shows the newest server change on top\n"
        "- Faster start: master files are fetched over one connection\n"
        "\n"
        "\n"
        "21/06/2020   2.2.2\n"
        "- Skins: favourites are updated in the background\n"
        "- Profiles can be exported and imported as .VX2C files\n"
        "- Test replay to check a configuration before a battle\n"
        "\n"
        "\n"
        "02/05/2020   2.2.1\n"
        "- Encrypted connection (explicit TLS) can be switched on in the settings\n"
        "- File cleaner for caches, logs and old replays\n"
        "- Mods that do not fit together are refused with the name of the other mod\n"
        "\n"
        "\n"
        "14/03/2020   2.2.0\n"
        "- New start screen with presets, own profile and skin section\n"
        "- Live log below the start screen\n"
        "\n";
    return k_notes;
}

}  // namespace vorlix
