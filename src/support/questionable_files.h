#pragma once

#include <filesystem>
#include <string_view>

namespace vorlix {

// Deletes what a questionable-files row names below the game directory: a file, or a folder with
// everything in it (links deleted, never followed); nothing when neither is there. Throws
// vorlix::Error, deleting nothing, when the row would leave the game directory (absolute, a
// drive, a leading separator, "..", or through a linked folder on the way), and with the OS
// error when the deletion fails.
void delete_questionable_entry(const std::filesystem::path& game_directory, std::string_view entry);

}  // namespace vorlix
