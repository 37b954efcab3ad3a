#pragma once

#include <string_view>

namespace vorlix {

// The release version of this build ("2.2.3"), the CMake project version. The server's version
// check compares k_program_caption instead, which carries the Windows program's suffix.
std::string_view program_version();

// What both programs read from the environment and which vorlix.ini they load, for their --help:
// one text, so that the two descriptions cannot drift apart. Lines end in "\n".
std::string_view environment_help();

}  // namespace vorlix
