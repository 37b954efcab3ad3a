#include "profiles/profile_name.h"

#include <gtest/gtest.h>

#include "core/codec.h"

namespace vorlix {
namespace {

TEST(ProfileName, NamesThatCannotBeFileNamesAreRefused) {
    const CodePage& code_page = CodePage::windows_1252();
    for (const char* good : {"Main", "My Profile (2)", "T\xC3\xBCr", "VX_Standart", "a.b", "x-1",
                             "Stra\xC3\x9F"
                             "e",
                             "\xE2\x82\xAC uro"}) {
        EXPECT_FALSE(profile_name_problem(good, code_page)) << good;
    }
    for (const char* bad :
         {"", "a/b", "a\\b", "..", "a..b", ".", "a:b", "a*", "a?", "a|b", "<a>", "a\"b", "a\x01",
          "trailing ", "trailing.", "CON", "nul.txt", "COM1", "lpt9"}) {
        EXPECT_TRUE(profile_name_problem(bad, code_page)) << bad;
    }
}

// user_profiles.txt is in the game's code page: a name it cannot hold would come back as
// something else, so it is refused with the character that is missing.
TEST(ProfileName, NamesTheCodePageCannotHoldAreRefusedWithTheMissingCharacter) {
    struct Case {
        const char* name;
        const char* named;
    };
    const Case cases[] = {
        {"\xD0\x9F\xD0\xB0\xD0\xBD\xD0\xB5\xD0\xBB\xD0\xB8", "\xD0\x9F\" (U+041F)"},
        {"Tank \xF0\x9F\x98\x80", "\xF0\x9F\x98\x80\" (U+1F600)"},
        {"G\xFCn", "no valid UTF-8"},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> problem =
            profile_name_problem(c.name, CodePage::windows_1252());
        ASSERT_TRUE(problem) << c.name;
        EXPECT_NE(problem->find(c.named), std::string::npos) << *problem;
    }
}

}  // namespace
}  // namespace vorlix
