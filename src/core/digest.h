#pragma once

#include <filesystem>
#include <string>

namespace vorlix {

// The RFC 1321 (MD5) digest of a file's bytes as 32 upper-case hexadecimal digits, the form the
// server settings compare against. The file is read in chunks, so its size does not matter.
// Throws vorlix::Error naming the file when it cannot be read.
std::string file_digest_hex(const std::filesystem::path& file);

}  // namespace vorlix
