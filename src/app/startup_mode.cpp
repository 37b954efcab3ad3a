/*
 * Decides admin mode first and asks for the test server marker only within it, so that marker
 * alone changes nothing.
 */
#include "app/startup_mode.h"

namespace vorlix {

StartupMode determine_startup_mode(const LocalData& data, const std::string& admin_code) {
    StartupMode mode;
    mode.admin = data.admin_code_matches(admin_code);
    if (mode.admin && data.has_marker(local_files::k_test_server_marker)) {
        mode.test_server = true;
        mode.base_dir = k_test_server_base_dir;
    }
    return mode;
}

}  // namespace vorlix
