#include "admin/mod_catalog_changes.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/date_time.h"

namespace vorlix {
namespace {

using Clock = std::chrono::system_clock;

// A second upload within the second of the first must still change the stamp's text, or clients
// would keep the old files; a stamp that differs already is simply replaced by now.
TEST(RestampModTest, ANewStampDiffersFromTheOneTheModHolds) {
    const Clock::time_point now = Clock::now();
    const std::string this_second = format_default_date_time(now);
    const std::string next_second = format_default_date_time(now + std::chrono::seconds(1));
    const std::string two_after = format_default_date_time(now + std::chrono::seconds(2));
    struct Case {
        std::string files_stamp;
        std::string media_stamp;
        std::string files_after;
        std::string media_after;
    };
    const Case cases[] = {
        {"01.01.2020 10:00:00", "none", this_second, this_second},
        {this_second, this_second, next_second, next_second},
        {next_second, this_second, this_second, next_second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files_stamp + " / " + c.media_stamp);
        TextList catalog = {
            "Sight,512,Crosshairs," + c.files_stamp + "," + c.files_stamp + "," + c.media_stamp,
            "Other,513,Crosshairs," + this_second + ",none,none"};
        ASSERT_TRUE(restamp_mod_files(catalog, "512", now));
        ASSERT_TRUE(restamp_mod_media(catalog, "512", now));
        EXPECT_EQ(catalog.front(), "Other,513,Crosshairs," + this_second + ",none,none");
        EXPECT_EQ(catalog.back(), "Sight,512,Crosshairs," + c.files_after + "," + c.files_after +
                                      "," + c.media_after);
    }
    // A mod with both seconds taken (two lines of one id) goes on to the next free one.
    TextList twice = {"Sight,512,Crosshairs," + this_second + ",none,none",
                      "Sight,512,Crosshairs," + next_second + ",none,none"};
    ASSERT_TRUE(restamp_mod_files(twice, "512", now));
    EXPECT_EQ(twice.back(), "Sight,512,Crosshairs," + two_after + "," + two_after + ",none");
}

}  // namespace
}  // namespace vorlix
