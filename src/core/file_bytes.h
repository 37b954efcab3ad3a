#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorlix {

// Reads a whole file as bytes; throws vorlix::Error naming the file and the OS error.
std::string read_file_bytes(const std::filesystem::path& file);

// Saves bytes atomically (a crash leaves the old file or the new one).
void save_file_bytes(const std::filesystem::path& file, std::string_view bytes);

}  // namespace vorlix
