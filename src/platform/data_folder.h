#pragma once

#include <filesystem>

namespace vorlix::platform {

// The folder that holds all of the program's local state (settings, profiles, installed-files
// lists, logs). $VORLIX_DATA_DIR names it directly when set; otherwise it is "Vorlix_New" in the
// user's data folder. The folder is not created here. Throws vorlix::Error when no home folder is
// known to place it in.
std::filesystem::path local_data_folder();

}  // namespace vorlix::platform
