#pragma once

#include <string>
#include <string_view>

namespace vorlix::platform::linux_os {

// Upper-cases the ASCII letters only, as the Windows names this program compares are ASCII.
inline std::string ascii_upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

}  // namespace vorlix::platform::linux_os
