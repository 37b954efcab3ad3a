#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorlix {

class CodePage;

// A profile name becomes a file name (OPT\<name>.txt, <name>_missedmods.txt) and a folder name
// (inf_active\<name>\) on Linux and on Windows alike, and a line of user_profiles.txt in the
// game's code page. Returns the reason a new name cannot be used, or nothing when it can: empty,
// a path separator or "..", a character or a device name that Windows refuses in file names, a
// blank or dot at the end, or a character the code page has no byte for.
std::optional<std::string> profile_name_problem(std::string_view name, const CodePage& code_page);

}  // namespace vorlix
