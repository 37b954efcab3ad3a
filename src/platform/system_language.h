#pragma once

#include <string>
#include <string_view>

namespace vorlix::platform {

// The name of the user's language and territory as Windows displays it in that language
// ("Deutsch (Deutschland)", "English (United States)"), from the locale in LC_ALL, LC_MESSAGES or
// LANG (the first one set). Empty when the locale is unset or not in the table.
std::string system_language_name();

// The locale the system language comes from (the first of LC_ALL, LC_MESSAGES and LANG that is
// set), as the environment spells it; empty when none is set.
std::string system_locale_name();

// The Windows display name for a POSIX locale name such as "de_CH.UTF-8" or "ru_RU@euro"
// (encoding and modifier are ignored); empty when the language and territory are not known.
std::string windows_language_name(std::string_view locale);

}  // namespace vorlix::platform
