/*
 * Finds the user's locale in the environment and turns it into a Windows display name by searching
 * a table fixed at compile time. The locale lookup feeds the table search, and both report failure
 * as an empty string. Nothing is cached, so each call reads the environment again.
 */
#include "platform/system_language.h"

#include "platform/linux/user_environment.h"

#include <array>
#include <string_view>

namespace vorlix::platform {
namespace {

struct LanguageName {
    std::string_view locale;
    std::string_view windows_name;
};

// The names Windows gives these locales in their own language, as UTF-8; the program picks its
// display language by the first five.
constexpr std::array k_language_names = {
    LanguageName{"de_DE", "Deutsch (Deutschland)"},
    LanguageName{"de_CH", "Deutsch (Schweiz)"},
    LanguageName{"en_US", "English (United States)"},
    LanguageName{"nl_NL", "Nederlands (Nederland)"},
    LanguageName{"ru_RU", "Русский (Россия)"},
    LanguageName{"de_AT", "Deutsch (Österreich)"},
    LanguageName{"en_GB", "English (United Kingdom)"},
    LanguageName{"en_CA", "English (Canada)"},
    LanguageName{"en_AU", "English (Australia)"},
    LanguageName{"nl_BE", "Nederlands (België)"},
    LanguageName{"fr_FR", "Français (France)"},
    LanguageName{"es_ES", "Español (España)"},
    LanguageName{"it_IT", "Italiano (Italia)"},
    LanguageName{"pl_PL", "Polski (Polska)"},
    LanguageName{"cs_CZ", "Čeština (Česká republika)"},
    LanguageName{"uk_UA", "Українська (Україна)"},
};

// Windows language names are at most 50 characters long, and callers rely on that.
constexpr size_t k_max_name_length = 50;
// The size counts UTF-8 bytes, of which a text has at least as many as characters, so passing this
// check also keeps the limit in characters. "Русский (Россия)" has 16 characters but counts as 29.
static_assert([] {
    for (const LanguageName& name : k_language_names) {
        if (name.windows_name.size() > k_max_name_length) {
            return false;
        }
    }
    return true;
}());

}  // namespace

std::string windows_language_name(std::string_view locale) {
    // Without a "." or "@" the search gives npos and the whole text is kept; "de_CH.UTF-8" becomes
    // "de_CH". The match below is exact, so "de" or "DE_ch" finds nothing.
    const std::string_view language_and_territory = locale.substr(0, locale.find_first_of(".@"));
    for (const LanguageName& name : k_language_names) {
        if (name.locale == language_and_territory) {
            return std::string(name.windows_name);
        }
    }
    return {};
}

std::string system_locale_name() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // A variable set to an empty text counts as unset and the next one is tried.
        if (std::string locale = linux_os::environment_value(variable); !locale.empty()) {
            return locale;
        }
    }
    return {};
}

std::string system_language_name() {
    const std::string locale = system_locale_name();
    // Only the first locale found is looked up: LC_ALL=C with LANG=de_DE.UTF-8 gives an empty
    // name.
    return locale.empty() ? std::string() : windows_language_name(locale);
}

}  // namespace vorlix::platform
