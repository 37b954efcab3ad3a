/*
 * Checks how a POSIX locale name becomes a Windows-style language name, first for given strings
 * and then for the locale the environment selects. Both tests walk a table, and an empty expected
 * string means that no name is known.
 */
#include "platform/system_language.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scoped_env.h"

namespace vorlix::platform {
namespace {

TEST(WindowsLanguageName, MapsLanguageAndTerritory) {
    struct Case {
        const char* locale;
        std::string expected;
    };
    // What follows '.' or '@' does not affect the result, and it may be absent, as in "en_GB".
    // Non-ASCII names are spelled as UTF-8 bytes. The French literal is split because the 'a'
    // after \xA7 would otherwise be read as another hex digit of the escape.
    const Case cases[] = {
        {"de_DE.UTF-8", "Deutsch (Deutschland)"},
        {"de_CH.UTF-8", "Deutsch (Schweiz)"},
        {"en_US.UTF-8", "English (United States)"},
        {"nl_NL.utf8", "Nederlands (Nederland)"},
        {"ru_RU.UTF-8",
         "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 "
         "(\xD0\xA0\xD0\xBE\xD1\x81\xD1\x81\xD0\xB8\xD1\x8F)"},
        {"en_GB", "English (United Kingdom)"},
        {"de_DE@euro", "Deutsch (Deutschland)"},
        {"fr_FR.ISO-8859-1",
         "Fran\xC3\xA7"
         "ais (France)"},
        // Unknown: no territory, an unlisted pair, the portable locales, nothing.
        {"de", ""},
        {"xx_YY.UTF-8", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windows_language_name(c.locale), c.expected) << c.locale;
    }
}

TEST(SystemLanguageName, TakesTheFirstSetOfLcAllLcMessagesLang) {
    struct Case {
        std::optional<std::string> lc_all;
        std::optional<std::string> lc_messages;
        std::optional<std::string> lang;
        std::string expected;
    };
    // An empty variable counts as unset, so "" in LC_ALL falls through to LANG. "C" is a set value
    // and ends the search: the result is empty although LANG holds en_US.
    const Case cases[] = {
        {"de_CH.UTF-8", "nl_NL.UTF-8", "en_US.UTF-8", "Deutsch (Schweiz)"},
        {std::nullopt, "nl_NL.UTF-8", "en_US.UTF-8", "Nederlands (Nederland)"},
        {"", std::nullopt, "en_US.UTF-8", "English (United States)"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
        {"C", std::nullopt, "en_US.UTF-8", ""},
    };
    for (const Case& c : cases) {
        // All three variables are set or cleared for every row, so the locale of the machine
        // running the test cannot leak in.
        const test::ScopedEnv lc_all("LC_ALL", c.lc_all);
        const test::ScopedEnv lc_messages("LC_MESSAGES", c.lc_messages);
        const test::ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(system_language_name(), c.expected) << c.expected;
    }
}

}  // namespace
}  // namespace vorlix::platform
