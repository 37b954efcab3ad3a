/*
 * Checks how two marker files in the data folder select the start-up mode. Each case writes its
 * markers into a new temporary folder, asks for the mode with the code "s3cret" and compares the
 * admin flag and server folder.
 */
#include "app/startup_mode.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace vorlix {
namespace {

TEST(StartupMode, MarkersDecideAdminModeAndServerFolder) {
    struct Case {
        const char* name;
        const char* admin_file;  // nullptr: no ADMIN.txt
        bool test_server_marker;
        bool admin;
        std::string_view base_dir;
    };
    // The first line of ADMIN.txt has to match the code; "ignored" on the second does no harm. The
    // test server folder needs both admin mode and its marker.
    const Case cases[] = {
        {"no markers", nullptr, false, false, k_server_base_dir},
        {"wrong code", "other\r\n", true, false, k_server_base_dir},
        {"right code", "s3cret\r\n", false, true, k_server_base_dir},
        {"right code, test server", "s3cret\r\nignored\r\n", true, true, k_test_server_base_dir},
        {"test server without admin", nullptr, true, false, k_server_base_dir},
        {"empty ADMIN.txt", "", false, false, k_server_base_dir},
    };
    for (const Case& c : cases) {
        // A folder per case keeps one case's markers from reaching the next.
        test::TempDir dir;
        const LocalData data(dir.path());
        // A null pointer leaves the file out, while "" creates an empty one; neither gives admin
        // mode.
        if (c.admin_file != nullptr) {
            test::write_file(dir / "ADMIN.txt", c.admin_file);
        }
        if (c.test_server_marker) {
            test::write_file(dir / "TEST_SERVER.txt", "");
        }
        const StartupMode mode = determine_startup_mode(data, "s3cret");
        EXPECT_EQ(mode.admin, c.admin) << c.name;
        EXPECT_EQ(mode.base_dir, c.base_dir) << c.name;
    }
}

}  // namespace
}  // namespace vorlix
