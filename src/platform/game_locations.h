#pragma once

#include <filesystem>
#include <vector>

namespace vorlix::platform {

// Folders where a World of Tanks installation usually lives, from the least to the most preferred:
// a caller tests them in order and keeps the last one that exists. Nothing is tested here.
// Throws vorlix::Error when no home folder is known.
std::vector<std::filesystem::path> game_directory_candidates();

}  // namespace vorlix::platform
