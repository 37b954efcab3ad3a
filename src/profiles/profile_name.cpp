/*
 * Decides whether a new profile name can serve as a file name, a folder name and a line of the
 * profile list. The tests run in a fixed order and the first that fails supplies the message, so
 * the player sees one reason at a time. The code page test comes last and its result is returned
 * as it is.
 */
#include "profiles/profile_name.h"

#include "platform/ascii.h"

#include <algorithm>
#include <array>

#include "core/local_settings.h"

namespace vorlix {
namespace {

bool is_windows_device_name(std::string_view name) {
    // Windows refuses these as file names, also with any extension ("NUL.txt").
    const std::string_view stem = name.substr(0, name.find('.'));
    // The stem ends at the first dot, so "nul.tar.gz" is tested as "NUL"; a name without a dot is
    // tested whole.
    const std::string upper = ascii_upper(stem);
    static constexpr std::array<std::string_view, 4> k_devices = {"CON", "PRN", "AUX", "NUL"};
    if (std::find(k_devices.begin(), k_devices.end(), upper) != k_devices.end()) {
        return true;
    }
    // Matches COM1 to COM9 and LPT1 to LPT9. "COM0" fails the digit range and "COM10" the length,
    // so both are accepted.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::optional<std::string> profile_name_problem(std::string_view name, const CodePage& code_page) {
    if (name.empty()) {
        return "The profile name is empty.";
    }
    if (name.find_first_of("/\\") != std::string_view::npos || name == "." ||
        name.find("..") != std::string_view::npos) {
        return "A profile name cannot contain a path separator or \"..\".";
    }
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // refused as control characters.
    const bool has_refused_character = std::any_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 ||
               std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
    });
    if (has_refused_character) {
        return "A profile name cannot contain any of < > : \" | ? * or control characters.";
    }
    // back() needs a name that is not empty, which the first test ensures.
    if (name.back() == ' ' || name.back() == '.') {
        return "A profile name cannot end with a blank or a dot.";
    }
    if (is_windows_device_name(name)) {
        return "\"" + std::string(name) + "\" is reserved by Windows and cannot be a profile name.";
    }
    return profile_list_storage_problem(code_page, name);
}

}  // namespace vorlix
