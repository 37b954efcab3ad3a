#pragma once

#include <filesystem>
#include <string>

namespace vorlix::platform::linux_os {

// The value of an environment variable; empty when it is unset.
std::string environment_value(const char* name);

// $HOME, else the home folder of the account; throws vorlix::Error when neither is known.
std::filesystem::path home_folder();

// $USER, else the account's login name; empty when neither is known.
std::string user_name();

}  // namespace vorlix::platform::linux_os
