#pragma once

#include <stdexcept>
#include <string>

namespace vorlix {

// The one exception type every layer throws. what() is the failing operation's own message
// (the OS error with its path, curl's or libzip's text), so a caller can log it as it is.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vorlix
