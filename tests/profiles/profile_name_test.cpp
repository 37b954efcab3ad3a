#include "profiles/profile_name.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(ProfileName, NamesThatCannotBeFileNamesAreRefused) {
    for (const char* good : {"Main", "My Profile (2)", "T\xC3\xBCr", "VX_Standart", "a.b", "x-1"}) {
        EXPECT_FALSE(profile_name_problem(good)) << good;
    }
    for (const char* bad :
         {"", "a/b", "a\\b", "..", "a..b", ".", "a:b", "a*", "a?", "a|b", "<a>", "a\"b", "a\x01",
          "trailing ", "trailing.", "CON", "nul.txt", "COM1", "lpt9"}) {
        EXPECT_TRUE(profile_name_problem(bad)) << bad;
    }
}

}  // namespace
}  // namespace vorlix
