#include "platform/roaming_folder.h"

#include "platform/ascii.h"
#include "platform/linux/user_environment.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace vorlix::platform {
namespace {

constexpr std::string_view k_proton_user = "steamuser";

// The "drive_c" folder of the Wine prefix that contains `folder`, spelled as in `folder`. The last
// such component counts: it is the prefix nearest to the game.
std::optional<std::filesystem::path> enclosing_drive_c(const std::filesystem::path& folder) {
    std::optional<std::filesystem::path> drive_c;
    std::filesystem::path prefix;
    for (const std::filesystem::path& component : folder) {
        prefix /= component;
        if (equals_ignoring_ascii_case(component.string(), "drive_c")) {
            drive_c = prefix;
        }
    }
    return drive_c;
}

// The value of `"key"  "value"` in a Steam app manifest line, or empty.
std::string manifest_value(const std::string& line, std::string_view key) {
    const std::string quoted_key = "\"" + std::string(key) + "\"";
    const size_t key_at = line.find(quoted_key);
    if (key_at == std::string::npos) {
        return {};
    }
    const size_t open = line.find('"', key_at + quoted_key.size());
    const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

// Steam installs a Windows game into <library>/steamapps/common/<installdir> and runs it under
// Proton with a prefix of its own in <library>/steamapps/compatdata/<app id>/pfx; the app id comes
// from the appmanifest_<app id>.acf whose installdir names the game's folder.
std::optional<std::filesystem::path> proton_drive_c(const std::filesystem::path& game_directory) {
    const std::filesystem::path game = game_directory.lexically_normal();
    const std::filesystem::path folder = game.has_filename() ? game : game.parent_path();
    const std::filesystem::path common = folder.parent_path();
    const std::filesystem::path steamapps = common.parent_path();
    if (common.filename() != "common" || steamapps.filename() != "steamapps") {
        return std::nullopt;
    }
    constexpr std::string_view k_manifest_prefix = "appmanifest_";
    std::error_code error;
    for (std::filesystem::directory_iterator it(steamapps, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(k_manifest_prefix) || it->path().extension() != ".acf") {
            continue;
        }
        std::ifstream manifest(it->path());
        for (std::string line; std::getline(manifest, line);) {
            if (manifest_value(line, "installdir") == folder.filename().string()) {
                const std::string app_id =
                    it->path().stem().string().substr(k_manifest_prefix.size());
                return steamapps / "compatdata" / app_id / "pfx" / "drive_c";
            }
        }
    }
    return std::nullopt;
}

std::filesystem::path default_drive_c() {
    const std::filesystem::path wine_prefix = linux_os::environment_value("WINEPREFIX");
    return (wine_prefix.empty() ? linux_os::home_folder() / ".wine" : wine_prefix) / "drive_c";
}

std::filesystem::path wine_user_roaming(const std::filesystem::path& drive_c) {
    const std::filesystem::path users = drive_c / "users";
    const std::string user = linux_os::user_name();
    std::error_code error;
    const bool use_proton_user =
        user.empty() || (!std::filesystem::is_directory(users / user, error) &&
                         std::filesystem::is_directory(users / k_proton_user, error));
    return users / (use_proton_user ? std::string(k_proton_user) : user) / "AppData" / "Roaming";
}

std::filesystem::path game_drive_c(const std::filesystem::path& game_directory) {
    if (std::optional<std::filesystem::path> drive_c = enclosing_drive_c(game_directory)) {
        return *drive_c;
    }
    if (std::optional<std::filesystem::path> drive_c = proton_drive_c(game_directory)) {
        return *drive_c;
    }
    return default_drive_c();
}

}  // namespace

std::filesystem::path roaming_folder(const std::filesystem::path& game_directory,
                                     const std::filesystem::path& override_folder) {
    if (!override_folder.empty()) {
        return override_folder;
    }
    return wine_user_roaming(game_drive_c(game_directory));
}

std::filesystem::path windows_drive_folder(const std::filesystem::path& game_directory,
                                           char letter) {
    // Wine maps every drive letter through a link "<letter>:" in the prefix's dosdevices folder.
    return game_drive_c(game_directory).parent_path() / "dosdevices" /
           (std::string(1, ascii_lower(letter)) + ":");
}

}  // namespace vorlix::platform
