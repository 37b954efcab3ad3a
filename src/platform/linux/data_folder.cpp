#include "platform/data_folder.h"

#include "platform/linux/user_environment.h"

#include <string>

namespace vorlix::platform {

std::filesystem::path local_data_folder() {
    if (std::string data_dir = linux_os::environment_value("VORLIX_DATA_DIR"); !data_dir.empty()) {
        return data_dir;
    }
    // The base directory rules ask to ignore a relative XDG_DATA_HOME.
    const std::filesystem::path xdg_data_home = linux_os::environment_value("XDG_DATA_HOME");
    if (xdg_data_home.is_absolute()) {
        return xdg_data_home / "Vorlix_New";
    }
    return linux_os::home_folder() / ".local" / "share" / "Vorlix_New";
}

}  // namespace vorlix::platform
