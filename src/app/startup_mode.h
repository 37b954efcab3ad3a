#pragma once

#include <string>
#include <string_view>

#include "core/local_data.h"

namespace vorlix {

inline constexpr std::string_view k_server_base_dir = "/QenMod4/VorlixNEW";
inline constexpr std::string_view k_test_server_base_dir = "/QenMod4/VorlixNEW_TESTSERVER";

// Admin mode and the server folder the session works in, decided by the marker files.
struct StartupMode {
    bool admin = false;
    bool test_server = false;
    std::string base_dir{k_server_base_dir};
};

// Admin mode when ADMIN.txt's first line equals the configured admin code; the test server's
// folder only in admin mode with TEST_SERVER.txt.
StartupMode determine_startup_mode(const LocalData& data, const std::string& admin_code);

}  // namespace vorlix
