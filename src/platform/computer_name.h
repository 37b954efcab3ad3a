#pragma once

#include <string>

namespace vorlix::platform {

// The machine's name in the form of a NetBIOS name: the host name up to its first dot,
// upper-cased, at most 15 characters. Empty when the host name cannot be read.
std::string computer_name();

}  // namespace vorlix::platform
